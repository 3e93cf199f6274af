// What drawing needs of the picture view: the pointer's picture point, the pixel preview, the refresh of
// a picture rectangle and the cuts to the two views. All of it lives in the view module.
#pragma once
#include "engine/view.h"
