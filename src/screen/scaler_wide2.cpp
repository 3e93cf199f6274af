/*
 * Instantiates the drawing routines for blocks four wide, two high.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_wide2 = Make_scaler_set<4, 2>();
