// Picture writers name the one atomic writer by its former name here.
#pragma once
#include "shell/atomic_file.h"

using Output_file = Atomic_file;
