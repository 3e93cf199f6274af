/*
 * Instantiates the drawing routines for blocks four wide, four high.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_quadruple = Make_scaler_set<4, 4>();
