// The action palette's rules: its file, the command ids of its submenus (every entry reachable,
// no id shared), the submenu texts, the contents line and the actions a page may take.

#include "editor/event/action_palette.h"
#include "editor/shell/editor_data.h"
#include "platform/ui/menus.h"
#include "shared/project/project_paths.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor/framework/box_recorder.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

cEventActPlt Entry(const char* name, const char* explain, std::vector<cEventAct> acts) {
  cEventActPlt entry;
  entry.m_strName = name;
  entry.m_strExplain = explain;
  entry.m_Acts.assign(acts.begin(), acts.end());
  return entry;
}

// Writes each value as four bytes, lowest first, whatever the byte order of the machine: 240
// becomes F0 00 00 00.
std::string Le(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values)
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

TEST(ActionPalette, FileHoldsVersionCountAndEachEntryWithItsActions) {
  TempFolder folder;
  // Puts a data folder in place first, since the palette is saved inside it.
  folder.WriteBytes("data/.keep", "");
  VECTOR_CLASS<cEventActPlt> palette;
  palette.push_back(Entry("AB", "x", {MakeAction(3, {10}), MakeAction(24, {})}));
  ASSERT_TRUE(SaveActionPalette(palette));
  // After the version and the entry count come the name, the explanation and the actions. A
  // string's length includes its closing zero byte, so "AB" is stored with 3. Each action is its
  // kind, the slot count, the slots and the text count: {3, 1, 10, 0} is kind 3 with one slot of
  // 10 and no texts.
  std::string expected = Le({240, 1}) + Le({3}) + std::string("AB\0", 3) + Le({2}) + std::string("x\0", 2) +
                         Le({2}) + Le({3, 1, 10, 0}) + Le({24, 0, 0});
  EXPECT_EQ(folder.ReadBytes("data/EventActionPlt.dat"), expected);
}

TEST(ActionPalette, AFailedWriteIsReportedAndKeepsNoHalfFile) {
  TempFolder folder;
  // A plain file named data takes the folder's place, so the palette file cannot be created
  // beneath it and the save has to fail.
  folder.WriteBytes("data", "not a folder");
  ReportCapture report;
  BoxRecorder boxes;
  VECTOR_CLASS<cEventActPlt> palette(1);
  EXPECT_FALSE(SaveActionPaletteOrReport(palette));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("EventActionPlt.dat"), std::string::npos);
  // The file in the way must come through the failed save unchanged.
  EXPECT_EQ(folder.ReadBytes("data"), "not a folder");
  bool reported = false;
  // One matching line is enough; other report lines may stand around it.
  for (const std::string& line : report.Lines()) reported |= line.find("EventActionPlt.dat") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST(ActionPalette, EveryEntryHasItsOwnPasteAndOverwriteCommand) {
  // Paste and overwrite ids go into the same set, so a clash between the two groups is caught as
  // well as one within a group.
  std::set<WORD> seen;
  for (int entry = 0; entry < kActionPaletteMax; ++entry) {
    WORD paste = PalettePasteCommand(entry);
    WORD overwrite = PaletteOverwriteCommand(entry);
    EXPECT_TRUE(seen.insert(paste).second) << entry;
    EXPECT_TRUE(seen.insert(overwrite).second) << entry;
    EXPECT_EQ(PalettePasteEntry(paste), entry);
    EXPECT_EQ(PaletteOverwriteEntry(overwrite), entry);
    // Each decoder must turn down the other group's ids, or a paste command could be taken for an
    // overwrite.
    EXPECT_EQ(PalettePasteEntry(overwrite), -1) << entry;
    EXPECT_EQ(PaletteOverwriteEntry(paste), -1) << entry;
  }
  EXPECT_EQ(PalettePasteCommand(0), 35500);
  EXPECT_EQ(PalettePasteCommand(99), 35599);
  EXPECT_EQ(PaletteOverwriteCommand(0), 35000);
  // These ids include the neighbours of the ranges: 35100 follows the last overwrite id, while
  // 35499 and 35600 lie on either side of the paste ids 35500 to 35599.
  for (WORD other : {0, 35100, 35499, 35600, 40126, 40127}) {
    EXPECT_EQ(PalettePasteEntry(other), -1) << other;
    EXPECT_EQ(PaletteOverwriteEntry(other), -1) << other;
  }
}

