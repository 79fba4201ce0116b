// The battle scene run frame by frame through the scene harness: a map battle fought from the
// menus, a training that counts wins and quits on its key, the same battle twice from one seed,
// an image that fails to load, and the battle windows drawn on their own.

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_tables.h"
#include "game/rules/battle/cBattleCalc.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/text/Font.h"
#include "platform/sys/crt_rand.h"
#include "shared/boxes/message_box.h"
#include "shared/records/cParamInfo.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/game/scenes/battle_scene_fixture.h"
#include "tests/game/scenes/window_probe.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kKeyDecide = 'Z';
constexpr int kKeyCancel = 'X';
constexpr int kKeyQuit = 'V';
constexpr int kKeyDown = 0x28;

// What the player does whenever the command menu opens: the row to pick and the rows to move
// down in the list that follows.
struct PlannedAction {
  int command;
  int rowsDown;
};

class BattleSceneRun : public BattleSceneTest {
 protected:
  // Plays the battle: at each command menu the next planned action (then attacks), confirming
  // every forecast; decide on every result line. Calls `onState` after each frame. Answers the
  // frames run until the scene handed over.
  int PlayBattle(const std::vector<PlannedAction>& plan,
                 const std::function<void(cBattleScene&)>& onState = nullptr) {
    std::size_t next = 0;
    int start = harness->frame();
    if (!Scene()) harness->RunScene(1);
    for (int guard = 0; guard < 20000 && Scene() && SceneManager().m_nScene == kSceneBattle; ++guard) {
      cBattleScene& scene = *Scene();
      int state = scene.m_nState;
      if (state == kBsCommandMenu) {
        PlannedAction action = next < plan.size() ? plan[next++] : PlannedAction{0, 0};
        for (int i = 0; i < action.command; ++i) Tap(kKeyDown);
        Tap(kKeyDecide);
        if (!listPng.empty() && State() == kBsSkillMenu) {
          SceneHarness::SavePng(listPng);
          listPng.clear();
        }
        if (action.command == 1 || action.command == 2 || action.command == 3) {
          for (int i = 0; i < action.rowsDown; ++i) Tap(kKeyDown);
          Tap(kKeyDecide);
        }
        if (State() == kBsAttackConfirm || (State() >= kBsSkillMenu && State() <= kBsStockMenu)) Tap(kKeyDecide);
      } else if (state == kBsEndBattle) {
        Tap(kKeyDecide);
      } else {
        harness->RunScene(1);
      }
      if (onState && Scene()) onState(*Scene());
    }
    return harness->frame() - start;
  }

  std::string listPng;  // where PlayBattle saves the first skill list it opens, when set
};

