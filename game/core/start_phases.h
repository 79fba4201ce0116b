#pragma once

// Start-up benchmarks time the Game as a player meets it: with DRAVENFOLD_FIRST_FRAME_EXIT=1 it
// writes "phase NAME <steady clock in microseconds>" to standard output at each step of its
// start, before the "first-frame" line.

// True when the environment asks for the marks (and the exit after the first frame).
bool GameStartPhasesWanted();
// Writes the mark of a step when wanted.
void MarkGameStartPhase(const char* name);
