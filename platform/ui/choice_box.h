#pragma once
// Boxes of the Editor's start before any window of its own exists: a box with buttons of its
// own texts, and the folder dialog. Texts are CP932, paths host paths.

#include <string>
#include <vector>

// Shows `text` with one button per choice (left to right); answers the index pressed, -1 when
// the box was closed without a button. The first choice is the default.
int ChoiceBox(const std::string& text, const std::string& caption, const std::vector<std::string>& choices);

// The folder dialog, opened on `initialFolder`; true with the chosen folder (absolute) in
// `chosen`, false on cancel. With `allowNew`, a typed name that does not exist yet is taken, as
// a save dialog takes one, when its parent is a folder that can be written (else the dialog
// says why and stays); the caller makes it.
bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen,
                  bool allowNew = false);
