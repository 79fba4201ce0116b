#pragma once

// Start-up benchmarks time the Game as a player meets it: with DRAVENFOLD_FIRST_FRAME_EXIT=1
// (which also ends the Game after its first frame) or DRAVENFOLD_START_PHASES=1 it writes
// "phase NAME <steady clock in microseconds>" to standard output at each step of its start, up to
// the last start-up picture made while the title shows.

// True when the environment asks for the marks.
bool GameStartPhasesWanted();
// Writes the mark of a step when wanted.
void MarkGameStartPhase(const char* name);
