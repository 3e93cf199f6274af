/*
 * Instantiates the drawing routines for one surface pixel per screen pixel.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_simple = Make_scaler_set<1, 1>();
