/*
 * Instantiates the drawing routines for blocks three wide, three high.
 */
#include "screen/scaler_template.h"

const Scaler_set Scaler_set_triple = Make_scaler_set<3, 3>();
