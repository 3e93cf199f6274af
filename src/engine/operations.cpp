#include "engine/operations.h"

word Current_operation = OP_FREEHAND_CONTINUOUS;
word Previous_operation = OP_FREEHAND_CONTINUOUS;
