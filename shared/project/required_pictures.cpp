/*
 * Lists the required pictures and turns graphic numbers and picture names into files.
 * CharacterSheetOf gives a sheet counted from 0, CharacterSheetFile names it counted from 1, and
 * PictureFileOf settles the ".*" ending.
 */
#include "shared/project/required_pictures.h"

#include "platform/fs/file_system.h"
#include "shared/util/path_util.h"

const std::vector<RequiredPicture>& RequiredPictures() {
  static const std::vector<RequiredPicture> list = {
      {"image\\MapChip.*", true, true},       {"image\\MapChara.*", true, true},
      {"image\\Character1.*", true, true},    {"image\\Event.*", true, true},
      {"image\\WorldMapChip.*", true, true},  {"image\\WorldEvent.*", true, true},
      {"image\\Symbol.*", true, true},        {"image\\Accessory.*", true, true},
      {"image\\Effect1.*", true, true},       {"image\\Effect2.*", true, true},
      {"image\\Effect3.*", true, true},       {"image\\Effect4.*", true, true},
      {"image\\Effect5.*", true, true},       {"image\\Effect6.*", true, true},
      {"image\\Effect7.*", true, true},       {"image\\Effect8.*", true, true},
      {"image\\Palette.bmp", false, true},    {"image\\Window.*", false, true},
      {"image\\Title.*", false, true},        {"image\\GameMode.*", false, true},
      {"image\\Time.*", false, true},         {"image\\Number.*", false, true},
      {"image\\Number_b.*", false, true},     {"image\\Word.*", false, true},
      {"image\\back\\Back_Grass.*", false, true},
  };
  return list;
}

std::string PictureFileOf(const std::string& name) {
  std::string extension;
  if (!GetExtension(extension, name) || extension != "*") return name;
  std::string path;
  ChangeExtension(path, name, "png");
  if (IsRegularFile(path)) return path;
  ChangeExtension(path, name, "bmp");
  // The BMP name is returned without a look at the disk, so the caller must still test that it
  // exists.
  return path;
}

int CharacterSheetOf(int graphic) {
  // The sign is tested first because -5 / 20 is 0 and would pass as sheet 0. Valid numbers run
  // from 0 to 159: 45 gives sheet 2, 160 gives -1.
  if (graphic < 0 || graphic / kGraphicsPerSheet >= kCharacterSheets) return -1;
  return graphic / kGraphicsPerSheet;
}

std::string CharacterSheetFile(int sheet) { return "image\\Character" + std::to_string(sheet + 1) + ".*"; }
