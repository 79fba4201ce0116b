// cBattleScene: what the battle screen shows (background, status windows, sprites, action
// order, terrain, menus, forecast, effect, popups, message and result lines) and the effect
// player with its colour shift and sound.

#include "game/scenes/battle/cBattleScene.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_effects.h"
#include "game/render/draw_fill.h"
#include "game/render/screen_tables.h"
#include "game/rules/battle/battle_math.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/scene_ops.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/battle_windows.h"
#include "game/windows/skill_rows.h"
#include "game/windows/skill_windows.h"
#include "game/windows/unit_icon.h"
#include "shared/log/report_log.h"
#include "shared/records/cCmd.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBack.h"
#include "shared/records/cEffectAnimPat.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"
#include "shared/util/text_util.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kBackImage = 5;
constexpr int kTimeImage = 51;
constexpr int kEffectFirstSheet = 52;
constexpr int kEffectLastSheet = 59;
constexpr int kEffectWork = 60;
constexpr int kEffectCell = 64;
constexpr int kEffectEnd = -4;
constexpr int kBarLength = 500;
constexpr int kSystemSeCount = 17;  // database sound n is entry n + 17
constexpr int kTermTrainingQuit = 28;
constexpr int kStatusWindowY = 318;  // the two status windows' inside
constexpr int kTermHit = 1;
constexpr int kTermCritical = 2;
constexpr int kTermDamage = 3;

DD_SURFACE* Back() { return &g_DD.sdBackBuffer; }

DD_SURFACE* Image(int index) {
  if (!g_DD.lpImages || index < 0 || index >= g_DD.nImageCount) return nullptr;
  // An entry without lpDT counts as missing, so callers have one null test for both cases.
  DD_SURFACE* sd = &g_DD.lpImages[index];
  return sd->lpDT ? sd : nullptr;
}

int ForecastItem(int item) {
  const auto& items = CurrentSystem().m_ShowForecastItems;
  // A list shorter than the item asked for hides that item.
  return item < items.count() ? items[static_cast<std::size_t>(item)] : 0;
}

const cEffectAnimPat* EffectAnim(int index) {
  const auto& anims = ProjectDatabase().m_EffectAnims;
  return IndexOutOfRange(index, anims.count()) ? nullptr : &anims[static_cast<std::size_t>(index)];
}

// The text's width in 16-pixel cells, the longest line.
int Cells(const std::string& text) { return std::max(1, GetMaxLineLength(text.c_str())); }

}  // namespace

void SendPlayDatabaseSE(int sound) {
  // Sound 0 means silence; sound 3 plays entry 20, past the system sounds.
  if (sound == 0) return;
  SendPlaySE(sound + kSystemSeCount);
}

void cBattleScene::DrawScreen() {
  DD_SURFACE* back = Back();
  // The grey base stays visible when no background is set, so nothing of the last frame shows
  // through.
  DDFillRect(back, 0, 0, 640, 480, 0xFF505050u);
  const cLand* land = m_Battle.Terrain();
  const auto& backs = ProjectDatabase().m_Backs;
  if (!IndexOutOfRange(m_nBackIndex, backs.count()))
    m_Back.DrawWithChip(back, Image(kBackImage), backs[static_cast<std::size_t>(m_nBackIndex)],
                        land ? land->m_nChip : 0);
  cBattleChara& a = m_Battle.m_UnitA;
  cBattleChara& b = m_Battle.m_UnitB;
  if (!IsEquipMode()) {
    a.DrawStatusWindow(back, 2, kStatusWindowY, b, m_Battle.m_nTerrain);
    b.DrawStatusWindow(back, 322, kStatusWindowY, a, m_Battle.m_nTerrain);
  }
  // The actor stays in front.
  cBattleChara* actor = m_Battle.m_pActor ? m_Battle.m_pActor : &a;
  double step = SceneManager().m_dStep;
  m_Battle.Other(*actor).DrawSprite(back, step);
  actor->DrawSprite(back, step);
  DrawActionOrder(LayoutBattle[7].x, LayoutBattle[7].y);
  DrawTerrainInfo();
  if (m_Battle.m_bTraining) DrawTrainingMarks();
  // The blinking marks and texts take their time from this counter, so it must advance once per
  // drawn frame.
  ++m_nFrames;
}

