/*
 * Binds the enemy page's own controls to the working record m_Edit, while the base class
 * DB_CHARA_PAGE runs the record list and the battle-AI entries. The constructor hands out
 * addresses of m_Edit's fields and of the page's text lists, so these objects must stay where they
 * are while the controls exist. UpdateDerived and AfterCommand each run the base's step first and
 * then add the page's own. The symbol viewer is redrawn after a command from its combo and changes
 * nothing in the record.
 */
#include "editor/database/DLG_DBENEMY.h"

#include "editor/database/chara_entry_texts.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/gdi/gdi.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSystem.h"

namespace {

constexpr CHARA_PAGE_IDS kEnemyIds{IDC_ENEMY_LIST,      IDC_ENEMY_NAME_FILE, IDC_ENEMY_TIMING,
                                   IDC_ENEMY_TIMING_SPIN, IDC_ENEMY_AI_LIST, IDC_ENEMY_AI_INSERT,
                                   IDC_ENEMY_AI_EDIT,   IDC_ENEMY_AI_DELETE, IDD_BATTLEAI,
                                   99};
constexpr int kSymbolSize = 16;

void AIRowText(std::string* out, int, cBattleAI* entry) { *out += BattleAIText(*entry); }

}  // namespace

DLG_DBENEMY::DLG_DBENEMY(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_CHARA_PAGE(resourceId, parent, registry, EnemyList(), kEnemyIds, &cEnemy::m_BattleAI, AIRowText) {
  m_EditVals.emplace_back(Number(IDC_ENEMY_EXP, &m_Edit.m_nFixedExp, 0, 9999, IDC_ENEMY_EXP_SPIN));
  m_EditVals.emplace_back(Number(IDC_ENEMY_GOLD, &m_Edit.m_nReward, 0, 999999, IDC_ENEMY_GOLD_SPIN));
  EDITSTR_PARAM explain;
  explain.nID = IDC_ENEMY_EXPLAIN;
  explain.lpValue = &m_Edit.m_strHelp;
  // Four lines of 38 make 152, and the 3 left over allow one for each gap between the lines: 155
  // in all.
  explain.nMaxLen = 4 * 38 + 3;
  explain.nMaxLineLen = 38;
  explain.nMaxLines = 4;
  explain.bCountChars = 1;
  m_EditStrs.emplace_back(explain);
  m_Checks.emplace_back(CHECK_PARAM<int>{IDC_ENEMY_FIXED_EXP, &m_Edit.m_bFixedExp});
  MakePartyValNameList(m_PartyValTexts, ProjectDatabase().m_PartyVals);
  MakeSymbolNumberList(m_SymbolTexts);
  m_KeptCombos.emplace_back(ChoiceParam(IDC_ENEMY_GOLD_VARIABLE, &m_Edit.m_nRewardVariable, &m_PartyValTexts, 1));
  m_Combos.emplace_back(ChoiceParam(IDC_ENEMY_SYMBOL, &m_nSymbol, &m_SymbolTexts, 0));
  // The training combo stays hidden and unbound: what no control shows is never rewritten.
  PICTURE_PARAM symbol;
  symbol.nID = IDC_ENEMY_SYMBOL_PICTURE;
  symbol.nWidth = symbol.nHeight = kSymbolSize;
  m_Pictures.emplace_back(symbol);
}

const int* DLG_DBENEMY::EnemyRates() const { return CurrentSystem().m_nEnemyCorrection; }

void DLG_DBENEMY::OnReloadChoices() {
  // The list is refilled in place, then given to the combo again so that its window shows the new
  // names.
  MakePartyValNameList(m_PartyValTexts, ProjectDatabase().m_PartyVals);
  if (auto* combo = FindCtrl(m_KeptCombos, IDC_ENEMY_GOLD_VARIABLE)) combo->SetItems(&m_PartyValTexts, nullptr);
}

void DLG_DBENEMY::UpdateDerived() {
  DB_CHARA_PAGE::UpdateDerived();
  EnableByCheck(IDC_ENEMY_FIXED_EXP, IDC_ENEMY_EXP, true);
}

void DLG_DBENEMY::AfterCommand() {
  DB_CHARA_PAGE::AfterCommand();
  OnPaint();
}

void DLG_DBENEMY::OnPaint() {
  if (!m_bInit || m_Pictures.empty() || !m_Pictures[0].GetBackDC()) return;
  HDC back = m_Pictures[0].GetBackDC();
  // Black goes down first, so a missing symbol sheet or a negative choice leaves an empty square
  // instead of the symbol drawn before.
  BitBlt(back, 0, 0, kSymbolSize, kSymbolSize, nullptr, 0, 0, BLACKNESS);
  const DIB_CLASS& sheet = EditorPicture(IMG_SYMBOL);
  // A sheet narrower than one symbol gives 0 here, and the test below then keeps the % and / from
  // dividing by zero. With a sheet 128 wide there are 8 per row, so symbol 10 is copied from x 32,
  // y 16.
  int perRow = sheet.m_nWidth / kSymbolSize;
  int n = 0;
  if (auto* combo = FindCtrl(m_Combos, IDC_ENEMY_SYMBOL)) n = combo->GetSelValue();
  if (sheet.m_hDC && perRow > 0 && n >= 0)
    BitBlt(back, 0, 0, kSymbolSize, kSymbolSize, sheet.m_hDC, (n % perRow) * kSymbolSize, (n / perRow) * kSymbolSize,
           SRCCOPY);
  m_Pictures[0].Present();
}