// A map battle in simple mode (A 6 actions, B 2): A attacks, casts ファイア from the skill menu,
// tries an unusable row of the quick menu (refused) and uses ガード from it, which lets A act again
// at once, then takes ヒール from the stock; B's turns are its battle AI's normal attacks. A
// fights on until B falls. The result lines are stepped through and the scene hands over to
// the map scene with HP and SP written back to the map units.
TEST_F(BattleSceneRun, MapBattleFromTheMenusToTheResult) {
  RequestMapBattle();
  crt::srand(7);
  std::vector<PlannedAction> plan = {{0, 0}, {1, 1}, {2, 0}, {3, 0}};
  int hpA = -1, spA = -1, hpB = -1;
  bool savedCommand = false, savedEffect = false, savedPopups = false, savedResult = false;
  bool refusedQuick = false;
  int stockBefore = GameParty().m_Stock[0][0].m_nCount;
  listPng = OutputPath("battle_skill_menu.png");
  PlayBattle(plan, [&](cBattleScene& scene) {
    int state = scene.m_nState;
    if (state == kBsQuickMenu && scene.m_nSub == 1 && !refusedQuick) {
      // Row 0 holds 斬撃, not a quick skill: the planned decide was refused with sound 3 and
      // the menu stays; two rows down lies ガード.
      refusedQuick = !sounds.empty() && sounds.back() == 3;
      Tap(kKeyDown);
      Tap(kKeyDown);
      Tap(kKeyDecide);
      Tap(kKeyDecide);
    }
    if (state == kBsCommandMenu && !savedCommand) {
      harness->RunScene(1);  // the menu's own frame
      savedCommand = SceneHarness::SavePng(OutputPath("battle_command.png"));
    }
    if (state == kBsPlayEffect && !scene.m_Battle.m_pActor->BeforeStartFrame() && scene.m_Effect.frame >= 2 &&
        !savedEffect)
      savedEffect = SceneHarness::SavePng(OutputPath("battle_effect.png"));
    if (state == kBsShowPopups && scene.m_nSub == 1 && scene.m_Battle.m_UnitB.m_Popup.nFrame >= 20 &&
        !savedPopups)
      savedPopups = SceneHarness::SavePng(OutputPath("battle_popups.png"));
    if (state == kBsEndBattle) {
      hpA = scene.m_Battle.m_UnitA.m_Param[0].m_nCurrent;
      spA = scene.m_Battle.m_UnitA.m_Param[1].m_nCurrent;
      hpB = scene.m_Battle.m_UnitB.m_Param[0].m_nCurrent;
      if (!savedResult) {
        harness->RunScene(1);  // the first result line's own frame
        savedResult = SceneHarness::SavePng(OutputPath("battle_result.png"));
      }
    }
  });
  EXPECT_TRUE(savedCommand && savedEffect && savedPopups && savedResult);
  EXPECT_TRUE(refusedQuick);
  EXPECT_EQ(SceneManager().m_nScene, kSceneMap);
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneBattle);
  // Both sides acted, every menu was used, and B fell.
  ASSERT_GE(hpA, 0);
  EXPECT_EQ(hpB, 0);
  EXPECT_EQ(records->b.m_bDown, 1);
  EXPECT_EQ(records->a.m_Param[0].m_nCurrent, hpA);
  EXPECT_EQ(records->a.m_Param[1].m_nCurrent, spA);
  EXPECT_LT(spA, 10);  // ファイア cost 5 SP
  EXPECT_EQ(GameParty().m_Stock[0][0].m_nCount, stockBefore - 1);
  // Every action's database sound 2 (table entry 19) and the hit sound of every damage.
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), 19), 5);
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), 14), 2);
}

// The log of the rules shows each kind of action and the battle AI's turn.
TEST_F(BattleSceneRun, EveryMenuLeadsToItsActionAndTheEnemyActsByItsAI) {
  RequestMapBattle();
  crt::srand(7);
  std::vector<BattleLogEntry> log;
  // The fourth pick is the quick command again right after the quick action: refused.
  PlayBattle({{0, 0}, {1, 1}, {2, 2}, {2, 0}, {3, 0}}, [&](cBattleScene& scene) {
    if (scene.m_nState == kBsEndBattle) log = scene.m_Battle.m_Log;
  });
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), 3), 1);
  ASSERT_GE(log.size(), 5u);
  std::vector<int> kinds;
  bool enemyActed = false;
  for (const BattleLogEntry& entry : log) {
    if (entry.actor == 0) kinds.push_back(entry.action);
    if (entry.actor == 1) enemyActed = enemyActed || entry.action == kActAttack;
  }
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds[0], kActAttack);
  EXPECT_EQ(kinds[1], kActSkill);
  EXPECT_EQ(kinds[2], kActQuick);
  EXPECT_EQ(kinds[3], kActStock);
  EXPECT_TRUE(enemyActed);
  EXPECT_EQ(log[1].actor, 1);  // B's slot comes between A's actions (alternating order)
  // The quick action let A act again at once: the stock use follows it in the same slot.
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i].action != kActQuick) continue;
    EXPECT_EQ(log[i + 1].actor, 0);
    EXPECT_EQ(log[i + 1].action, kActStock);
    EXPECT_EQ(log[i + 1].slot, log[i].slot);
  }
}