void cBattleScene::DrawTrainingMarks() {
  DD_SURFACE* back = Back();
  DD_SURFACE* marks = Image(kMarkImage);
  for (cBattleChara* unit : {&m_Battle.m_UnitA, &m_Battle.m_UnitB}) {
    if (unit->m_nClass == 0 || !marks) continue;
    // Blue ring for the attacking side, red for the defending side.
    DDBlt(back, unit->GetCenterX() - 16, std::max(2, unit->m_rcSprite[1] - 32), 32, 32, marks,
          unit->m_bAttacker ? 0 : 32, 64, 32, 32, 1);
  }
  // Unit A's boxes grow leftwards from the middle and unit B's rightwards. At nine, the outermost
  // boxes start at x 36 and x 580.
  int count = std::clamp(m_Battle.m_nTrainingCount, 0, 9);
  for (int i = 0; i < count; ++i) {
    DDFillRect(back, 288 - 32 * i + 4, 4, 24, 24, 0xFF202020u);
    DDFillRect(back, 320 + 32 * i + 4, 4, 24, 24, 0xFF202020u);
    if (i < m_Battle.m_nWinsA) DDFillRect(back, 288 - 32 * i + 6, 6, 20, 20, 0xFFFFD040u);
    if (i < m_Battle.m_nWinsB) DDFillRect(back, 320 + 32 * i + 6, 6, 20, 20, 0xFFFFD040u);
  }
  // The text is on for the first half of each cycle and off for the second.
  if (m_nFrames % FrameCount(120) < FrameCount(60))
    g_Fonts[2].DrawText(back, 4, 8, SystemTerm(kTermTrainingQuit).c_str());
}

void cBattleScene::DrawCursorMark(int size) {
  if (!m_Cursor.m_pCurrent) return;
  const CURSOR_ENTRY& at = *m_Cursor.m_pCurrent;
  if (size == 16) {
    DrawMark(Back(), at.x, at.y, 64, 0);
  } else if (DD_SURFACE* marks = Image(kMarkImage)) {
    DDBlt(Back(), at.x, at.y, 32, 32, marks, 0, 32, 32, 32, 1);
  }
}

void cBattleScene::DrawCommandWindow() {
  cCmd::DrawMenu(Back(), CommandX(), LayoutBattle[2].y, CurrentSystem().m_BattleMenu, 1);
}

void cBattleScene::DrawSkillList() {
  // The battle must have an actor by now; the list shown is the actor's own.
  const cBattleChara& actor = *m_Battle.m_pActor;
  int x = LayoutBattle[3].x, y = LayoutBattle[3].y;
  int quick = m_Battle.m_nAction == kActQuick;
  actor.DrawSkillWindow(Back(), x, y, m_nList, m_nListTop, m_nListRows, quick);
  // The row is used as an index into the whole list, so the scroll position m_nListTop is not
  // added.
  int row = m_Cursor.m_pCurrent ? m_Cursor.m_pCurrent->nRow : 0;
  if (!IndexOutOfRange(m_nList, actor.m_Slots.count())) {
    const auto& entries = actor.m_Slots[static_cast<std::size_t>(m_nList)];
    if (!IndexOutOfRange(row, entries.count()))
      DrawSkillHelp(Back(), 16, y - 24, m_nList, entries[static_cast<std::size_t>(row)].m_nSkill);
  }
  if (const cSkillList* list = SkillListAt(m_nList))
    g_Fonts[2].DrawTextBoxFit(Back(), LayoutBattle[4].x, LayoutBattle[4].y, list->m_strName.c_str());
  // The arrows tell of rows outside the window: with top 2, 8 rows and 12 entries, both show.
  if (m_nListTop > 0) g_Fonts[2].DrawText(Back(), x + 192, y + 16, "▲");
  if (m_nListTop + m_nListRows < m_nListCount) g_Fonts[2].DrawText(Back(), x + 192, y + 16 * m_nListRows, "▼");
  DrawSkillGuide(Back(), x, y, m_nList, m_nListRows, CountSkillLists(m_nUse), 0, 1, 1, 0, 0);
  DrawNextBattleSkillWindowEx(LayoutBattle[4].x, LayoutBattle[4].y + 24, actor, m_nList, m_nUse,
                              quick ? kColourBattleQuick : kColourBattleSkill);
}

