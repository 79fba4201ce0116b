// The save-slot list drawing on the sample's window skin and font: numbered rows from the first
// shown slot, a text only for slots with a file, and nothing past the last slot.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/save_slots.h"
#include "game/windows/save_slot_list.h"
#include "tests/game/scenes/sample_scene_fixture.h"

namespace {

class SaveSlotListTest : public SampleSceneTest {
 protected:
  // The w x 16 block of row k (0 the first slot row) from x offset dx of a list drawn at (16, 32).
  static CanvasRegion Row(int k, int dx, int w) { return SceneHarness::Capture(16 + dx, 32 + 16 * (k + 1), w, 15); }
};

TEST_F(SaveSlotListTest, RowsShowNumbersFromTheFirstSlotTextOnlyForFilesAndStopAtTheEnd) {
  VECTOR_CLASS<cSaveFileInfo>& lines = SaveSlotList();
  ASSERT_EQ(lines.count(), 99);
  lines[96].m_bExists = 1;
  lines[96].m_SaveTime = SaveTimeStamp{2026, 12, 1, 14, 13, 5, 0, 0};
  // The window with no slot at all: the ground each row is compared with.
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  DrawSaveSlotList(&g_DD.sdBackBuffer, 16, 32, VECTOR_CLASS<cSaveFileInfo>(), 0, 20);
  std::vector<CanvasRegion> numbers, texts;
  for (int k = 0; k < 5; ++k) {
    numbers.push_back(Row(k, 16, 40));
    texts.push_back(Row(k, 64, 300));
  }
  DDClear(&g_DD.sdBackBuffer, 0xFF000000u);
  DrawSaveSlotList(&g_DD.sdBackBuffer, 16, 32, lines, 95, 20);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(Row(k, 16, 40).Differences(numbers[k]), 0);  // slots 96 to 99 are numbered
  }
  EXPECT_EQ(Row(4, 16, 40).Differences(numbers[4]), 0);  // there is no slot 100
  EXPECT_EQ(Row(0, 64, 300).Differences(texts[0]), 0);   // slot 96 has no file
  EXPECT_GT(Row(1, 64, 300).Differences(texts[1]), 0);   // slot 97 has one
  EXPECT_EQ(Row(2, 64, 300).Differences(texts[2]), 0);
}

}  // namespace