// In equipment mode nobody opens the command menu: each turn goes to the battle AI, which
// without a usable equipped skill takes no action, and the clock goes on until time runs out;
// the result has no defeat line and the units go back standing. Without the forecast window the
// sprites lie 50 pixels lower.
TEST_F(BattleSceneRun, EquipmentModeTurnsGoToTheAIAndTimeRunsOut) {
  records->system().m_nBattleMode = 1;
  records->system().m_bShowForecast = 0;
  RequestMapBattle();
  crt::srand(5);
  bool menu = false, ai = false;
  int spriteTop = -1;
  std::vector<std::string> results;
  PlayBattle({}, [&](cBattleScene& scene) {
    menu = menu || scene.m_nState == kBsCommandMenu;
    ai = ai || scene.m_nState == kBsAIAction;
    spriteTop = scene.m_Battle.m_UnitA.m_rcSprite[1];
    if (scene.m_nState == kBsEndBattle) results = scene.m_Battle.m_Results.m_Lines;
    EXPECT_TRUE(scene.m_Battle.m_Log.empty());
  });
  EXPECT_FALSE(menu);
  EXPECT_TRUE(ai);
  EXPECT_EQ(spriteTop, 192 + 96 - 48 + 50);
  EXPECT_EQ(SceneManager().m_nScene, kSceneMap);
  for (const std::string& line : results) EXPECT_EQ(line.find("倒した"), std::string::npos) << line;
  EXPECT_EQ(records->a.m_bDown, 0);
  EXPECT_EQ(records->b.m_bDown, 0);
}

// A support skill's parameter changes are shown one line at a time above the actor, each for 70
// frames.
TEST_F(BattleSceneRun, ParameterChangesShowAsMessageLines) {
  records->skillAt(0, 5).m_nSubEffectA[2] = 3;
  records->skillAt(0, 5).m_nSubEffectA[8] = 2;
  records->skillAt(0, 5).m_nTarget = 0;
  records->Give(records->a, 4, 5);
  RequestMapBattle();
  crt::srand(5);
  ASSERT_TRUE(RunUntilState(kBsCommandMenu));
  Tap(kKeyDown);
  Tap(kKeyDecide);
  for (int i = 0; i < 4; ++i) Tap(kKeyDown);
  Tap(kKeyDecide);
  Tap(kKeyDecide);
  ASSERT_EQ(State(), kBsShowSkillName);
  harness->RunScene(10);
  EXPECT_EQ(State(), kBsShowSkillName);  // the name box stands for 60 frames
  EXPECT_TRUE(SceneHarness::SavePng(OutputPath("battle_skill_name.png")));
  ASSERT_TRUE(RunUntilState(kBsShowMessages));
  std::vector<std::string> lines = Scene()->m_Battle.m_Messages.m_Lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("+ 3"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("+ 2"), std::string::npos) << lines[1];
  int frames = 0;
  while (State() == kBsShowMessages && frames < 1000) {
    harness->RunScene(1);
    if (++frames == 20) {
      EXPECT_TRUE(SceneHarness::SavePng(OutputPath("battle_message.png")));
    }
  }
  EXPECT_EQ(frames, 140);
}

// Frame counts follow the frame rate: at 30 frames a second the hit blink and the popups of
// the first attack take half the frames they take at 60.
TEST_F(BattleSceneRun, WaitsScaleWithTheFrameRate) {
  auto popupFrames = [&](int frameRate) {
    harness.reset();
    harness = std::make_unique<SceneHarness>(frameRate);
    SceneManager().DeleteAll();
    SceneManager().m_nScene = kSceneBattle;
    records->b.m_Param[0].m_nCurrent = 60;
    RequestMapBattle();
    crt::srand(7);
    EXPECT_TRUE(RunUntilState(kBsCommandMenu));
    Tap(kKeyDecide);
    Tap(kKeyDecide);
    EXPECT_TRUE(RunUntilState(kBsShowPopups));
    int frames = 0;
    while (State() == kBsShowPopups && frames < 1000) {
      harness->RunScene(1);
      ++frames;
    }
    return frames;
  };
  int at60 = popupFrames(60);
  int at30 = popupFrames(30);
  EXPECT_GE(at60, 80);
  EXPECT_NEAR(at30 * 2, at60, 3);
}

// Same seed and same keys: the same actions, the same frames and the same pictures.
TEST_F(BattleSceneRun, SameSeedSameBattleSameFrames) {
  const cFriend startA = records->a;
  const cEnemy startB = records->b;
  const cParty startParty = GameParty();
  auto run = [&](std::vector<std::uint32_t>& sums, std::vector<BattleLogEntry>& log) {
    records->a = startA;
    records->b = startB;
    GameParty() = startParty;
    RequestMapBattle();
    SceneManager().m_nScene = kSceneBattle;
    crt::srand(11);
    int frames = PlayBattle({{0, 0}, {1, 1}}, [&](cBattleScene& scene) {
      std::uint32_t sum = 0;
      for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 640; x += 5) sum = sum * 31 + SceneHarness::Pixel(x, y);
      sums.push_back(sum);
      log = scene.m_Battle.m_Log;
    });
    SceneManager().DeleteAll();
    return frames;
  };
  std::vector<std::uint32_t> sums1, sums2;
  std::vector<BattleLogEntry> log1, log2;
  int frames1 = run(sums1, log1);
  int frames2 = run(sums2, log2);
  EXPECT_EQ(frames1, frames2);
  EXPECT_EQ(sums1, sums2);
  ASSERT_EQ(log1.size(), log2.size());
  ASSERT_GE(log1.size(), 4u);
  for (std::size_t i = 0; i < log1.size(); ++i) {
    EXPECT_EQ(log1[i].value, log2[i].value);
    EXPECT_EQ(log1[i].hpA, log2[i].hpA);
    EXPECT_EQ(log1[i].hpB, log2[i].hpB);
  }
}