TEST(ActionPalette, ContentsLineJoinsTheKindNames) {
  struct Case {
    cEventActPlt entry;
    const char* line;
  } cases[] = {
      {Entry("", "", {}), "内容： "},
      {Entry("", "", {MakeAction(24, {})}), "内容： ステージクリア"},
      {Entry("", "", {MakeAction(3, {1}), MakeAction(17, {0}), MakeAction(25, {})}),
       "内容： ウエイト → お金の操作 → ゲームオーバー"},
  };
  // An empty entry still gives the heading with its trailing space, and the arrow stands only
  // between names. Slot values do not appear in the line.
  for (const Case& test : cases) EXPECT_EQ(PaletteContentsLine(test.entry), test.line);
}

TEST(ActionPalette, InitialEventPasteKeepsOnlyAllowedKindsInOrder) {
  cEventActPlt entry =
      Entry("", "", {MakeAction(1, {}), MakeAction(11, {1, 0, 0}), MakeAction(24, {}), MakeAction(17, {5}),
                     MakeAction(13, {0}), MakeAction(23, {1, 1})});
  std::vector<int> kinds;
  for (const cEventAct& act : ActionsForPaste(entry, true)) kinds.push_back(act.m_nKind);
  // Kinds 1, 24 and 13 are dropped; the rest keep their order and are all among the kinds the
  // chooser offers for an initial event.
  EXPECT_EQ(kinds, (std::vector<int>{11, 17, 23}));
  EXPECT_EQ(ActionsForPaste(entry, false).count(), 6);
  // The action with kind 17 moves from index 3 to index 1 and must bring its slot value 5 along.
  EXPECT_EQ(ActionsForPaste(entry, true)[1].m_Params, (VECTOR_CLASS<int>{5}));
}

TEST(ActionPalette, SubmenusListEveryEntryAsItsNumberAndName) {
  HMENU paste = CreatePopupMenu();
  HMENU overwrite = CreatePopupMenu();
  // Placeholder items that the rebuild has to remove: 101 entries must give 101 items, not 102.
  AppendMenuA(paste, MF_STRING, 35500, "（未登録）");
  AppendMenuA(overwrite, MF_STRING, 35000, "（未登録）");
  VECTOR_CLASS<cEventActPlt> palette;
  // 101 entries are one more than the paste ids 35500 to 35599 cover, and the menu must still list
  // the last one. It also shows the numbering, which pads to two digits and then grows: "01", then
  // "101".
  for (int i = 0; i < 101; ++i) palette.push_back(Entry(i == 0 ? "回復" : "x", "", {}));
  EXPECT_TRUE(RebuildPaletteSubmenus(paste, overwrite, palette));
  ASSERT_EQ(GetMenuItemCount(paste), 101);
  ASSERT_EQ(GetMenuItemCount(overwrite), 101);
  EXPECT_EQ(MenuItemText(paste, 0, MF_BYPOSITION), "01 回復");
  EXPECT_EQ(MenuItemText(overwrite, 100, MF_BYPOSITION), "101 x");
  EXPECT_EQ(GetMenuItemID(paste, 100), PalettePasteCommand(100));
  EXPECT_EQ(GetMenuItemID(overwrite, 0), 35000u);
  // Shrinking from 101 to 2 shows that a rebuild clears the items of the previous one instead of
  // adding to them.
  palette.resize(2);
  palette[1].m_strName = "毒";
  EXPECT_TRUE(RebuildPaletteSubmenus(paste, overwrite, palette));
  EXPECT_EQ(GetMenuItemCount(paste), 2);
  EXPECT_EQ(MenuItemText(overwrite, 1, MF_BYPOSITION), "02 毒");
  palette.clear();
  EXPECT_TRUE(RebuildPaletteSubmenus(paste, overwrite, palette));
  EXPECT_EQ(GetMenuItemCount(paste), 0);
  // A missing submenu is reported and the other is still rebuilt.
  palette.resize(1);
  EXPECT_FALSE(RebuildPaletteSubmenus(nullptr, overwrite, palette));
  EXPECT_EQ(GetMenuItemCount(overwrite), 1);
  // Neither menu belongs to a window, so nothing else would destroy them.
  DestroyMenu(paste);
  DestroyMenu(overwrite);
}

}  // namespace
