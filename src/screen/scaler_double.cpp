/*
 * Instantiates the drawing routines for blocks two wide, two high.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_double = Make_scaler_set<2, 2>();
