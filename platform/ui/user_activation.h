#pragma once
// Asks the window manager to activate a top-level window as a direct action of the person (the
// source a pager or a click has), not as the program's own request: a window manager may refuse
// a program's request that is no newer than the one it granted last, but follows the person.
// Only on X11 with a window manager; elsewhere nothing is sent.

class QWidget;

void RequestActivationAsUserAction(QWidget* window);
