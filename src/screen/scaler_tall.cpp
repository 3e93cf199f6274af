/*
 * Instantiates the drawing routines for blocks one wide, two high.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_tall = Make_scaler_set<1, 2>();
