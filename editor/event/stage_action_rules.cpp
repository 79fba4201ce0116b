/*
 * Holds the window-free rules behind the stage-scene dialogs. One part writes starting values into
 * a new action's slots; another turns control values into lists of controls to enable or disable,
 * which ApplyControlEnables then carries out on the dialog. The rest prepares combo texts and
 * keeps stored values that a list doesn't offer.
 */
#include "editor/event/stage_action_rules.h"

#include "editor/framework/DLG_CLASS.h"
#include "resources/event_stage_action_dialogs.h"
#include "shared/records/cEventAct.h"

#include <initializer_list>
#include <utility>

namespace {

struct SlotValue {
  int slot;
  int value;
};

void Set(cEventAct& act, std::initializer_list<SlotValue> values) {
  // Slots past the end are skipped, not created, so an action whose slots haven't been sized yet
  // gets no defaults.
  for (const SlotValue& v : values)
    if (v.slot < act.m_Params.count()) act.m_Params[static_cast<std::size_t>(v.slot)] = v.value;
}

void Switch(std::vector<ControlEnable>& out, std::initializer_list<WORD> ids, bool enabled) {
  for (WORD id : ids) out.push_back({id, enabled});
}

// Display-time kind 0, 1 or 2 switches the time edit and the follow and A-key boxes; any other
// value leaves the three as they are.
void DurationEnables(std::vector<ControlEnable>& out, int duration, WORD time, WORD follow, WORD aKey) {
  if (duration < 0 || duration > 2) return;
  // Kind 2 frees the time edit, kind 1 the follow and A-key boxes, and kind 0 disables all three.
  out.push_back({time, duration == 2});
  Switch(out, {follow, aKey}, duration == 1);
}

// The message and picture rules share these two numbers, and both anchor combos count from 0.
// Reordering either list of anchor names would therefore shift which choice frees the cell edits.
bool PlacedByCoordinates(int anchor) { return anchor == 9 || anchor == 10; }

}  // namespace

void ApplyStageActionDefaults(cEventAct& act) {
  switch (act.m_nKind) {
    case 1:
      // The slots are those bound by BindPlacement and BindPicture: for example, 8 is the time, 23
      // the alpha and 25 the zoom. Slots not named here keep their value.
      Set(act, {{0, 3}, {12, 1}, {10, 1}, {5, 1}, {6, 1}, {8, 30}, {17, 1}, {25, 100}, {23, 255}, {24, 1}});
      break;
    // The same kind of values sit in other slots for a picture: zoom in 14, alpha in 11, time in
    // 16.
    case 2: Set(act, {{0, 1}, {12, 1}, {13, 1}, {14, 100}, {11, 255}, {16, 30}}); break;
    case 3: Set(act, {{0, 10}}); break;
    case 4: Set(act, {{1, 1}}); break;
    case 5: Set(act, {{3, 1}}); break;
    case 6: Set(act, {{0, 1}, {1, 1}, {2, 0}}); break;
    case 7: Set(act, {{0, 1}, {1, 1}}); break;
    case 8: Set(act, {{0, 1}, {1, 1}, {2, 1}}); break;
    case 9: Set(act, {{0, 1}}); break;
    // Slot 4 starts at 1 because the position group combo counts from 1.
    case 12: Set(act, {{0, 0}, {2, 0}, {3, 0}, {4, 1}}); break;
    default: break;
  }
}

std::vector<ControlEnable> MessageEnables(const MessageSwitches& s) {
  std::vector<ControlEnable> out;
  // Erasing needs none of the display settings, so they are all switched off, whatever the other
  // switches say.
  if (s.erase) {
    Switch(out,
           {IDC_MSG_TEXT, IDC_MSG_AUTO_UPDATE, IDC_MSG_SHOW_WINDOW, IDC_MSG_WIDTH, IDC_MSG_ANCHOR, IDC_MSG_CHIP_X,
            IDC_MSG_CHIP_Y, IDC_MSG_DOT_X, IDC_MSG_DOT_Y, IDC_MSG_KEEP_INSIDE, IDC_MSG_FOLLOW, IDC_MSG_DURATION,
            IDC_MSG_TIME, IDC_MSG_AKEY, IDC_MSG_SHOW_PICTURE, IDC_MSG_PICTURE, IDC_MSG_FACE_POS, IDC_MSG_FACE_ZOOM,
            IDC_MSG_FACE_ALPHA, IDC_MSG_FACE_KEEP_INSIDE, IDC_MSG_FACE_X, IDC_MSG_FACE_Y, IDC_MSG_FACE_FLIP_X,
            IDC_MSG_FACE_FLIP_Y},
           false);
  } else {
    // These depend on nothing but the erase switch. They must be listed as enabled, because an
    // earlier erase tick disabled them and an omitted control keeps its state.
    Switch(out,
           {IDC_MSG_TEXT, IDC_MSG_AUTO_UPDATE, IDC_MSG_SHOW_WINDOW, IDC_MSG_ANCHOR, IDC_MSG_DOT_X, IDC_MSG_DOT_Y,
            IDC_MSG_KEEP_INSIDE, IDC_MSG_DURATION, IDC_MSG_SHOW_PICTURE},
           true);
    out.push_back({IDC_MSG_WIDTH, s.showWindow});
    Switch(out, {IDC_MSG_CHIP_X, IDC_MSG_CHIP_Y}, PlacedByCoordinates(s.anchor));
    DurationEnables(out, s.duration, IDC_MSG_TIME, IDC_MSG_FOLLOW, IDC_MSG_AKEY);
    Switch(out,
           {IDC_MSG_PICTURE, IDC_MSG_FACE_POS, IDC_MSG_FACE_ZOOM, IDC_MSG_FACE_ALPHA, IDC_MSG_FACE_FLIP_X,
            IDC_MSG_FACE_FLIP_Y, IDC_MSG_FACE_KEEP_INSIDE},
           s.showPicture);
    // The free offsets need both conditions: position 8 with the picture box unticked still leaves
    // them disabled.
    Switch(out, {IDC_MSG_FACE_X, IDC_MSG_FACE_Y}, s.showPicture && s.facePosition == 8);
  }
  // Stands outside both branches, so the id stays editable while erasing, as long as its box is
  // ticked.
  out.push_back({IDC_MSG_ID, s.hasId});
  return out;
}

