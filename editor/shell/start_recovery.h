#pragma once
// What the Editor's start does about saves that did not end: finishes a save of several files
// whose renames a kill interrupted (before that, platform/fs/save_set.h) and removes the
// temporary files of saves that no running program owns, then offers the recovery copies a
// quit signal wrote (recovery_copies.h). Called once, before the project loads.

void RecoverInterruptedSaves();
