#pragma once
// Binding the controls of a kind dialog to the slots of the action it edits, combos that keep a
// stored value outside their items (see KeepStoredChoice), and the steps every stage-action
// dialog starts and ends its set-up with.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/stage_action_rules.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/worldmap/dialog_params.h"
#include "resources/event_stage_action_dialogs.h"

#include <deque>
#include <string>
#include <vector>

class cEventAct;

// Integer slot `i` of the action (the base dialog has already sized the slots for the kind).
int* ActionSlot(cEventAct* act, int i);

// What every stage-action dialog's constructor does first: its templates, its class's
// procedure and, for a new action, the kind's defaults. False when no action is being edited
// (the dialog then binds nothing).
template <class T>
bool StartStageActionDialog(T& dialog) {
  RegisterEventStageActionDialogs();
  dialog.template BindClass<T>();
  if (!dialog.m_lpAct) return false;
  if (dialog.IsNewAction()) ApplyStageActionDefaults(*dialog.m_lpAct);
  return true;
}

// The end of a kind dialog's OnInitDialog, once its controls are registered: show the values,
// apply the enabling rules, become ready.
void FinishKindDialogInit(DLG_EACT_BASE& dialog);

// The combos of one dialog with the items each one shows; the items stay where they are while
// the dialog lives, since the combos point to them.
struct KindCombos {
  KindCombos() = default;
  KindCombos(const KindCombos&) = delete;
  KindCombos& operator=(const KindCombos&) = delete;

  std::vector<CTRL_COMBO_CLASS<int>> combos;
  std::deque<ChoiceItems> items;  // items[i] belongs to combos[i]

  // Binds combo `id` to *value: item i carries base + i; with `keep`, a value no item carries
  // gets an item of its own.
  void Add(WORD id, int* value, std::vector<std::string> texts, int base, bool keep = true);
  // New texts for combo `id`, keeping its selection where an item still carries it.
  void Refill(WORD id, std::vector<std::string> texts);
  // The value the combo shows now (its stored value before the dialog has a window).
  int Current(WORD id) const;
};

// The current state of check box `id` among `checks`.
bool IsTicked(const std::vector<CTRL_CHECK_CLASS<int>>& checks, WORD id);
