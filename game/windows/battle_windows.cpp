/*
 * Draws a battle unit's sprite, its damage popup and its status and skill windows. The sprite and
 * popup calls also advance state: each call moves the animation, the blink countdown or the popup
 * by one frame, so they belong once in a screen frame, while the window calls only read the unit.
 * The sprite and the popup share m_Popup, whose blink count is run down by the sprite. A missing
 * image skips the blit but not the counters, so timing does not depend on what is loaded. The
 * skill preview picks another list and reuses the unit's own skill window.
 */
#include "game/windows/battle_windows.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/rules/battle/cBattle.h"
#include "game/rules/battle/cBattleChara.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "game/windows/skill_windows.h"
#include "game/windows/status_panel.h"
#include "shared/records/cCharaAnimPat.h"
#include "shared/records/cChara.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "shared/rules/unit_math.h"
#include "shared/util/text_util.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 48;
constexpr int kDigitW = 16;
constexpr int kDigitH = 32;
constexpr int kEntryLevel = 9;
constexpr int kStatusW = 316;
constexpr int kStatusH = 160;
constexpr int kSkillWindowW = 208;
constexpr int kPreviewRows = 10;

// A surface that can be drawn from: loaded, or a mirror of a loaded one.
bool Drawable(const DD_SURFACE* sd) {
  return sd && (sd->lpDT || (sd->lpMirror && sd->lpMirror->lpDT));
}

// Null for an index out of range and for an image that cannot be drawn from, so callers need a
// single test.
DD_SURFACE* Image(int index) {
  if (!g_DD.lpImages || index < 0 || index >= g_DD.nImageCount) return nullptr;
  DD_SURFACE* sd = &g_DD.lpImages[index];
  return Drawable(sd) ? sd : nullptr;
}

const cParamInfo* ParamEntry(int k) {
  const auto& table = CurrentSystem().m_ParamInfo;
  return k >= 0 && k < table.count() ? &table[static_cast<std::size_t>(k)] : nullptr;
}

// The format takes a field width through "*" and then the value, so the column width can come from
// the project's parameter table at run time.
std::string Number(const char* format, int digits, int value) {
  std::string text;
  AppendFormat(text, format, BoundedDigits(digits), value);
  return text;
}

}  // namespace

// Returns true just once, in the call where the popup's time runs out; a hidden popup and one
// still running both answer false.
bool DamagePopup::Draw(DD_SURFACE* target, int centreX, int baseY) {
  if (!bShown) return false;
  const SCENE_MANAGER& scenes = SceneManager();
  int rise = std::max(1, TruncToInt(2 * scenes.m_dStep));
  // Offsets are heights relative to baseY and climb to 0, where they stay. The step is at least 1
  // pixel, so a small m_dStep cannot freeze a glyph.
  for (int& offset : nOffsets) offset = std::min(0, offset + rise);
  DD_SURFACE* digits = Image(kPopupDigitImage);
  if (digits) {
    if (nKind == kPopupMiss) {
      for (int i = 0; i < 3; ++i)
        if (nOffsets[i] >= -32)
          DDBlt(target, centreX - 24 + kDigitW * i, baseY + nOffsets[i], kDigitW, kDigitH, digits,
                kDigitW * i, 0, kDigitW, kDigitH, 1);
    } else {
      int row = std::clamp(nKind, 1, 3) * kDigitH;
      int count = std::clamp(nDigitCount, 1, 6);
      for (int i = 0; i < count; ++i) {
        if (nOffsets[i] < -32) continue;
        // nDigits[0] is the rightmost digit and the number is centred on centreX. With 3 digits, i
        // = 0 lands at centreX + 8 and i = 2 at centreX - 24.
        int x = centreX + (count - i - 1) * kDigitW - count * 8;
        DDBlt(target, x, baseY + nOffsets[i], kDigitW, kDigitH, digits, nDigits[i] * kDigitW, row,
              kDigitW, kDigitH, 1);
      }
    }
  }
  // Counted even when the digit image is missing, so the popup still ends and reports it.
  ++nFrame;
  if (nFrame >= std::max(1, TruncToInt(60 * scenes.m_dSpeed))) {
    bShown = 0;
    return true;
  }
  return false;
}

