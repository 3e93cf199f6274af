/*
 * Instantiates the drawing routines for blocks two wide, four high.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_tall2 = Make_scaler_set<2, 4>();
