#pragma once
// The Game started without a project (none named, none in the current folder, not an exported
// game): its choice screen in a window of its own before the start proper, which then goes on
// in the folder chosen as if it had been named on the command line.

#include <string>

struct GameChoice {
  enum class End {
    Play,      // `folder` holds the project to play
    Quit,      // 終了, or the window was closed
    NoScreen,  // no window could be made, or nobody can see it (SDL's dummy driver without a key
               // script): the start goes on as before and is refused
    Failed,    // the key script the environment names cannot be read (said on standard error)
  };
  End end = End::NoScreen;
  std::string folder;
  // Frames of the key script played on the screen; the game's play goes on from there.
  int scriptFrames = 0;
};

GameChoice ChooseGameAtStart();
