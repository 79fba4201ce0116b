#pragma once
// A list's menu asked for by a context-menu key (Shift+F10, the Menu key) instead of a right
// click: the window's next CheckRightClick answers as after a completed right click, at the
// place the asker stored in its mouse point.

class WND_CLASS;

void AskMenuByKey(const WND_CLASS* window);
// Drops a request no CheckRightClick took.
void ForgetMenuByKey();
