// Cost of a stage-map frame with windows open: a full-screen fill, two message windows (three
// lines fitted, four lines fixed, Japanese text) and a 96 x 96 event picture, then (second case)
// also a unit's status panel and a skill window of eight rows; then the present. Works in a
// temporary folder of its own.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_tables.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/text/Font.h"
#include "game/windows/EVENT_WINDOWS.h"
#include "game/windows/message_text.h"
#include "game/windows/skill_windows.h"
#include "game/windows/status_panel.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cClass.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEventAct.h"
#include "shared/records/project_objects.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Times the drawing of windows that are already open: bitmaps, fonts, records and windows are all
// prepared before the timed loop starts. The stub text source gives fixed answers, and the stub
// host hands it on, first while the windows are opened and then through the view passed to each
// frame's draw. Pictures, skills and classes go into project-wide lists, and the renderer and
// fonts are global too, so the benchmark function takes all of them down at its end, ready for its
// next run.
class Party : public MessageTextSource {
 public:
  int CommonVariable(int) const override { return 120; }
  std::string Keyword(int) const override { return "アレス"; }
};

class Map : public EventWindowHost {
 public:
  const MessageTextSource& TextSource() const override { return party; }
  // The view holds a pointer to this object's own member, so it must not outlive the host.
  EVENT_VIEW View() const override {
    EVENT_VIEW v;
    v.pText = &party;
    return v;
  }
  // No key press is ever reported, so opening a window cannot depend on input.
  bool DecidePressed() const override { return false; }
  void DrawMapFrame() override {}
  void PostWorkItem(int, int, int) override {}
  Party party;
};

// All 26 parameters start at zero, so only the ones set here differ between a blank act and this
// one; the two callers vary just the text, the anchor and the fixed flag.
cEventAct Message(const std::string& text, int anchor, int fixed) {
  cEventAct act;
  act.m_nKind = 1;
  act.m_Params.assign(26, 0);
  act.m_Params[0] = anchor;
  act.m_Params[6] = 1;
  act.m_Params[7] = 1;
  act.m_Params[10] = 1;
  act.m_Params[11] = fixed;
  act.m_Params[12] = 1;
  act.m_Texts.assign(1, text);
  return act;
}

void BM_EventWindowFrame(benchmark::State& state) {
  TempFolder folder;
  // The array is handed to the renderer at start-up, so it has to live until the renderer is shut
  // down at the end of this function.
  DD_SURFACE images[kImageCount];
  DDInit(nullptr, 640, 480, 32, false, true, images, ImageTable, kImageCount);
  DDSetTransmit(255, 0, 255);
  folder.WriteBytes("Window.bmp", MakeBmp(640, 480, 24, std::vector<std::uint32_t>(640 * 480, 0xFF204080u)));
  DDCreateSurfaceFromFile(&images[6], "Window.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0);
  std::vector<std::uint32_t> picture(96 * 96);
  // Columns 0 to 47 get one colour and 48 to 95 the other: i = 100 is column 4 of the second row,
  // in the left half.
  for (int i = 0; i < 96 * 96; ++i) picture[i] = (i % 96 < 48) ? 0xFFC08040u : 0xFF4080C0u;
  folder.WriteBytes("Face.bmp", MakeBmp(96, 96, 24, picture));
  cEdPicture record;
  record.m_strPath = "Face.bmp";
  ProjectDatabase().m_Pictures.assign(1, record);
  FONT_TABLE table[kFontCount];
  // A copy is changed, so the shared font table keeps its own face names.
  std::memcpy(table, FontTable, sizeof table);
  for (FONT_TABLE& t : table) std::strcpy(t.szFace, "IPAGothic");
  CreateFonts(g_Fonts, table, kFontCount);

  Map map;
  EVENT_WINDOWS windows;
  int step = 0;
  ActMessage(windows, Message("ようこそ、#LEADER.！\nＨＰは#C1_3.です。\n三行目の文章です。", 7, 0), step, map);
  // Set back to 0 so that the next act starts from its beginning, whatever the previous call left
  // here.
  step = 0;
  ActMessage(windows, Message("固定の窓は四行まで書けます。\n剣と魔法の世界へ！\n三行目\n四行目", 3, 1), step, map);
  cEventAct act;
  act.m_nKind = 2;
  act.m_Params.assign(18, 0);
  act.m_Params[11] = 255;
  act.m_Params[14] = 100;
  act.m_Params[15] = 1;
  step = 0;
  ActPicture(windows, act, step, map);
  // The counts are tested first, so back() and front() are reached only when the lists hold
  // something. A failed set-up does not return: the loop then runs no frames and the clean-up
  // below still takes place.
  if (windows.MessageList.count() != 2 || !windows.MessageList.back().HasSurface() ||
      windows.PictureList.count() != 1 || !windows.PictureList.front().HasImage())
    state.SkipWithError("the windows could not be set up");

  cSkillList list;
  list.m_strName = "魔法";
  // Entry 0 stays nameless, and the unit's slots point at entries 1 to 8.
  list.m_Skills.resize(9);
  const char* names[9] = {"", "ファイア", "ブリザド", "サンダー", "ケアル", "ポイズン", "スロウ", "ヘイスト", "シールド"};
  for (int s = 0; s < 9; ++s) {
    list.m_Skills[s].m_strName = names[s];
    list.m_Skills[s].m_nSPCost = 3 + s;
    list.m_Skills[s].m_bMapSkill = 1;
  }
  SkillLists().assign(1, list);
  // Two entries, because the unit's class number 1 is used as an index.
  ClassList().resize(2);
  ClassList()[1].m_strName = "魔道士";
  RefreshProjectContext();
  cFriend unit;
  unit.m_nClass = 1;
  unit.m_strName = "リーナ";
  // Current and full values are equal, from 30 for k = 0 up to 38 for k = 8.
  for (int k = 0; k < 9; ++k) unit.m_Param[k].m_nValue = unit.m_Param[k].m_nCurrent = 30 + k;
  unit.m_Slots.assign(1, VECTOR_CLASS<cAcqSkill>(8));
  for (int i = 0; i < 8; ++i) {
    unit.m_Slots[0][i].m_nList = 0;
    // Slot 0 takes skill 1, with cost 4, and slot 7 takes skill 8, with cost 11.
    unit.m_Slots[0][i].m_nSkill = i + 1;
  }
  const bool unitWindows = state.range(0) != 0;

  int frames = 0;
  for (auto _ : state) {
    // The ground's blue alternates by one step, so no frame repeats the last one (a repeated
    // frame is not drawn again).
    DDFillRect(&g_DD.sdBackBuffer, 0, 0, 640, 480, 0xFF101830u + static_cast<DWORD>(frames++ & 1));
    windows.Draw(&g_DD.sdBackBuffer, map.View());
    if (unitWindows) {
      DrawStatus(&g_DD.sdBackBuffer, 16, 300, unit, 1);
      DrawSkillWindow(&g_DD.sdBackBuffer, 400, 120, unit, 0, 0, 8);
    }
    DDEndScene();
    lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  }
  // Windows, fonts and surfaces are let go while the renderer still exists; only then is it shut
  // down and its global state reset.
  windows.Clear();
  for (Font& f : g_Fonts) f.Release();
  for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);
  DDUnInit();
  g_DD = DD_RENDERER();
  ProjectDatabase().m_Pictures.clear();
  SkillLists().clear();
  ClassList().clear();
}
// Argument 0 draws the event windows alone and 1 adds the unit's two windows, so the difference
// between the results is the cost of those two.
BENCHMARK(BM_EventWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
