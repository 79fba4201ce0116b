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
// moved), then LoadProject. On failure the load-failure box is shown and the answer is false;
// nothing is written.
bool LoadConfigAndProject();

// Every project file, the 38 images and the overview sheets, in the fixed order; the stage
// editing state ends with no stage open. 1, or 0 after the first failure (already shown).
int LoadProject();

// Loads the stage of `path` into the program's stage: 1 and the stage open, or 0 with a blank
// stage and none open (an empty path, a path outside the project folder, or a failed read). A
// file that is there but could not be opened (outside the project, damaged) is named in a box
// with the reason and remembered as UnopenedLastStage.
int ReopenLastStage(const std::string& path);

// The last stage the latest ReopenLastStage could not open although it was there, or "": the
// quit keeps it as the last stage while no other stage is open, so that the repaired file opens
// at the next start.
const std::string& UnopenedLastStage();

// The transparent colour of the Editor's surfaces for the system record's red, green and blue.
unsigned EditorTransColor(unsigned char red, unsigned char green, unsigned char blue);
