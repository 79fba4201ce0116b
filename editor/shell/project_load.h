#pragma once
// Loading the project into the Editor: the start-up's steps that need no window (the folders,
// the configuration, every project file and the image set) and the reopening of the last stage.
// Tests load their fixture projects through the same functions.

#include <string>

// The data-version state, the "default" copy question (owned by no window), the Editor's and
// the project's folders and the random-name choices. False when the project has no data
// folder and none was made.
bool PrepareProjectFolder();

// The configuration ("e_data\EditConfig.dat", or its former place "data\EditConfig.dat",
// moved), then LoadProject. On failure the load-failure box is shown, the last stage path is
// emptied and the configuration saved; the answer is then false.
bool LoadConfigAndProject();

// Every project file, the 38 images and the overview sheets, in the fixed order; the stage
// editing state ends with no stage open. 1, or 0 after the first failure (already shown).
int LoadProject();

// Loads the stage of `path` into the program's stage: 1 and the stage open, or 0 with a blank
// stage and none open (an empty path, a path outside the project folder, or a failed read).
int ReopenLastStage(const std::string& path);

// The transparent colour of the Editor's surfaces for the system record's red, green and blue.
unsigned EditorTransColor(unsigned char red, unsigned char green, unsigned char blue);
