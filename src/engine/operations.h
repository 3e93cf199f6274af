// Operation codes of the drawing tools and the operation in use.
#pragma once
#include "shell/types.h"

enum Operation_code : word {
    OP_FREEHAND_CONTINUOUS = 0,
    OP_FREEHAND_DISCONTINUOUS,
    OP_FREEHAND_DOT,
    OP_CONTOUR_FILL,
    OP_LINE,
    OP_KNOTTED_LINES,
    OP_CONCENTRIC_LINES,
    OP_EMPTY_RECTANGLE,
    OP_FILLED_RECTANGLE,
    OP_EMPTY_CIRCLE,
    OP_FILLED_CIRCLE,
    OP_EMPTY_ELLIPSE,
    OP_FILLED_ELLIPSE,
    OP_FLOODFILL,
    OP_REPLACE_COLOR,
    OP_BRUSH_GRAB,
    OP_LASSO,
    OP_PIPETTE,
    OP_MAGNIFIER_CHOICE,
    OP_CURVE_3_POINTS,
    OP_CURVE_4_POINTS,
    OP_SPRAY,
    OP_POLYGON,
    OP_POLYFORM,
    OP_FILLED_POLYGON,
    OP_FILLED_POLYFORM,
    OP_ADJUST_PICTURE,
    OP_GRADIENT_SPHERE,
    OP_GRADIENT_ELLIPSE,
    OP_ROTATE_BRUSH,
    OP_STRETCH_BRUSH,
    OP_DISTORT_BRUSH,
    OP_GRADIENT_RECTANGLE,
    NB_OPERATIONS
};
static_assert(NB_OPERATIONS == 33);

extern word Current_operation;  // OP_FREEHAND_CONTINUOUS at start
extern word Previous_operation; // the one a temporary operation returns to
