/*
 * Edits the skills of the group held in the group page's edit record. The base works on a copy of
 * that list; StoreToDatabase writes it back and then has the group list store its own record, so a
 * change passes through two working copies. Controls are bound to m_Edit by address, while the
 * previews and enabling rules read the windows and so follow a choice not stored yet. The effect
 * preview combines a recoloured strip, redrawn when UpdateEffectGraphic finds a change, with a
 * sequencer that names the cell to show and moves on in OnIdle.
 */
#include "editor/database/DLG_DBSKILL.h"

#include "editor/database/CSV_COLUMN.h"
#include "editor/database/DLG_DBSKILLLIST.h"
#include "editor/database/anim_preview.h"
#include "editor/database/entry_dialogs.h"
#include "editor/database/skill_csv_commands.h"
#include "editor/database/skill_group_rules.h"
#include "editor/database/skill_sheet_rules.h"
#include "editor/database/symbol_preview.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/framework/combo_previews.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/file_services.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/cell_drawing.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_types.h"
#include "resources/skill_sheet_dialog.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"
#include "shared/window/WND_MANAGER.h"

// The row text function receives no page, so it finds the group's categories through this pointer.
DLG_DBSKILL* DLG_DBSKILL::s_pOpen = nullptr;

namespace {

constexpr int kEffectCellSize = 64;

// "category-name": the category's name within the group being edited, empty when it has none.
void SkillRowText(std::string* out, int, cSkill* skill) {
  // Without an open page, or with a category number outside the group's list, the row keeps its
  // dash: skill "Ember" reads "Fire-Ember" in category "Fire" and "-Ember" otherwise.
  if (const DLG_DBSKILL* page = DLG_DBSKILL::s_pOpen) {
    const VECTOR_CLASS<cCateg>& categories = page->m_pGroupPage->m_Edit.m_Categories;
    if (skill->m_nCategory >= 0 && skill->m_nCategory < categories.count())
      *out += categories[skill->m_nCategory].m_strName;
  }
  *out += "-" + skill->m_strName;
}

// Records `start` to the end, numbered in `width` places, behind an optional first text.
template <class T>
void NumberedNames(std::vector<std::string>& out, const VECTOR_CLASS<T>& records, const char* first, int start,
                   int width) {
  out.clear();
  if (first) out.push_back(first);
  for (int i = first ? start + 1 : start; i < records.count(); ++i)
    out.push_back(NameListLine(i, width, records[i].m_strName, true));
}

}  // namespace

// The list handed to the base belongs to the group page's edit record and not to the project
// directly, so the group page must be there before this page and stay as long as it is used.
DLG_DBSKILL::DLG_DBSKILL(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry, DLG_DBSKILLLIST* groupPage)
    : DB_RECORD_PAGE(resourceId, parent, registry, groupPage->m_Edit.m_Skills, IDC_SK_LIST, 1, SkillRowText),
      m_pGroupPage(groupPage),
      m_EffectTint(IDC_SK_HUE, IDC_SK_SATURATION, IDC_SK_BRIGHTNESS) {
  // Set before the lists are built, so that row texts made from here on find the page.
  s_pOpen = this;
  BuildChoiceLists();
  FillNumbers();
  FillChecks();
  FillCombos();
}

DLG_DBSKILL::~DLG_DBSKILL() {
  // A page made later may already have put itself here; its pointer must survive the end of this
  // one.
  if (s_pOpen == this) s_pOpen = nullptr;
}

void DLG_DBSKILL::BuildChoiceLists() {
  MakeCategNameList(m_CategTexts, m_pGroupPage->m_Edit.m_Categories, false);
  NumberedNames(m_ClassTexts, ClassList(), "全クラス習得可", 0, 3);
  NumberedNames(m_CompatiTexts, ProjectDatabase().m_CompatiTypes, "なし", 0, 3);
  NumberedNames(m_ElemTexts, CurrentSystem().m_Elem, "なし", 0, 2);
  // The two animation lists have no line for "none" and start at record 1, unlike the lists around
  // them, which is why FillCombos binds them with 1 instead of 0.
  NumberedNames(m_CharaAnimTexts, ProjectDatabase().m_CharaAnims, nullptr, 1, 3);
  NumberedNames(m_EffectAnimTexts, ProjectDatabase().m_EffectAnims, nullptr, 1, 3);
  NumberedNames(m_SoundTexts, ProjectDatabase().m_Sounds, "なし", 0, 3);
  MakeSymbolNumberList(m_SymbolTexts);
}

