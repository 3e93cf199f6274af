/*
 * Instantiates the drawing routines for blocks two wide, one high.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_wide = Make_scaler_set<2, 1>();
