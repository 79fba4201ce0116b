#pragma once
// Start-up work that Qt would otherwise do on the first window's path, done on a thread of its
// own while the windows are made: the image-format plugins that reading any icon file loads,
// and the painting threads that wide fills hand their rows to.

// Starts the thread (once); without one, the first window does the work itself as before.
void StartQtWorkAhead();
// Waits for the thread; before the window layer goes away.
void FinishQtWorkAhead();