void DLG_DBSKILL::FillNumbers() {
  // The controls keep addresses inside m_Edit. Another record is therefore shown by assigning to
  // m_Edit, which leaves these addresses valid.
  cSkill& s = m_Edit;
  // Each row gives the control, the field, the lowest and highest value, the up-down control and
  // its step.
  const EDITVAL_PARAM<int> numbers[] = {
      {IDC_SK_PRICE, &s.m_nPrice, 0, 999999, IDC_SK_PRICE_SPIN, 1},
      {IDC_SK_STOCK, &s.m_nMaxStock, 1, 99, IDC_SK_STOCK_SPIN, 1},
      {IDC_SK_SP, &s.m_nSPCost, 0, 999, IDC_SK_SP_SPIN, 1},
      {IDC_SK_USES, &s.m_nUseLimit, 0, 99, IDC_SK_USES_SPIN, 1},
      {IDC_SK_SENSE, &s.m_nNeedSense, 0, 99, IDC_SK_SENSE_SPIN, 1},
      {IDC_SK_RATE, &s.m_nLearnRate, 0, 100, IDC_SK_RATE_SPIN, 1},
      {IDC_SK_LV_MIN, &s.m_nLearnLvMin, 0, 100, IDC_SK_LV_MIN_SPIN, 1},
      {IDC_SK_LV_MAX, &s.m_nLearnLvMax, 0, 100, IDC_SK_LV_MAX_SPIN, 1},
      {IDC_SK_RANK_MIN, &s.m_nRankMin, 0, 999, IDC_SK_RANK_MIN_SPIN, 1},
      {IDC_SK_RANK_MAX, &s.m_nRankMax, 0, 999, IDC_SK_RANK_MAX_SPIN, 1},
      {IDC_SK_RARITY, &s.m_nRarity, 0, 100, IDC_SK_RARITY_SPIN, 1},
      {IDC_SK_ELEM_VALUE, &s.m_nAttributeValue, -999, 999, IDC_SK_ELEM_VALUE_SPIN, 1},
      {IDC_SK_HIT, &s.m_nHitRate, 0, 999, IDC_SK_HIT_SPIN, 1},
      {IDC_SK_EFFECT_VALUE, &s.m_nEffectValue, -999999, 999999, IDC_SK_EFFECT_VALUE_SPIN, 1},
      {IDC_SK_DAMAGE, &s.m_nDamageRate, 0, 999, IDC_SK_DAMAGE_SPIN, 1},
      {IDC_SK_CRITICAL, &s.m_nCriticalRate, 0, 999, IDC_SK_CRITICAL_SPIN, 1},
      {IDC_SK_SPECIAL_VALUE, &s.m_nSpecialValue, 0, 999999, IDC_SK_SPECIAL_VALUE_SPIN, 1},
      {IDC_SK_EFFECT, &s.m_nEffect, 1, 127, IDC_SK_EFFECT_SPIN, 1},
      {IDC_SK_SCALE, &s.m_nScale, 1, 900, IDC_SK_SCALE_SPIN, 1}};
  for (const EDITVAL_PARAM<int>& param : numbers) m_EditVals.emplace_back(param);
  // The two sets of nine sub-effects run in step: index i picks the edit, the up-down and the
  // array element alike, so the id tables must keep the order of the record's arrays.
  for (int i = 0; i < 9; ++i) {
    m_EditVals.emplace_back(
        EDITVAL_PARAM<int>{kSkillSubAIds[i], &s.m_nSubEffectA[i], -999999, 999999, kSkillSubASpinIds[i], 1});
    m_EditVals.emplace_back(
        EDITVAL_PARAM<int>{kSkillSubBIds[i], &s.m_nSubEffectB[i], -999999, 999999, kSkillSubBSpinIds[i], 1});
  }
  // These fields are doubles and need a control type of their own. The steps are fractions, 0.1
  // for the two sense factors and 0.01 for the sort number, which ends at 999.99.
  m_Reals = {CTRL_EDITVAL_CLASS<double>({IDC_SK_RATE_SENSE, &s.m_dLearnRateSense, 0, 100, IDC_SK_RATE_SENSE_SPIN, 0.1}),
             CTRL_EDITVAL_CLASS<double>({IDC_SK_LV_SENSE, &s.m_dLearnLvSense, 0, 100, IDC_SK_LV_SENSE_SPIN, 0.1}),
             CTRL_EDITVAL_CLASS<double>({IDC_SK_SORT_NO, &s.m_dSortNumber, 0, 999.99, IDC_SK_SORT_NO_SPIN, 0.01})};
  m_Bytes.emplace_back(EDITVAL_PARAM<unsigned char>{IDC_SK_ALPHA, &s.m_nAlpha, 0, 255, IDC_SK_ALPHA_SPIN, 1});
  m_EditStrs.emplace_back(LineParam(IDC_SK_NAME, &s.m_strName, 8));
  m_EditStrs.emplace_back(LineParam(IDC_SK_HELP, &s.m_strHelp, 38));
  // The hue runs round a circle of 0 to 359, while saturation and brightness shift either way from
  // 0. m_EffectTint was given the same three control numbers and reads the trackbars itself.
  m_Sliders = {CTRL_SLIDER_CLASS<short>({IDC_SK_HUE, &s.m_nHue, 0, 359, 30, 1, IDC_SK_HUE_VALUE}),
               CTRL_SLIDER_CLASS<short>({IDC_SK_SATURATION, &s.m_nSaturation, -255, 255, 30, 1, IDC_SK_SATURATION_VALUE}),
               CTRL_SLIDER_CLASS<short>({IDC_SK_BRIGHTNESS, &s.m_nBrightness, -255, 255, 30, 1, IDC_SK_BRIGHTNESS_VALUE})};
}

