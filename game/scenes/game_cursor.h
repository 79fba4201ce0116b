#pragma once
// The Game's menu cursor: one program-wide cursor stack that the title, option, world-map and
// formation scenes move over their menus. Only the game thread uses it.

class CURSOR_CLASS;

CURSOR_CLASS& GameCursor();