// A training to two wins: each won battle counts, the sides change and a fresh battle scene
// follows; the second win ends the training and returns to the formation scene with both units
// at full HP and SP.
TEST_F(BattleSceneRun, TrainingCountsWinsUntilTheLastOne) {
  records->b.m_Param[0].m_nValue = records->b.m_Param[0].m_nCurrent = 20;
  RequestTraining(2);
  crt::srand(3);
  std::vector<int> winsAtStart;  // wins of both sides as each battle begins
  int battles = 0;
  bool exiting = true;
  int recreates = 0;
  bool saved = false;
  PlayBattle({}, [&](cBattleScene& scene) {
    if (!saved && battles == 2 && scene.m_nState == kBsWaitTime)
      saved = SceneHarness::SavePng(OutputPath("battle_training.png"));
    if (scene.m_nState == kBsExit) exiting = true;
    if (scene.m_nState == kBsFadeIn && exiting) {
      exiting = false;
      ++battles;
      winsAtStart.push_back(scene.m_Battle.m_nWinsA + scene.m_Battle.m_nWinsB);
      // A fresh scene object: its frame count starts again.
      EXPECT_LT(scene.m_nFrames, 3);
    }
    if (SceneManager().m_bRecreate) ++recreates;
  });
  EXPECT_EQ(SceneManager().m_nScene, kSceneReady);
  EXPECT_EQ(BattleRequestRecord().nCleared1 + BattleRequestRecord().nCleared2, 2);
  ASSERT_GE(battles, 2);
  EXPECT_EQ(winsAtStart.front(), 0);
  EXPECT_EQ(winsAtStart.back(), 1);
  EXPECT_GE(recreates, battles - 1);
  EXPECT_EQ(records->a.m_Param[0].m_nCurrent, records->a.m_Param[0].m_nValue);
  EXPECT_EQ(records->b.m_Param[1].m_nCurrent, records->b.m_Param[1].m_nValue);
}

// The quit key in the middle of a training battle goes straight to the formation scene; the map
// units keep the HP they had when the battle began.
TEST_F(BattleSceneRun, TrainingQuitKeyEndsAtOnceWithoutWriteBack) {
  records->a.m_Param[0].m_nCurrent = 17;
  RequestTraining(3);
  crt::srand(3);
  ASSERT_TRUE(RunUntilState(kBsCommandMenu));
  Tap(kKeyDecide);
  Tap(kKeyDecide);
  ASSERT_TRUE(RunUntilState(kBsShowPopups));
  Tap(kKeyQuit);
  EXPECT_EQ(State(), kBsExit);
  EXPECT_EQ(Scene()->m_bTrainingQuit, 1);
  for (int i = 0; i < 200 && SceneManager().m_nScene == kSceneBattle; ++i) harness->RunScene(1);
  EXPECT_EQ(SceneManager().m_nScene, kSceneReady);
  EXPECT_EQ(records->a.m_Param[0].m_nCurrent, 17);
  EXPECT_EQ(records->b.m_Param[0].m_nCurrent, 60);
  EXPECT_EQ(BattleRequestRecord().nCleared1, 0);
}