void DLG_DBSKILL::FillChecks() {
  cSkill& s = m_Edit;
  const std::pair<WORD, int*> checks[] = {
      {IDC_SK_UNUSED, &s.m_bUnused},          {IDC_SK_VANISH, &s.m_bVanishFromStock},
      {IDC_SK_UNLIMITED, &s.m_bUnlimitedUses}, {IDC_SK_NO_FORGET, &s.m_bNoForget},
      {IDC_SK_SORT, &s.m_bSortNumber},        {IDC_SK_MAP_SKILL, &s.m_bMapSkill},
      {IDC_SK_MAP_STOCK, &s.m_bMapStock},      {IDC_SK_BATTLE_SKILL, &s.m_bBattleSkill},
      {IDC_SK_BATTLE_QUICK, &s.m_bBattleQuick}, {IDC_SK_BATTLE_STOCK, &s.m_bBattleStock},
      {IDC_SK_FOLLOW_COMPATI, &s.m_bFollowWeaponCompati}, {IDC_SK_FOLLOW_ELEM, &s.m_bFollowWeaponAttribute},
      {IDC_SK_FOLLOW_HIT, &s.m_bFollowWeaponHit}, {IDC_SK_ADD_CRITICAL, &s.m_bAddWeaponCritical},
      {IDC_SK_IGNORE_STATS, &s.m_bIgnoreAbility}, {IDC_SK_SUB_A_PERCENT, &s.m_bSubEffectAPercent},
      {IDC_SK_SUB_B_PERCENT, &s.m_bSubEffectBPercent}, {IDC_SK_FOLLOW_EFFECT, &s.m_bFollowWeaponEffect}};
  for (const auto& check : checks) m_Checks.emplace_back(CHECK_PARAM<int>{check.first, check.second});
}

