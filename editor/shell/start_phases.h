#pragma once

// Start-up benchmarks time the Editor as a person meets it: with DRAVENFOLD_FIRST_PAINT_EXIT=1
// it writes "phase NAME <steady clock in microseconds>" to standard output at each step of its
// start, and "first-paint <microseconds>" once its first window has been painted, then quits.

// True when the environment asks for the marks and the exit after the first paint.
bool StartPhasesWanted();
// Writes the mark of a step when wanted.
void MarkStartPhase(const char* name);
