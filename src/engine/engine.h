// Start-up of the engine: the operation table, and the services the input pass and the picture model
// ask of the view and the operations.
#pragma once
#include "engine/operations.h"

// Fills every entry of Input_hooks and Menu_hooks, the view's entries of Page_hooks and the error
// reporter's flash.
void Install_engine_hooks();
// Only what the menu shows of the main picture and the pointer (Menu_hooks).
void Install_menu_hooks();
// The operation table with the tools the start-up registers, and the hooks; once at start-up, before the
// first Start_operation.
void Init_engine(Operation_registration register_tools);
