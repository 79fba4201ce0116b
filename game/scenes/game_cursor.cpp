/*
 * Builds the shared cursor on the first call to GameCursor.
 */
#include "game/scenes/game_cursor.h"

#include "shared/cursor/CURSOR_CLASS.h"

CURSOR_CLASS& GameCursor() {
  static CURSOR_CLASS cursor;
  return cursor;
}