void cBattleScene::DrawStockList() {
  const auto& stock = GameParty().m_Stock;
  if (IndexOutOfRange(m_nList, stock.count())) return;
  int x = LayoutBattle[5].x, y = LayoutBattle[5].y;
  const auto& entries = stock[static_cast<std::size_t>(m_nList)];
  // Wide: the count column stands past the cost column, and the list's tabs beside it.
  DrawStockWindowForChara(Back(), x, y, entries, m_nList, m_nListTop, m_nListRows, 1, kNoPrice,
                          kColourBattleStock, m_Battle.m_pActor->m_pChara);
  int row = m_Cursor.m_pCurrent ? m_Cursor.m_pCurrent->nRow : 0;
  if (!IndexOutOfRange(row, entries.count()))
    DrawSkillHelp(Back(), 16, y - 24, m_nList, entries[static_cast<std::size_t>(row)].m_nSkill);
  if (const cSkillList* list = SkillListAt(m_nList))
    g_Fonts[2].DrawTextBoxFit(Back(), LayoutBattle[6].x, LayoutBattle[6].y, list->m_strName.c_str());
  DrawSkillGuide(Back(), x, y, m_nList, m_nListRows, CountSkillLists(m_nUse), 0, 1, 1, 0, 0);
  DrawNextStockWindowForChara(Back(), LayoutBattle[6].x, LayoutBattle[6].y + 24, stock, m_nList,
                              m_Battle.m_pActor->m_pChara, m_nUse);
}