// The scene's own pictures cannot be loaded: the error box, the window asked to close, and no
// battle drawn (nothing reads the missing surface).
TEST_F(BattleSceneRun, FailedImageLoadEndsTheSceneCleanly) {
  struct Boxes : MessageBoxBackend {
    int Show(HWND, const std::string& text, const std::string&, UINT) override {
      texts.push_back(text);
      return 1;
    }
    std::vector<std::string> texts;
  } boxes;
  MessageBoxBackend* previous = SetMessageBoxBackend(&boxes);
  int closes = 0;
  SetPostCloseHook([&](HWND) { ++closes; });
  std::remove((folder->path() + "/image/Number.png").c_str());
  RequestMapBattle();
  harness->RunScene(10);
  SetPostCloseHook(nullptr);
  SetMessageBoxBackend(previous);
  ASSERT_NE(Scene(), nullptr);
  EXPECT_EQ(Scene()->m_bFailed, 1);
  EXPECT_GE(closes, 1);
  bool boxed = false;
  for (const std::string& text : boxes.texts) boxed = boxed || text.find("ビットマップの読み込みに失敗！") != std::string::npos;
  EXPECT_TRUE(boxed);
  EXPECT_EQ(SceneHarness::Pixel(320, 240) & 0xFFFFFFu, 0u);
  EXPECT_EQ(records->a.m_Param[0].m_nCurrent, 80);
}