std::vector<ControlEnable> PictureEnables(const PictureSwitches& s) {
  std::vector<ControlEnable> out;
  if (s.erase) {
    Switch(out,
           {IDC_PIC_PICTURE, IDC_PIC_ANCHOR, IDC_PIC_CHIP_X, IDC_PIC_CHIP_Y, IDC_PIC_DOT_X, IDC_PIC_DOT_Y,
            IDC_PIC_FLIP_X, IDC_PIC_FLIP_Y, IDC_PIC_KEEP_INSIDE, IDC_PIC_FOLLOW, IDC_PIC_ZOOM, IDC_PIC_ALPHA,
            IDC_PIC_DURATION, IDC_PIC_TIME, IDC_PIC_AKEY},
           false);
  } else {
    Switch(out,
           {IDC_PIC_PICTURE, IDC_PIC_ANCHOR, IDC_PIC_DOT_X, IDC_PIC_DOT_Y, IDC_PIC_FLIP_X, IDC_PIC_FLIP_Y,
            IDC_PIC_KEEP_INSIDE, IDC_PIC_ZOOM, IDC_PIC_ALPHA, IDC_PIC_DURATION},
           true);
    Switch(out, {IDC_PIC_CHIP_X, IDC_PIC_CHIP_Y}, PlacedByCoordinates(s.anchor));
    DurationEnables(out, s.duration, IDC_PIC_TIME, IDC_PIC_FOLLOW, IDC_PIC_AKEY);
  }
  out.push_back({IDC_PIC_ID, s.hasId});
  return out;
}

std::vector<ControlEnable> MapCursorEnables(int target) {
  // Target 2 frees the group, target 3 the two coordinates, and any other target disables all
  // three.
  std::vector<ControlEnable> out{{IDC_MOVE_GROUP, target == 2}};
  Switch(out, {IDC_MOVE_X, IDC_MOVE_Y}, target == 3);
  return out;
}

std::vector<ControlEnable> PutFriendEnables(bool fromParty, bool atEvent) {
  std::vector<ControlEnable> out{{IDC_PUTF_JOIN_AFTER, !fromParty}};
  Switch(out, {IDC_PUTF_X, IDC_PUTF_Y}, !atEvent);
  return out;
}

std::vector<ControlEnable> MapChipEnables(int area, int scope) {
  std::vector<ControlEnable> out{{IDC_CHIP_GROUP, area == 6}};
  // A scope other than 0 or 1 adds no rule for the source chip combo, which then stays as it is.
  if (scope == 0 || scope == 1) out.push_back({IDC_CHIP_FROM, scope == 1});
  return out;
}

void ApplyControlEnables(DLG_CLASS& dialog, const std::vector<ControlEnable>& enables) {
  // Rules are applied in list order, so a later rule for the same id wins. An id without a
  // registered control has no effect.
  for (const ControlEnable& rule : enables)
    for (CTRL_CLASS* ctrl : dialog.m_Ctrls)
      if (ctrl->m_nID == rule.id) ctrl->Enable(rule.enabled ? TRUE : FALSE);
}

ChoiceItems KeepStoredChoice(std::vector<std::string> texts, int base, int stored) {
  ChoiceItems items;
  // The count is taken before the texts are moved away.
  const int count = static_cast<int>(texts.size());
  items.texts = std::move(texts);
  // With 3 texts and base 1, a stored 2 is on the list and values stays empty. A stored 7 gives
  // the values 1, 2, 3, 7 and a fourth text "?".
  if (stored >= base && stored - base < count) return items;
  for (int i = 0; i < count; ++i) items.values.push_back(base + i);
  items.values.push_back(stored);
  items.texts.push_back("?");
  return items;
}

std::vector<std::string> VocabularyTexts(const char* const* names) {
  std::vector<std::string> texts;
  // The pointer is tested before its first character, so a null entry ends the list as well as an
  // empty text.
  for (const char* const* name = names; *name && **name; ++name) texts.push_back(*name);
  return texts;
}
