// Safety backups: each picture written to numbered files beside the settings while the user works, one
// last emergency backup on a fatal signal, and all of them restored at the next start. Only the instance
// holding the lock on "tess.lck" in that directory writes, restores or deletes them.
#pragma once
#include <string>
#include <string_view>

#include "shell/types.h"

// Set while this instance owns the backups.
extern bool Backups_enabled;
// Milliseconds of the program clock (SDL ticks); tests replace it.
extern dword (*Safety_clock)();

// 0 when this process now holds the lock on directory + "tess.lck", 255 when another one does or the
// file cannot be opened.
int Take_instance_lock(const std::string &directory);
// Deletes the lock file and lets the lock go, only when this process holds it.
void Drop_instance_lock(const std::string &directory);

// Takes the lock and restores every backup left in the configuration directory into the pictures'
// histories: the number of files restored, or -1 when another instance owns the backups.
int Start_safety_backups();
// After every counted change: starts a backup of the main picture when one is due. The file is written
// in the background from the page as it is now (its layers are not changed in place, only replaced).
void Note_change_for_backup();
// Waits for a backup being written in the background, and reports its failure with the flash.
void Finish_background_backup();
// At a normal exit: deletes every backup file and the lock.
void Stop_safety_backups();
// From a fatal signal's handler: each picture, every layer, to its letter's emergency file. Uses nothing
// but memory reserved by Start_safety_backups and open, write, fsync, close and rename.
void Write_emergency_backups();

constexpr dword EMERGENCY_NUMBER = 999999;
// "a000012.bkp"
std::string Backup_file_name(char letter, dword number);
// The letter a or b, one or more digits, ".bkp".
bool Is_backup_file_name(std::string_view name);