void cBattleChara::DrawSprite(DD_SURFACE* target, double speedFactor) {
  if (m_nClass == 0 || m_nDown == kFallShown) return;
  // Ticked before the later returns, so a blinking unit's animation keeps running while it is
  // hidden.
  int cell = m_Anim.Tick();
  if (m_Anim.pattern() == 1) {
    int frame = m_Anim.frame();
    // The movement record is read once, when the frame changes; on the following draws only the
    // stored speed is added.
    if (frame != m_nAnimFrame) {
      m_nAnimFrame = frame;
      m_dAnimVX = m_dAnimVY = 0.0;
      const auto& anims = ProjectDatabase().m_CharaAnims;
      const cCharaAnim* record = nullptr;
      if (!IndexOutOfRange(m_nCharaAnim, anims.count())) {
        const auto& frames = anims[static_cast<std::size_t>(m_nCharaAnim)].m_vFrames;
        if (!IndexOutOfRange(frame, frames.count())) record = &frames[static_cast<std::size_t>(frame)];
      }
      // Slot B's horizontal movement is mirrored, so one record serves both sides; vertical
      // movement is the same for both.
      int sign = m_nSlot == kSlotB ? -1 : 1;
      // A moving frame of no duration jumps instead of dividing by zero.
      if (record && (record->m_bInstantMove || record->m_nTime <= 0)) {
        m_dAnimX += sign * record->m_nMoveX;
        m_dAnimY += record->m_nMoveY;
      } else if (record) {
        m_dAnimVX = sign * (record->m_nMoveX / record->m_nTime) * speedFactor;
        m_dAnimVY = (record->m_nMoveY / record->m_nTime) * speedFactor;
      }
    }
    m_dAnimX += m_dAnimVX;
    m_dAnimY += m_dAnimVY;
  } else {
    m_dAnimX = m_dAnimY = m_dAnimVX = m_dAnimVY = 0.0;
    // No real frame has this number, so the next run of pattern 1 takes its first frame as new and
    // loads its movement.
    m_nAnimFrame = -1;
  }
  if (m_Popup.nBlink > 0) {
    --m_Popup.nBlink;
    // Out of each 15 counts the sprite is shown for 7 and hidden for 8: from 30, the counts 29 to
    // 23 show it and 22 to 15 hide it.
    if (m_Popup.nBlink % 15 < 8) return;
  }
  VECTOR_CLASS<DD_SURFACE>& sheets = CharaTextures();
  // Two sheets per class, the odd one for slot A: class 3 uses sheet 7 in slot A and sheet 6
  // otherwise.
  int index = 2 * m_nClass + (m_nSlot == kSlotA ? 1 : 0);
  if (IndexOutOfRange(index, sheets.count())) return;
  DD_SURFACE* sheet = &sheets[static_cast<std::size_t>(index)];
  if (!Drawable(sheet)) return;
  int size = m_rcSprite[2] - m_rcSprite[0];
  DDBlt(target, m_rcSprite[0] + TruncToInt(m_dAnimX), m_rcSprite[1] + TruncToInt(m_dAnimY), size,
        size, sheet, cell * kCell, 0, kCell, kCell, 1);
}

bool cBattleChara::DrawPopup(DD_SURFACE* target) {
  // Digits are 32 pixels high, so at offset 0 they end on the lower edge of the body rectangle.
  return m_Popup.Draw(target, GetCenterX(), m_rcBody[3] - 32);
}

