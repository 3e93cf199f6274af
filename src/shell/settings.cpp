/*
 * Defines the shared settings record, which starts with the defaults of T_Config.
 */
#include "shell/settings.h"

T_Config Settings;
