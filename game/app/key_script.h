#pragma once
// A key script: keys the Game plays as if pressed, read from a plain text file, one step a line.
//   wait N       N frames with no key pressed
//   press KEY    KEY down for one frame, then up for one
// A '#' starts a comment; blank lines are skipped. Keys: a letter or digit, Up, Down, Left,
// Right, Enter, Escape, Space, Shift, Ctrl, F1 .. F12 (case does not matter).

#include <string>
#include <vector>

struct KeyScriptEvent {
  int frame;       // the frame from which the change holds
  int virtualKey;
  bool down;
};

struct KeyScript {
  std::vector<KeyScriptEvent> events;  // in frame order
  int frames = 0;                      // frames the script lasts
};

// Reads the script's text. On a malformed line answers false with `error` naming the line and
// what is wrong ("line 3: unknown key \"Jump\"").
bool ParseKeyScript(const std::string& text, KeyScript& script, std::string& error);

// The virtual-key code of a key name, or 0.
int KeyScriptKey(const std::string& name);