void DLG_DBSKILL::FillCombos() {
  cSkill& s = m_Edit;
  m_Combos = {CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_SYMBOL, &m_nSymbolView, &m_SymbolTexts, 0)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_RESOURCE, &s.m_nResourceType, SkillCostNames)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_CATEGORY, &s.m_nCategory, &m_CategTexts, 0)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_CLASS, &s.m_nLearnClass, &m_ClassTexts, 0)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_KIND, &s.m_nKind, SkillKindNames)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_TARGET, &s.m_nTarget, SkillTargetNames)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_COMPATI, &s.m_nCompatiType, &m_CompatiTexts, 0)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_ELEM, &s.m_nAttribute, &m_ElemTexts, 0)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_SPECIAL, &s.m_nSpecialEffect, SkillNoneChoice)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_EFFECT_ANIM, &s.m_nEffectAnim, &m_EffectAnimTexts, 1)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_CHARA_ANIM, &s.m_nCharaAnim, &m_CharaAnimTexts, 1)),
              CTRL_COMBO_CLASS<int>(ChoiceParam(IDC_SK_SOUND, &s.m_nSound, &m_SoundTexts, 0))};
  // The symbol picture must be added first, because DrawSymbol takes m_Pictures[0]; the effect
  // picture is looked up by its number.
  PICTURE_PARAM symbol;
  symbol.nID = IDC_SK_SYMBOL_PICTURE;
  symbol.nWidth = symbol.nHeight = 16;
  m_Pictures.emplace_back(symbol);
  PICTURE_PARAM effect;
  effect.nID = IDC_SK_EFFECT_PREVIEW;
  effect.nWidth = effect.nHeight = kEffectCellSize;
  m_Pictures.emplace_back(effect);
  m_Buttons.emplace_back(IDC_SK_EFFECT_LIST);
}

void DLG_DBSKILL::AttachOwnLists() {
  // The base does not know these two vectors, since they are the page's own types of edit, so the
  // page adds them to the common controls itself.
  AddCtrls(m_Reals);
  AddCtrls(m_Bytes);
}

bool DLG_DBSKILL::IsOn(WORD id) const {
  return SendMessageA(GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DLG_DBSKILL::UpdateEnables() {
  // The rules read the windows, so there is nothing to decide until the page has one.
  if (!m_hWnd) return;
  SkillControlState state;
  state.kind = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SK_KIND), CB_GETCURSEL, 0, 0));
  // A combo with no selection answers -1, which is treated as the first kind.
  if (state.kind < 0) state.kind = 0;
  state.resourceType = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SK_RESOURCE), CB_GETCURSEL, 0, 0));
  state.unlimited = IsOn(IDC_SK_UNLIMITED);
  state.sortNumber = IsOn(IDC_SK_SORT);
  state.followCompati = IsOn(IDC_SK_FOLLOW_COMPATI);
  state.followElem = IsOn(IDC_SK_FOLLOW_ELEM);
  state.followHit = IsOn(IDC_SK_FOLLOW_HIT);
  state.followEffect = IsOn(IDC_SK_FOLLOW_EFFECT);
  // The rules work on one snapshot of the controls, taken before any box is cleared, so the order
  // of the steps below does not influence the decision.
  SkillEnables enables = DecideSkillEnables(state);
  // The boxes and the target are changed in the windows here, not in m_Edit.
  for (WORD id : enables.cleared) SendMessageA(GetDlgItem(m_hWnd, id), BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageA(GetDlgItem(m_hWnd, IDC_SK_TARGET), CB_SETCURSEL, static_cast<WPARAM>(enables.target), 0);
  for (const auto& [id, on] : enables.enabled) {
    CTRL_CLASS* bound = nullptr;
    // A control bound to a field is switched through its object; one without an object is switched
    // by its window.
    for (CTRL_CLASS* ctrl : m_Ctrls)
      if (ctrl->m_nID == id) bound = ctrl;
    if (bound)
      bound->Enable(on);  // an edit's up-down follows it
    else
      EnableWindow(GetDlgItem(m_hWnd, id), on);
  }
  UpdateEffectGraphic();
}

void DLG_DBSKILL::DrawSymbol() {
  if (!m_bInit || m_Pictures.empty()) return;
  // Reads the combo itself, so the picture does not depend on m_nSymbolView having been updated.
  int chosen = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SK_SYMBOL), CB_GETCURSEL, 0, 0));
  DrawSymbolCell(m_Pictures[0], chosen, 16);
}

void DLG_DBSKILL::LoadEffectPreview() {
  const VECTOR_CLASS<cEffectAnimPat>& animations = ProjectDatabase().m_EffectAnims;
  const int chosen = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_SK_EFFECT_ANIM), CB_GETCURSEL, 0, 0));
  const int index = PreviewEffectAnimIndex(chosen + 1, animations.count());
  if (index < 0)
    PreviewSequencer().SetPatterns(ANIM_SEQUENCER::PatternList());
  else
    SetPreviewEffect(animations[index]);
}