// A wins (or outlasts) B with full SP and gains the fixed 120 experience: one level, and HP and
// SP maxima one and three points higher. The status windows of the result read battle unit A's
// values, whose maxima must rise with the map unit's, so SP never shows above its maximum.
TEST_F(BattleSceneRun, ALevelUpRaisesTheMaximaTheStatusWindowsShow) {
  cChara& a = records->a;
  a.m_Param[1].m_nCurrent = a.m_Param[1].m_nValue;
  const int level = a.m_nLevel, hpMax = a.m_Param[0].m_nValue, spMax = a.m_Param[1].m_nValue;
  RequestMapBattle();
  crt::srand(7);
  bool checked = false;
  PlayBattle({}, [&](cBattleScene& scene) {
    if (scene.m_nState != kBsEndBattle || checked) return;
    checked = true;
    harness->RunScene(1);
    SceneHarness::SavePng(OutputPath("battle_level_up.png"));
    const cBattleChara& unit = scene.m_Battle.m_UnitA;
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(unit.m_Param[k].m_nValue, a.m_Param[k].m_nValue) << "parameter " << k;
      EXPECT_LE(unit.m_Param[k].m_nCurrent, unit.m_Param[k].m_nValue) << "parameter " << k;
    }
    EXPECT_EQ(unit.m_Param[1].m_nCurrent, spMax + 1);
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(a.m_nLevel, level + 1);
  EXPECT_EQ(a.m_Param[0].m_nValue, hpMax + 3);
  EXPECT_EQ(a.m_Param[1].m_nValue, spMax + 1);
  EXPECT_EQ(a.m_Param[1].m_nCurrent, spMax + 1);
}

// The attack's forecast in the battle's own window shows each chance as the battle rolls it:
// raw hit and critical rates above 100 are drawn exactly as a forecast of 100, rates below 0
// exactly as one of 0. Each case opens the forecast from the command menu, reads its band of
// the canvas, then gives the calculation the shown numbers and reads the band again.
TEST_F(BattleSceneRun, TheAttackForecastShowsChancesAsTheBattleRollsThem) {
  records->system().m_bShowForecast = 1;
  records->system().m_ShowForecastItems.assign(4, 1);
  RequestMapBattle();
  struct Case {
    int rate, shown;
  };
  for (const Case& c : {Case{400, 100}, Case{-400, 0}}) {
    SCOPED_TRACE(c.rate);
    records->skillAt(0, 1).m_nHitRate = c.rate;
    records->skillAt(0, 1).m_nCriticalRate = c.rate;
    ASSERT_TRUE(RunUntilState(kBsCommandMenu));
    Tap(kKeyDecide);  // 攻撃
    ASSERT_EQ(State(), kBsAttackConfirm);
    cBattleCalc& calc = Scene()->m_Battle.m_Calc;
    ASSERT_TRUE(calc.m_nHitRate > 100 || calc.m_nHitRate < 0) << "the raw hit rate " << calc.m_nHitRate;
    ASSERT_TRUE(calc.m_nCritical > 100 || calc.m_nCritical < 0) << "the raw critical rate " << calc.m_nCritical;
    harness->RunScene(1);
    const int top = LayoutBattle[9].y;
    const CanvasRegion raw = SceneHarness::Capture(0, top, 640, 4 * 16);
    SceneHarness::SavePng(OutputPath(c.rate > 0 ? "battle_forecast_above_100.png" : "battle_forecast_below_0.png"));
    calc.m_nHitRate = c.shown;
    calc.m_nCritical = c.shown;
    harness->RunScene(1);
    EXPECT_EQ(SceneHarness::Capture(0, top, 640, 4 * 16).Differences(raw), 0);
    Tap(kKeyCancel);
    ASSERT_EQ(State(), kBsCommandMenu);
  }
}

// The battle's stock window holds each entry's count inside its frame: the count's pixels,
// found as those that change when the count does, lie within the window (they stood on the
// sky to its right).
TEST_F(BattleSceneRun, TheStockWindowHoldsItsCountsInside) {
  RequestMapBattle();
  ASSERT_TRUE(RunUntilState(kBsCommandMenu));
  for (int i = 0; i < 3; ++i) Tap(kKeyDown);
  Tap(kKeyDecide);  // ストック
  ASSERT_EQ(State(), kBsStockMenu);
  harness->RunScene(1);
  SceneHarness::SavePng(OutputPath("battle_stock_counts.png"));
  const CanvasRegion before = SceneHarness::Capture(0, 0, 640, 480);
  cHasSkill& entry = GameParty().m_Stock[0][0];
  ASSERT_EQ(entry.m_nCount, 2);
  entry.m_nCount = 7;
  harness->RunScene(1);
  const window_probe::Rect count = window_probe::ChangedPixels(before, SceneHarness::Capture(0, 0, 640, 480));
  ASSERT_FALSE(count.Empty()) << "the count is drawn";
  const window_probe::Rect window = window_probe::WindowAround(LayoutBattle[5].x + 8, count.y + count.h / 2);
  ASSERT_FALSE(window.Empty()) << "the stock window";
  EXPECT_TRUE(window.Shrunk(kWindowMargin).Contains(count)) << "count " << count << " in window " << window;
}

// The level-up result (a line for the level and one for each shown parameter) stands above the
// status windows: its frame clear of theirs (it lay 3 px over their top border).
TEST_F(BattleSceneRun, TheLevelUpResultStandsAboveTheStatusWindows) {
  for (cParamInfo& entry : records->system().m_ParamInfo) entry.m_bShow = 1;
  RequestMapBattle();
  crt::srand(7);
  bool checked = false;
  PlayBattle({}, [&](cBattleScene& scene) {
    const std::string line = scene.m_Battle.m_Results.Current();
    if (scene.m_nState != kBsEndBattle || checked || std::count(line.begin(), line.end(), '\n') < 9) return;
    checked = true;
    harness->RunScene(1);
    SceneHarness::SavePng(OutputPath("battle_level_up_result.png"));
    const window_probe::Rect status = window_probe::WindowAround(160, 400);
    const window_probe::Rect result = window_probe::WindowAround(320, 200);
    ASSERT_FALSE(status.Empty()) << "the status window";
    ASSERT_FALSE(result.Empty()) << "the result's window";
    EXPECT_LT(result.y + result.h, status.y - 1) << "result " << result << ", status window " << status;
  });
  EXPECT_TRUE(checked) << "a level-up result of ten lines";
}

// The battle draws the terrain's box without its header line: a one-line description stays
// clear of the first line of both status windows (y 318), as if no box were drawn at all.
TEST_F(BattleSceneRun, TheTerrainBoxLeavesTheStatusWindowsFirstLinesFree) {
  RequestMapBattle();
  ASSERT_TRUE(RunUntilState(kBsCommandMenu));
  ASSERT_NE(Scene()->m_Battle.Terrain(), nullptr);
  cLand& land = LandList()[static_cast<std::size_t>(Scene()->m_Battle.m_nTerrain)];
  land.m_strExplain.clear();
  harness->RunScene(1);
  const CanvasRegion noBox = SceneHarness::Capture(2, 318, 636, 16);
  const CanvasRegion noBoxLine = SceneHarness::Capture(0, 296, 640, 16);
  land.m_strExplain = "見通しの良い草原。";
  harness->RunScene(1);
  SceneHarness::SavePng(OutputPath("battle_terrain_box.png"));
  EXPECT_EQ(SceneHarness::Capture(2, 318, 636, 16).Differences(noBox), 0);
  EXPECT_GT(SceneHarness::Capture(0, 296, 640, 16).Differences(noBoxLine), 0) << "the description is shown";
}

}  // namespace
