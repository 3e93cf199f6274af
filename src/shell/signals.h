// Fatal signals: write the emergency backups once, then let the previous handling take over.
#pragma once

void Install_signal_handlers();
void Signal_handler(int signal_number);