void DLG_DBSKILL::UpdateEffectGraphic() {
  CTRL_EDITVAL_CLASS<int>* graphic = FindCtrl(m_EditVals, IDC_SK_EFFECT);
  if (!graphic || !m_hWnd) return;
  // Take compares nothing for the caller to see; it answers whether a redraw is due and keeps the
  // values for it. The strip is then drawn from those kept values, and a false answer leaves it as
  // it stands, so this may be called after any command.
  if (!m_EffectTint.Take(m_hWnd, graphic->ReadValue())) return;
  DrawRecoloredEffect(&EditorPicture(IMG_EFFECT_STRIP), m_EffectTint.Graphic(), m_EffectTint.Hue(),
                      m_EffectTint.Saturation(), m_EffectTint.Brightness());
}

void DLG_DBSKILL::DrawEffectPreview(int advance) {
  CTRL_PICTURE_CLASS* picture = FindCtrl(m_Pictures, IDC_SK_EFFECT_PREVIEW);
  if (!picture || !picture->GetBackDC()) return;
  // The back picture is made on the first drawing and reused after that; if it cannot be made, the
  // preview is left out.
  if (!m_EffectBack.m_hDC && !m_EffectBack.Create(kEffectCellSize, kEffectCellSize, 24, 0)) return;
  m_EffectBack.Clear(RGB(0, 0, 0));
  // Tick moves the animation on and GetCell just reads it. Drawings caused by a command pass 0, so
  // that clicking and typing do not speed the animation up.
  const int cell = advance ? PreviewSequencer().Tick() : PreviewSequencer().GetCell();
  const DIB_CLASS& strip = EditorPicture(IMG_EFFECT_STRIP);
  CellClip clip;
  // Cells lie side by side in one row: a strip 640 wide has cells 0 to 9, and cell 3 starts at x
  // 192. Any other number, or a cell that ClipCell rejects, leaves the black square.
  if (cell >= 0 && cell < strip.m_nWidth / kEffectCellSize &&
      ClipCell(strip.m_nWidth, strip.m_nHeight, cell * kEffectCellSize, 0, kEffectCellSize, &clip))
    m_EffectBack.Blt(0, 0, clip.width, clip.height, &strip, clip.x, clip.y, 1);
  BitBlt(picture->GetBackDC(), 0, 0, kEffectCellSize, kEffectCellSize, m_EffectBack.m_hDC, 0, 0, SRCCOPY);
  picture->Present();
}

void DLG_DBSKILL::DrawPreviews(int advance) {
  // Idle ticks and commands can come while the page has no finished window, so both previews are
  // guarded here in one place.
  if (!m_bInit || !m_hWnd || !IsWindow(m_hWnd)) return;
  DrawSymbol();
  DrawEffectPreview(advance);
}

void DLG_DBSKILL::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base must run first, because the steps below read the combo, edit and trackbars. The
  // animation and the recoloured strip then have to be ready before the first drawing.
  DB_RECORD_PAGE::OnInitDialog(wParam, lParam);
  LoadEffectPreview();
  UpdateEffectGraphic();
  DrawPreviews(0);
}

void DLG_DBSKILL::OnIdle() {
  // The one place that advances the animation; it stands still while the list has no current
  // record.
  if (m_bInit && m_List.GetDataPos() >= 0) DrawPreviews(1);
}

void DLG_DBSKILL::AfterCommand() {
  if (!m_bInit) return;
  // Reloaded after each command, so a new animation choice, or another skill shown in the form,
  // reaches the preview without a case of its own.
  LoadEffectPreview();
  DrawPreviews(0);
}

void DLG_DBSKILL::OnSetActive() {
  int index = m_List.m_hWnd ? m_List.GetDataPos() : -1;
  // The list starts at record 1, so a missing window, record 0 and a position past the end all
  // fall back to 1. With 4 records, position 4 becomes 1. If record 0 is the only one, m_Edit is
  // left alone.
  if (index < 1 || index >= m_Work.count()) index = 1;
  if (index < m_Work.count()) m_Edit = m_Work[index];
}

void DLG_DBSKILL::RenumberOwnIndex() {
  // As on the terrain page, the number follows the position, also for skills that were moved or
  // inserted.
  for (int i = 0; i < m_Work.count(); ++i) m_Work[i].m_nIndex = i;
}

