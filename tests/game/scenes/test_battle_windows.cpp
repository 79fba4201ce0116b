// The battle windows drawn on their own: popup digits by kind and count, sprites that are not
// drawn, the status window with widths from data, the action-order bar of a battle of no length
// and the effect's drawn size by its scale.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/render/surface_list.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/windows/battle_windows.h"
#include "shared/records/cSystem.h"
#include "tests/game/scenes/battle_scene_fixture.h"

namespace {

using BattleWindows = BattleSceneTest;




class PopupCase : public BattleWindows {
 protected:
  // Draws the popup (centred at x 320, base y 200) until its digits have settled; answers the
  // leftmost and rightmost columns with ink, or {-1, -1}.
  std::pair<int, int> Settle(int value, int kind) {
    const int list[] = {kPopupDigitImage};
    EXPECT_TRUE(LoadImages(images, list, 1));
    DamagePopup popup;
    popup.bShown = 1;
    popup.nValue = value;
    popup.nKind = kind;
    popup.Start();
    for (int i = 0; i < 50; ++i) {
      DDFillRect(back(), 0, 0, 640, 480, kGround);
      EXPECT_FALSE(popup.Draw(back(), 320, 200));
    }
    int left = -1, right = -1;
    for (int x = 0; x < 640; ++x)
      if (Ink(x, 150, 1, 90) > 0) {
        if (left < 0) left = x;
        right = x;
      }
    return {left, right};
  }
};

// The cells stand side by side centred on x 320: `cells` 16-pixel cells from 320 - 8 x cells,
// the first and the last of them with ink.
TEST_F(PopupCase, DigitsByValueAndKind) {
  struct Case {
    int value, kind, cells;
  } cases[] = {
      {0, kPopupDamage, 1},  // a single "0"
      {7, kPopupHeal, 1},
      {42, kPopupCritical, 2},
      {123456, kPopupDamage, 6},   // all six places
      {9123456, kPopupDamage, 6},  // the seventh place is not shown
      {0, kPopupMiss, 3},          // the miss mark's three cells
  };
  for (const Case& c : cases) {
    auto [left, right] = Settle(c.value, c.kind);
    int x0 = 320 - 8 * c.cells, x1 = 320 + 8 * c.cells;
    EXPECT_GE(left, x0) << c.value << " kind " << c.kind;
    EXPECT_LT(left, x0 + 16) << c.value << " kind " << c.kind;
    EXPECT_LT(right, x1) << c.value << " kind " << c.kind;
    EXPECT_GE(right, x1 - 16) << c.value << " kind " << c.kind;
  }
}

TEST_F(PopupCase, EndsAfterSixtyFramesAndDrawsNothingOnceEnded) {
  const int list[] = {kPopupDigitImage};
  ASSERT_TRUE(LoadImages(images, list, 1));
  DamagePopup popup;
  popup.bShown = 1;
  popup.nValue = 5;
  popup.nKind = kPopupDamage;
  popup.Start();
  int ended = -1;
  for (int i = 0; i < 70 && ended < 0; ++i)
    if (popup.Draw(back(), 320, 200)) ended = i;
  EXPECT_EQ(ended, 59);
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  EXPECT_FALSE(popup.Draw(back(), 320, 200));
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
}

TEST_F(BattleWindows, SpritesOfEmptyOrFallenUnitsAreNotDrawn) {
  cBattleChara unit;
  unit.SetChara(records->a);
  unit.m_nSlot = kSlotA;
  unit.SetLayout(100, 64, 192);
  struct Case {
    int cls, down;
    bool drawn;
  } cases[] = {{1, kStanding, true}, {1, kJustFell, true}, {1, kFallShown, false}, {0, kStanding, false}};
  for (const Case& c : cases) {
    unit.m_nClass = c.cls;
    unit.m_nDown = c.down;
    DDFillRect(back(), 0, 0, 640, 480, kGround);
    unit.DrawSprite(back(), 1.0);
    EXPECT_EQ(Ink(0, 0, 640, 480) > 0, c.drawn) << c.cls << " " << c.down;
  }
}

// Digit counts of the parameter table far beyond a number's width are held to ten places.
TEST_F(BattleWindows, StatusWindowBoundsWidthsFromData) {
  cBattleChara a, b;
  a.SetChara(records->a);
  b.SetChara(records->b);
  for (cParamInfo& info : CurrentSystem().m_ParamInfo) info.m_nDigits = 1000000000;
  a.DrawStatusWindow(back(), 2, 318, b, 0);
  EXPECT_GT(Ink(2, 318, 316, 160), 0);
  for (cParamInfo& info : CurrentSystem().m_ParamInfo) info.m_nDigits = -5;
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  a.DrawStatusWindow(back(), 2, 318, b, 0);
  EXPECT_GT(Ink(2, 318, 316, 160), 0);
}

// Battle time 0: every mark stands at the bar's start instead of dividing by zero.
TEST_F(BattleWindows, ActionOrderOfABattleOfNoLength) {
  cBattleScene scene;
  scene.m_Battle.m_nLength = 0;
  scene.m_Battle.m_UnitA.m_ActTime.push_back(cActTimeInfo(3, 1));
  scene.m_Battle.m_UnitB.m_ActTime.push_back(cActTimeInfo(5, 1));
  scene.DrawActionOrder(70, 40);
  EXPECT_NE(Screen(70, 33), kGround);   // A's mark above the bar
  EXPECT_NE(Screen(70, 60), kGround);   // B's mark below it
  EXPECT_EQ(Screen(100, 33), kGround);
  scene.m_Battle.m_nLength = 10;
  DDFillRect(back(), 0, 0, 640, 480, kGround);
  scene.DrawActionOrder(70, 40);
  EXPECT_NE(Screen(70 + 150, 33), kGround);  // slot 3 of 10 at 150 pixels
  EXPECT_NE(Screen(70 + 250, 60), kGround);
}

// Scale 100 draws 64 x 64, scale 50 draws 32 x 32: the ink of the drawn cell lies inside that
// square centred on the target's body, and the half scale's ink is half as wide.
TEST_F(BattleWindows, EffectSizeFollowsItsScale) {
  const int list[] = {60};
  int widths[2] = {};
  int n = 0;
  for (int scale : {100, 50}) {
    ASSERT_TRUE(LoadImages(images, list, 1));  // a scene releases its work surface when it goes
    records->skillAt(0, 1).m_nScale = scale;
    records->skillAt(0, 1).m_nEffect = 2;
    cBattleScene scene;
    scene.m_Battle.Start(records->MakeSetupForScene());
    scene.m_Battle.m_UnitA.SetLayout(100, 64, 192);
    scene.m_Battle.m_UnitB.SetLayout(100, 480, 192);
    scene.m_Battle.m_pActor = &scene.m_Battle.m_UnitA;
    scene.m_Battle.m_pTarget = &scene.m_Battle.m_UnitB;
    scene.SetupEffect(scene.m_Battle.m_UnitA, kActAttack, 0, 1, scene.m_Battle.m_UnitB);
    int side = 64 * scale / 100;
    EXPECT_EQ(scene.m_Effect.width, side);
    EXPECT_EQ(scene.m_Effect.height, side);
    DDFillRect(back(), 0, 0, 640, 480, kGround);
    EXPECT_FALSE(scene.DrawEffect());
    int left = 640, right = -1, top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (Screen(x, y) != kGround) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << scale;
    int x0 = scene.m_Battle.m_UnitB.GetCenterX() - side / 2;
    int y0 = scene.m_Battle.m_UnitB.GetCenterY() - side / 2;
    EXPECT_GE(left, x0);
    EXPECT_LT(right, x0 + side);
    EXPECT_GE(top, y0);
    EXPECT_LT(bottom, y0 + side);
    widths[n++] = right - left + 1;
  }
  EXPECT_NEAR(widths[1] * 2, widths[0], 2);
}

}  // namespace
