// The pictures the project check requires for the Game are those the Game's image table loads
// without marking them optional, and a class's graphic is drawn from the sheet the check looks for.

#include "game/render/screen_tables.h"
#include "shared/project/required_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(RequiredPictures, AreTheGameTablesRequiredEntries) {
  std::set<std::string> table, required;
  for (const IMAGE_ENTRY& entry : ImageTable)
    if (!entry.nOptional && entry.szFileName != "E") table.insert(entry.szFileName);
  for (const RequiredPicture& picture : RequiredPictures())
    if (picture.game) required.insert(picture.file);
  EXPECT_EQ(required, table);
}

TEST(RequiredPictures, GraphicNumbersNameTheEightSheets) {
  EXPECT_EQ(CharacterSheetOf(0), 0);
  EXPECT_EQ(CharacterSheetOf(19), 0);
  EXPECT_EQ(CharacterSheetOf(20), 1);
  EXPECT_EQ(CharacterSheetOf(159), 7);
  EXPECT_EQ(CharacterSheetOf(160), -1);
  EXPECT_EQ(CharacterSheetOf(-1), -1);
  EXPECT_EQ(CharacterSheetFile(7), "image\\Character8.*");
  // The sheet's entry in the Game's table: pictures 12, 14, ... 26.
  for (int sheet = 0; sheet < kCharacterSheets; ++sheet)
    EXPECT_EQ(ImageTable[12 + 2 * sheet].szFileName, CharacterSheetFile(sheet));
}

}  // namespace