void DLG_DBSKILL::StoreToDatabase() {
  DB_RECORD_PAGE::StoreToDatabase();
  // The skills are part of the group's edit record. Without this second store they would stay in
  // that record and not reach the group page's list. A page that was never shown has changed
  // nothing and skips it.
  if (m_hWnd && IsWindow(m_hWnd)) m_pGroupPage->m_List.StoreEdit();
}

bool DLG_DBSKILL::ExportCsv() {
  SkillCsvHost host;
  host.hOwner = m_hWnd;
  // Lets the command bring the pending edits into the group page's working list, which is what it
  // is given to export.
  host.commit = [this] { StoreToDatabase(); };
  host.showFile = [this](const std::string& file) { ShowInExplorer(file.c_str(), m_hWnd); };
  SaveSkillCsvCommand(host, m_pGroupPage->m_Work, m_pGroupPage->m_List.GetDataPos(), SkillCsvColumns());
  return false;
}

bool DLG_DBSKILL::ImportCsv() {
  SkillCsvHost host;
  host.hOwner = m_hWnd;
  host.commit = [this] { StoreToDatabase(); };
  // The skill selected before stays selected and the form shows its imported values (on the
  // end row, the first skill): a form left on the old values would put them back on OK.
  host.refresh = [this] {
    // The row is read before the list is refilled. The end row lies just past the skills shown, so
    // with 5 shown, row 5 becomes 0, as does having no selection.
    int row = m_List.GetCurSel();
    if (row < 0 || row >= m_List.Shown()) row = 0;
    m_List.FillList();
    m_List.SelectSingle(row, 1);
    // The list was selected just above and is left out; the other controls are refreshed from the
    // record now current.
    RefreshCtrlsExcept(0, &m_List);
  };
  host.showFile = [this](const std::string& file) { ShowInExplorer(file.c_str(), m_hWnd); };
  // The import also receives this page's own working copy, m_Work, besides the group's list, so
  // that both can take the new skills.
  return LoadSkillCsvCommand(host, m_pGroupPage->m_Work, m_pGroupPage->m_List.GetDataPos(), m_Work,
                             SkillCsvColumns());
}

bool DLG_DBSKILL::OnPageCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_SK_SYMBOL:
      if (code == CBN_SELCHANGE) DrawSymbol();
      break;
    case IDC_SK_SOUND:
      if (code == CBN_SELCHANGE) PlaySoundOfCombo(m_Combos, IDC_SK_SOUND);
      break;
    case IDC_SK_EFFECT_LIST:
      if (code == BN_CLICKED) {
        // A local copy goes to the picker, so cancelling changes nothing. The pick is shown in the
        // edit first, because UpdateEffectGraphic reads the number from there.
        int graphic = m_Edit.m_nEffect;
        if (SelectEffectGraphic(&graphic, this, FindCtrl(m_Buttons, IDC_SK_EFFECT_LIST)))
          if (auto* edit = FindCtrl(m_EditVals, IDC_SK_EFFECT)) edit->ShowValue(graphic, TRUE);
        UpdateEffectGraphic();
      }
      break;
    case IDC_SK_EFFECT:
      // The edit also sends notices while the form is first being filled, when the previews are
      // not ready yet.
      if (m_bInit) {
        UpdateEffectGraphic();
        DrawEffectPreview(0);
      }
      break;
    // A click hands on the command's own answer, while other notices of the button count as
    // ordinary ones.
    case IDC_SK_CSV_SAVE: return code == BN_CLICKED ? ExportCsv() : true;
    case IDC_SK_CSV_LOAD: return code == BN_CLICKED ? ImportCsv() : true;
    default: break;
  }
  return true;
}

LRESULT DLG_DBSKILL::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Apply is handled here and does not reach the base's DialogProc. The common message handling
    // runs first and the store follows, so the store finds whatever that handling has done to the
    // edit record.
    if (header && header->code == PSN_APPLY) {
      OnMessage(window, message, wParam, lParam);
      StoreToDatabase();
      return TRUE;
    }
  }
  LRESULT result = DB_RECORD_PAGE::DialogProc(window, message, wParam, lParam);
  // Comes after the base has dealt with the window's end; the manager's windows are then enabled
  // again.
  if (message == WM_DESTROY && m_pManager) m_pManager->EnableAll(true);
  return result;
}
