#pragma once
// Start-up work that Qt would otherwise do on the first window's path, done on a thread of its
// own while the windows are made: loading the image-format plugins, which reading any icon file
// (the menu bar's own, the first) waits for; and reading the files of the tool bar's standard
// images.

// Starts the thread (once); without one, the first window does the work itself as before.
void StartQtWorkAhead();
// Waits for the thread; before the window layer goes away.
void FinishQtWorkAhead();
