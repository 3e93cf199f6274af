// Signals: the fatal ones write the emergency backups before the process goes, so the next start
// recovers the pictures; SIGUSR1 asks for the quit that closing the window asks for.
#pragma once

void Install_signal_handlers();
void Signal_handler(int signal_number);