void cBattleScene::DrawForecast() {
  const cSystem& system = CurrentSystem();
  if (!system.m_bShowForecast) return;
  const cBattleCalc& calc = m_Battle.m_Calc;
  std::string text;
  // A normal attack takes its name from the first entry of the battle menu, other actions from the
  // chosen skill.
  if (m_Battle.m_nAction == kActAttack) {
    if (!system.m_BattleMenu.empty()) text = system.m_BattleMenu[0].m_strText;
  } else if (const cSkill* skill = SkillAt(m_Battle.m_nSkillList, m_Battle.m_nSkill)) {
    text = skill->m_strName;
  }
  text += "\n";
  // The chances the battle's rolls give: a rate above 100 hits as surely as 100.
  if (ForecastItem(0))
    AppendFormat(text, "%s %3d%%\n", SystemTerm(kTermHit).c_str(), RollChance(calc.m_nHitRate));
  if (ForecastItem(1))
    AppendFormat(text, "%s %3d%%\n", SystemTerm(kTermCritical).c_str(), RollChance(calc.m_nCritical));
  // A negative change is a gain: -30 is shown as +30, and 30 as -30. Without a target there is no
  // amount to show.
  if (ForecastItem(2) && calc.m_pTarget) {
    if (calc.m_nChange < 0)
      AppendFormat(text, "%s +%d", SystemTerm(kTermDamage).c_str(), -calc.m_nChange);
    else
      AppendFormat(text, "%s -%d", SystemTerm(kTermDamage).c_str(), calc.m_nChange);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // The trailing line breaks are gone by now, so the box has no empty last line. Three lines give
  // a height of 48, and a longest line of 10 cells gives a width of 160 starting at x 240.
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  int w = Cells(text) * 16;
  g_Fonts[2].DrawTextBox(Back(), 320 - w / 2, LayoutBattle[9].y, w, lines * 16, text.c_str());
}

void cBattleScene::DrawActionOrder(int x, int y) {
  if (!CurrentSystem().m_bShowActionOrder) return;
  DD_SURFACE* back = Back();
  if (DD_SURFACE* gauge = Image(kTimeImage))
    DDBlt(back, x, y, kBarLength, 16, gauge, 0, 0, gauge->nWidth, std::min(16, gauge->nHeight), 0);
  else
    DDFillRect(back, x, y, kBarLength, 16, 0xFF303040u);
  // Slots are scaled to the bar's 500 pixels: in a battle of length 200, slot 50 lies 125 pixels
  // from the start.
  int length = m_Battle.m_nLength;
  // A battle of no length has every mark at the bar's start.
  auto at = [&](int slot) { return length > 0 ? x + TruncToInt(static_cast<double>(kBarLength) / length * slot) : x; };
  bool blinkOn = (m_nFrames / FrameCount(20)) % 2 == 0;
  for (const cBattleChara* unit : {&m_Battle.m_UnitA, &m_Battle.m_UnitB}) {
    bool isA = unit == &m_Battle.m_UnitA;
    for (const cActTimeInfo& entry : unit->m_ActTime) {
      // Only an entry due in the present slot and not yet done blinks; done ones stay lit in a
      // darker colour.
      bool current = entry.m_nSlot == m_Battle.m_nSlot && !entry.m_bDone;
      if (current && !blinkOn) continue;
      std::uint32_t colour = isA ? (entry.m_bDone ? 0xFF305080u : 0xFF60A0FFu)
                                 : (entry.m_bDone ? 0xFF803030u : 0xFFFF6060u);
      int mx = at(entry.m_nSlot);
      // Unit A's marks stand above the bar and unit B's below it, so two entries in the same slot
      // do not cover each other. The 3 pixels to the left centre the 7 pixel mark on its slot.
      DDFillRect(back, mx - 3, isA ? y - 10 : y + 18, 7, 8, colour);
    }
  }
}

void cBattleScene::DrawTerrainInfo() {
  if (const cLand* land = m_Battle.Terrain())
    DrawLandInfo(Back(), kCentreCoordinate, LayoutBattle[8].y + m_nSpriteShift, *land, 0);  // no header here
}

void cBattleScene::SetBackground(int terrain) {
  // Cleared first, so that a terrain or background number outside its list leaves no background
  // instead of the previous one.
  m_nBackIndex = -1;
  const VECTOR_CLASS<cLand>& lands = LandList();
  if (IndexOutOfRange(terrain, lands.count())) return;
  int index = lands[static_cast<std::size_t>(terrain)].m_nBattleBack;
  const auto& backs = ProjectDatabase().m_Backs;
  if (IndexOutOfRange(index, backs.count())) return;
  m_nBackIndex = index;
  // A failed load is only reported. The index stays set, since a background of chips or plain
  // colour is drawn without this image.
  if (!LoadBackImage(kBackImage, backs[static_cast<std::size_t>(index)]))
    WriteReport("battle: background %d of terrain %d did not load", index, terrain);
}

void cBattleScene::PlaceEffect(CURSOR_ENTRY& cursor, const cBattleChara& actor, int action, int list,
                               int skill, const cBattleChara& /*target*/) {
  // For a normal attack the skill comes from the actor, and the list and skill numbers passed in
  // are ignored.
  const cSkill* record = action == kActAttack ? NormalAttackSkill(actor) : SkillAt(list, skill);
  int side = GetTargetSide(actor, action, record);
  const cBattleChara& a = m_Battle.m_UnitA;
  const cBattleChara& b = m_Battle.m_UnitB;
  // Side 0 is unit A and side 1 unit B, whoever acts. Side 2 points at the action order bar, and
  // any other value at the terrain line.
  if (side == 0 || side == 1) {
    const cBattleChara& on = side == 0 ? a : b;
    cursor.x = on.GetCenterX() - 16;
    // The mark stands 32 pixels above the body, but never higher than y 2, so a tall unit does not
    // push it off the screen.
    cursor.y = std::max(2, on.m_rcBody[1] - 32);
  } else if (side == 2) {
    // The bar's middle is at 250; less half of the 32 pixel mark, that is 234.
    cursor.x = LayoutBattle[7].x + 234;
    cursor.y = LayoutBattle[7].y - 32;
  } else {
    cursor.x = 304;
    cursor.y = LayoutBattle[8].y + m_nSpriteShift - 32;
  }
}

void cBattleScene::SetupEffect(cBattleChara& actor, int action, int list, int skill,
                               cBattleChara& /*target*/) {
  const cSkill* record = action == kActAttack ? NormalAttackSkill(actor) : SkillAt(list, skill);
  EffectParams p;
  if (record) actor.GetEffectParams(*record, p);
  // Frame times are stored for 60 frames a second: a time of 10 becomes 5 at a frame rate of 30.
  double factor = SceneManager().m_dSpeed;
  ANIM_SEQUENCER::PatternList patterns(1);
  if (const cEffectAnimPat* anim = EffectAnim(p.effectAnim))
    for (const cEffectAnim& frame : anim->m_vFrames)
      patterns[0].push_back(AnimFrame{frame.m_nCell, TruncToInt(frame.m_nTime * factor), 0});
  // The end mark is added even when there is no animation, so DrawEffect still reaches an end and
  // can report it.
  patterns[0].push_back(AnimFrame{kEffectEnd, 0, 0});
  BattleEffect& e = m_Effect;
  e.seq.SetPatterns(patterns);
  e.effectAnim = p.effectAnim;
  int number = std::max(0, p.effect);
  // Each sheet holds 16 effects, one per 64 pixel row: effect 37 is on sheet 54 at y 320. Numbers
  // from 128 on give a sheet past the last one, which DrawEffect does not draw.
  e.sheet = kEffectFirstSheet + number / 16;
  e.row = (number % 16) * kEffectCell;
  // The scale is a percentage of the 64 pixel cell, so 150 gives 96 pixels.
  e.width = e.height = std::clamp(TruncToInt(p.scale / 100.0 * kEffectCell), 0, 640);
  e.sound = p.sound;
  // No real frame has this number, so the first DrawEffect call treats its frame as new and
  // prepares the cell.
  e.frame = -1;
  e.ox = e.oy = e.vx = e.vy = 0.0;
  actor.SetCharaAnim(p.charaAnim, factor);
  int side = GetTargetSide(actor, action, record);
  const cBattleChara& a = m_Battle.m_UnitA;
  const cBattleChara& b = m_Battle.m_UnitB;
  e.mirror = 0;
  e.followActor = 0;
  if (side == 0 || side == 1) {
    const cBattleChara& on = side == 0 ? a : b;
    e.x = on.GetCenterX() - e.width / 2;
    e.y = on.GetCenterY() - e.height / 2;
    // An effect on unit A is mirrored, both its picture (negative direction) and its sideways
    // moves (mirror).
    e.direction = side == 0 ? -64 : 64;
    e.mirror = side == 0 ? 1 : 0;
    // When the actor is its own target, the effect moves along with the actor's animation.
    e.followActor = &on == &actor ? 1 : 0;
  } else {
    if (side == 2) {
      e.x = LayoutBattle[7].x + 250 - e.width / 2;
      e.y = LayoutBattle[7].y - e.height / 2;
    } else {
      e.x = 320 - e.width / 2;
      e.y = LayoutBattle[8].y + m_nSpriteShift - e.height;
    }
    // Away from the units, the acting side decides whether the picture is mirrored; mirror stays
    // 0, so the moves keep their stored direction.
    e.direction = actor.m_bEnemy ? -64 : 64;
  }
  SetEffectColor(p.hue, p.saturation, p.value, p.alpha);
}

void cBattleScene::SetEffectColor(int hue, int saturation, int value, int alpha) {
  // The values are only stored here. DrawEffect applies them when it prepares a frame, so a change
  // shows from the next new frame on.
  m_Effect.hue = hue;
  m_Effect.saturation = saturation;
  m_Effect.value = value;
  m_Effect.alpha = alpha;
}

bool cBattleScene::DrawEffect() {
  BattleEffect& e = m_Effect;
  // Each call advances the sequence by one tick, so this belongs in the drawing of a frame exactly
  // once. At the end mark it answers true and draws nothing.
  int cell = e.seq.Tick();
  if (cell == kEffectEnd) return true;
  DD_SURFACE* work = Image(kEffectWork);
  DD_SURFACE* sheet = e.sheet <= kEffectLastSheet ? Image(e.sheet) : nullptr;
  int frame = e.seq.frame();
  // The copy and the colour shift are done once per animation frame; until the next one, the
  // finished cell is reused from the work surface.
  if (frame != e.frame) {
    e.frame = frame;
    if (work && sheet) {
      // The cell, mirrored for a negative direction, coloured on the work surface. A negative
      // width reads leftwards from its x, so the mirrored cell starts at its right edge. The work
      // cell is emptied first: the work surface is made in the opaque key colour, and a cell the
      // sheet does not hold must show nothing, not that colour or the cell before.
      ClearRect(work, 0, 0, kEffectCell, kEffectCell, KeyClearColor(work));
      const bool mirrored = e.direction < 0;
      // Mirrored cell 3 starts at 4 * 64 = 256 and is read back to 192.
      int left = (cell + (mirrored ? 1 : 0)) * kEffectCell;
      DDBlt(work, 0, 0, kEffectCell, kEffectCell, sheet, left, e.row, mirrored ? -kEffectCell : kEffectCell,
            kEffectCell, 0);
      DDColorShift(work, 0, 0, kEffectCell, kEffectCell, e.hue, e.saturation, e.value, e.alpha);
    }
    // The last frame's speed must not carry over: a frame without a move stands still where the
    // offsets have brought it.
    e.vx = e.vy = 0.0;
    const cEffectAnimPat* anim = EffectAnim(e.effectAnim);
    if (anim && !IndexOutOfRange(frame, anim->m_vFrames.count())) {
      const cEffectAnim& f = anim->m_vFrames[static_cast<std::size_t>(frame)];
      int sign = e.mirror ? -1 : 1;
      double speed = SceneManager().m_dStep;
      // An instant move is added whole. A time of 0 or less is treated the same way, which also
      // keeps it out of the division below.
      if (f.m_bInstantMove || f.m_nTime <= 0) {
        e.ox += sign * f.m_nMoveX;
        e.oy += f.m_nMoveY;
      } else {
        // The move is spread over the frame's time: 30 pixels in time 10 at 30 frames a second is
        // 3 * 2 = 6 a tick, and the 5 ticks add up to 30.
        e.vx = sign * (f.m_nMoveX / f.m_nTime) * speed;
        e.vy = (f.m_nMoveY / f.m_nTime) * speed;
      }
    }
  }
  // The offsets stay fractional and are cut to whole pixels only when drawn, so slow moves are not
  // lost to rounding.
  e.ox += e.vx;
  e.oy += e.vy;
  double ax = 0.0, ay = 0.0;
  if (e.followActor && m_Battle.m_pActor) {
    ax = m_Battle.m_pActor->m_dAnimX;
    ay = m_Battle.m_pActor->m_dAnimY;
  }
  if (work && sheet)
    DDBlt(Back(), TruncToInt(e.x + e.ox + ax), TruncToInt(e.y + e.oy + ay), e.width, e.height, work, 0,
          0, kEffectCell, kEffectCell, 1);
  return false;
}

void cBattleScene::PlayActionSE() {
  // The sound is the one SetupEffect stored, so the effect has to be set up first. Actions outside
  // this range are silent.
  if (m_Battle.m_nAction >= kActAttack && m_Battle.m_nAction <= kActStock) SendPlayDatabaseSE(m_Effect.sound);
}

bool cBattleScene::DrawPopups() {
  // Both popups are drawn before the answers are joined; calling them inside the || would skip
  // unit B's whenever unit A's had ended.
  bool endedA = m_Battle.m_UnitA.DrawPopup(Back());
  bool endedB = m_Battle.m_UnitB.DrawPopup(Back());
  return endedA || endedB;
}

void cBattleScene::DrawMessageLine() {
  const cBattleChara* actor = m_Battle.m_pActor;
  if (!actor) return;
  std::string line = m_Battle.m_Messages.Current();
  if (line.empty()) return;
  int chars = Cells(line);
  // The line is centred over the actor and pushed back onto the screen: 10 cells around x 50 would
  // start at -30 and start at 1 instead. The inner max keeps the bounds in order for a line wider
  // than the screen.
  int x = std::clamp(actor->GetCenterX() - chars * 8, 1, std::max(1, 639 - chars * 16));
  int y = std::clamp(actor->m_rcBody[1] - 36, 1, 463);
  g_Fonts[2].DrawTextBoxFit(Back(), x, y, line.c_str());
}

void cBattleScene::DrawResultLine() {
  std::string line = m_Battle.m_Results.Current();
  if (line.empty()) return;
  // Centred on the screen; a tall one (a level-up with its parameters) stands above the status
  // windows, a pixel of the scene between the two frames.
  Font& font = g_Fonts[2];
  int w = 0, h = 0;
  font.Measure(line.c_str(), w, h);
  const DD_SURFACE* skin = font.Skin();
  // With a skin 480 high and a frame 8 thick, a text of height 64 stays centred at 208, while one
  // of height 160 moves up from 160 to 141 to clear the status windows.
  const int centred = (skin ? skin->nHeight : 480) / 2 - h / 2;
  const int above = kStatusWindowY - 2 * font.m_nThickness - 1 - h;
  // The lower bound 0 keeps the first lines of a very tall text on the screen, even if its end
  // then reaches the status windows.
  font.DrawTextBoxFit(Back(), kCentreCoordinate, std::max(0, std::min(centred, above)), line.c_str());
}
