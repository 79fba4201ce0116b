#pragma once
// What the kind dialogs of the stage-scene actions (message, picture, wait, map cursor, warp,
// enemy groups and copies, friend placement, start positions, map chips) decide without a
// window: the defaults of a new action, the value ranges, which controls are usable from the
// controls' current values, and the items of a combo whose stored value is outside its list.

#include "editor/event/event_page_rules.h"

#include <string>
#include <vector>

class DLG_CLASS;
class cEventAct;

// Cell coordinates stay inside the largest stage.
constexpr int kActionCellMax = 63;
// Enemy groups are numbered 1 to 100.
constexpr int kActionEnemyGroupMax = 100;

// Writes the defaults of a new action of its kind into its slots (kinds 1-9 and 12; other kinds
// are left as they are). The slots must already have the kind's count.
void ApplyStageActionDefaults(cEventAct& act);

// The current contents of the controls that switch others, as the dialogs read them.
struct MessageSwitches {
  bool erase = false;
  bool showWindow = false;
  bool hasId = false;
  bool showPicture = false;
  int anchor = 0;
  int duration = 0;
  int facePosition = 0;
};
struct PictureSwitches {
  bool erase = false;
  bool hasId = false;
  int anchor = 0;
  int duration = 0;
};

// Each list holds only the controls to switch; a control it leaves out keeps its state.
std::vector<ControlEnable> MessageEnables(const MessageSwitches& s);
std::vector<ControlEnable> PictureEnables(const PictureSwitches& s);
std::vector<ControlEnable> MapCursorEnables(int target);
std::vector<ControlEnable> PutFriendEnables(bool fromParty, bool atEvent);
std::vector<ControlEnable> MapChipEnables(int area, int scope);

// Enables or disables the dialog's registered controls by the rules.
void ApplyControlEnables(DLG_CLASS& dialog, const std::vector<ControlEnable>& enables);

// The items of a combo: item i carries base + i. A stored value that no item carries gets one
// more item "?" that carries it (values then lists what each item carries), so that the dialog
// shows it and OK keeps it unless the designer chooses another item.
struct ChoiceItems {
  std::vector<std::string> texts;
  std::vector<int> values;  // filled only when the stored value got its own item
};
ChoiceItems KeepStoredChoice(std::vector<std::string> texts, int base, int stored);
// The texts of a vocabulary list ended by "".
std::vector<std::string> VocabularyTexts(const char* const* names);
