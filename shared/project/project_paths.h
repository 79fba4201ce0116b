#pragma once
// The fixed names of the project folder: the relative paths of the project's files and folders
// (both programs carry the same table and refer to an entry by its index), the file extensions,
// the save-slot prefix and the folder lists that the start-ups create.

constexpr int kProjectPathCount = 37;

// Indices of the entries that code refers to.
enum ProjectPathIndex {
  kPathData = 0,
  kPathDefault = 1,
  kPathDefaultStage = 2,
  kPathOldEditConfig = 3,
  kPathEditConfig = 4,
  kPathTestPlay = 5,
  kPathGValInfo = 6,
  kPathMoveAITemplate = 7,
  kPathEventPalette = 8,
  kPathActionPalette = 9,
  kPathWorldMap = 10,
  kPathStartEvent = 11,
  kPathClass = 12,
  kPathFriend = 13,
  kPathEnemy = 14,
  kPathSkill = 15,
  kPathCompatiType = 16,
  kPathLand = 17,
  kPathPartyVal = 18,
  kPathPicture = 19,
  kPathBack = 20,
  kPathSound = 21,
  kPathBgm = 22,
  kPathCharaAnim = 23,
  kPathEffectAnim = 24,
  kPathHelp = 25,
  kPathSystem = 26,
  kPathSkillCsvStem = 30,
  kPathUserData = 32,
  kPathKeyConfig = 33,
  kPathWindow = 35,
  kPathOption = 36,
};

extern const char* const ProjectPaths[kProjectPathCount];
// "stg2" (stage files) and three extensions that nothing uses; without the dot.
extern const char* const FileExtensions[4];
// Save-slot files are this prefix, the slot number and ".dat".
extern const char* const SaveDataPrefix;
// Folder lists ended by an empty entry; parents stand before their sub-folders.
extern const char* const EditorFolders[3];
extern const char* const ProjectFolders[12];

// Creates every folder of a list, in order; existing folders stay and failures are ignored.
void CreateFolders(const char* const* folders);
