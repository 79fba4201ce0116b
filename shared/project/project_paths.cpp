/*
 * Holds the project's path, extension and folder names as constant tables, plus the one routine
 * that walks a folder list. Other code picks a path by index, so an entry's position carries its
 * meaning. The strings are relative with backslash separators, and folder entries of the path
 * table end in one.
 */
#include "shared/project/project_paths.h"

#include "platform/fs/file_system.h"

// The order must match ProjectPathIndex: kPathSystem is 26, so System.dat has to stay entry 26.
// Too many entries fail to compile, but a missing one would leave a null pointer at the end.
const char* const ProjectPaths[kProjectPathCount] = {
    "data\\",  // 0
    "default\\",  // 1
    "data\\stg\\Default.stg2",  // 2
    "data\\EditConfig.dat",  // 3
    "e_data\\EditConfig.dat",  // 4
    "e_data\\Testplay.dat",  // 5
    "data\\GValInfo.dat",  // 6
    "data\\MoveAITemplate.dat",  // 7
    "data\\EventPlt.dat",  // 8
    "data\\EventActionPlt.dat",  // 9
    "data\\database\\WorldMap.dat",  // 10
    "data\\database\\StartEvent.dat",  // 11
    "data\\database\\Class.dat",  // 12
    "data\\database\\Friend.dat",  // 13
    "data\\database\\Enemy.dat",  // 14
    "data\\database\\Skill.dat",  // 15
    "data\\database\\CompatiType.dat",  // 16
    "data\\database\\Land.dat",  // 17
    "data\\database\\PartyVal.dat",  // 18
    "data\\database\\Picture.dat",  // 19
    "data\\database\\Back.dat",  // 20
    "data\\database\\Sound.dat",  // 21
    "data\\database\\Bgm.dat",  // 22
    "data\\database\\CharaAnim.dat",  // 23
    "data\\database\\EffectAnim.dat",  // 24
    "data\\database\\Help.dat",  // 25
    "data\\database\\System.dat",  // 26
    "csv\\Class.csv",  // 27
    "csv\\Friend.csv",  // 28
    "csv\\Enemy.csv",  // 29
    "csv\\Skill",  // 30
    "csv\\Land.csv",  // 31
    "user_data\\",  // 32
    "user_data\\KeyConfig.dat",  // 33
    "user_data\\Boot.dat",  // 34
    "user_data\\Window.dat",  // 35
    "user_data\\Option.dat",  // 36
};

const char* const FileExtensions[4] = {"stg2", "mva", "plt", "csv"};

const char* const SaveDataPrefix = "user_data\\SaveData";

const char* const EditorFolders[3] = {"e_data", "e_image", ""};

const char* const ProjectFolders[12] = {
    "user_data", "data", "data\\database", "data\\stg", "data\\random_name", "csv",
    "image", "image\\back", "image\\picture", "wave", "bgm", "",
};

void CreateFolders(const char* const* folders) {
  // Stops at the empty entry; a list without one would be read past its end.
  for (int i = 0; folders[i][0] != '\0'; ++i) CreateFolder(folders[i]);
}