void cBattleChara::DrawStatusWindow(DD_SURFACE* target, int x, int y, const cBattleChara& /*other*/,
                                    int /*terrain*/) const {
  if (m_nClass == 0) return;
  std::vector<std::string> lines(1, m_strName);
  const cParamInfo* level = ParamEntry(kEntryLevel);
  if (level && level->m_bShow && m_pChara)
    lines[0] += " " + level->m_strName + Number(" %*d", level->m_nDigits - 1, m_pChara->m_nLevel);
  int widest = 0;
  // Hidden entries count here too, so the name column keeps its width whichever parameters are
  // shown.
  for (int k = 0; k < 9; ++k)
    if (const cParamInfo* entry = ParamEntry(k)) widest = std::max(widest, CountTextChars(entry->m_strName.c_str()));
  for (int k = 0; k < 9; ++k) {
    const cParamInfo* entry = ParamEntry(k);
    if (!entry || !entry->m_bShow) continue;
    std::string line;
    AppendPadded(line, entry->m_strName, widest);
    line += Number(" %*d", entry->m_nDigits, m_Param[k].m_nCurrent);
    // Parameters 0 and 1 show current and m_nValue; the others show the battle value with the
    // character's own value in brackets.
    if (k <= 1)
      line += Number(" / %*d", entry->m_nDigits, m_Param[k].m_nValue);
    else if (m_pChara)
      line += Number("  (%*d)", entry->m_nDigits, m_pChara->m_Param[k].m_nCurrent);
    lines.push_back(line);
  }
  Font& font = g_Fonts[2];
  font.DrawBox(target, x, y, kStatusW, kStatusH);
  int longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, CountTextChars(line.c_str()));
  int tx = x, ty = y;
  // 20 characters of 16 pixels would exceed the 316-pixel window, so such text starts at the
  // corner. Otherwise the block is centred: 15 characters and 7 lines give offsets of 38 and 24.
  if (longest < 20) {
    tx = x + (kStatusW - longest * 16) / 2;
    ty = y + std::max(0, (kStatusH - static_cast<int>(lines.size()) * 16) / 2);
  }
  for (const std::string& line : lines) {
    font.DrawText(target, tx, ty, line.c_str());
    ty += 16;
  }
}

void cBattleChara::DrawSkillWindow(DD_SURFACE* target, int x, int y, int list, int top, int rows,
                                   int quick) const {
  rows = std::max(rows, 0);
  Font& font = g_Fonts[2];
  DrawListFrame(target, x, y, kSkillWindowW, rows);
  font.DrawTextF(target, x, y, "SP %d / %d", m_Param[1].m_nCurrent, m_Param[1].m_nValue);
  // Checked after the frame and the SP line, so an invalid list still shows an empty window.
  if (IndexOutOfRange(list, m_Slots.count())) return;
  const VECTOR_CLASS<cAcqSkill>& entries = m_Slots[static_cast<std::size_t>(list)];
  for (int i = 0; i < rows; ++i) {
    int at = top + i;
    if (IndexOutOfRange(at, entries.count())) break;
    const cAcqSkill& entry = entries[static_cast<std::size_t>(at)];
    // Being unable to use the entry now outranks the mode's own test, which greys by the kind of
    // command.
    int mode = !CanUse(entry, m_Param[1].m_nCurrent) ? kColourGrey
               : quick                                 ? kColourBattleQuick
                                                       : kColourBattleSkill;
    DrawAcqSkill(target, x + 16, y + 16 + 16 * i, entry, mode, 1);
  }
}

void DrawNextBattleSkillWindowEx(int x, int y, const cBattleChara& unit, int current, int use,
                                 int colourMode) {
  if (unit.m_nClass == 0) return;
  int next = NextPreviewList(current, use);
  if (next < 0 || IndexOutOfRange(next, unit.m_Slots.count())) return;
  int rows = std::min(unit.m_Slots[static_cast<std::size_t>(next)].count(), kPreviewRows);
  unit.DrawSkillWindow(&g_DD.sdBackBuffer, x, y, next, 0, rows, colourMode == kColourBattleQuick);
}
