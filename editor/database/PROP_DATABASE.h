#pragma once
// The database sheet: one modeless property sheet of 25 pages over the project's database
// lists and system settings. Each page edits a working copy; OK or Apply runs the save-all,
// which stores every page into the project and writes all database files; Cancel and the close
// box write nothing. The sheet owns its pages; its opener keeps the sheet in one pointer, which
// the window registry clears when it deletes a closed sheet.

#include "editor/framework/PROP_CLASS.h"
#include "resources/database_dialogs.h"

#include <functional>

class DLG_DBPAGE;
class PROP_DBSKILL;

// Page indexes of the skill-group page and the two animation pages.
constexpr int kSkillGroupPage = 3;
constexpr int kCharaAnimPage = 7;
constexpr int kEffectAnimPage = 8;

class PROP_DATABASE : public PROP_CLASS {
 public:
  // Registers the sheet with `registry` together with `owner`, the opener's pointer to it.
  PROP_DATABASE(int mode, DLG_CLASS* parent, WND_MANAGER* registry, PROP_DATABASE** owner);
  ~PROP_DATABASE() override;

  // Makes the 25 pages and shows the sheet on the class page; false when a page or the sheet
  // could not be made (reported).
  bool Build();
  // Stores every page (twice, system pages first), flags every page for reload and writes the
  // database files through the safe save. A file that could not be written is named in an error
  // box; the answer is then false.
  bool SaveAll();
  // Whether a page was edited since the sheet opened or was last saved (its Apply is enabled).
  bool HasUnsavedChanges() const;
  // The quit's question about unsaved edits: yes saves (a failed save cancels the quit), no
  // drops them; false when the quit is cancelled.
  bool ConfirmQuit();
  // With unsaved edits: the database as the sheet holds it written as recovery copies
  // (recovery_copies.h), the project's lists left as they were; 1 when written, 0 without unsaved
  // edits, -1 when a copy could not be written.
  int WriteRecoveryCopies();
  // One idle pass: the active page repaints its preview (an animation page advances it), then
  // the skill editor sheet, while it is open, draws its previews.
  void OnIdleTick(int advance);
  // Whether the current page or the open skill editor sheet plays an animation, so the idle
  // pass runs 20 times a second.
  bool WantsFrames() const;
  // Run once when the class page's window goes, that is when the sheet ends.
  void EndDatabaseEdit();
  // Page `page` chosen as a click on its tab chooses it, with record `record` of its list chosen
  // there (-1: the page only).
  void ShowPage(int page, int record);
  // The skill-group page on group `group`, and the skill editor sheet of that group opened on
  // skill `skill`, as its button opens it.
  void ShowSkill(int group, int skill);

  DLG_DBPAGE* m_pPages[kDatabasePageCount] = {};
  std::function<void()> m_OnEnd;

 private:
  // Every page into the project's lists (twice, system pages first).
  void StorePages();
  // The skill editor sheet that the skill-group page holds open, or null.
  PROP_DBSKILL* SkillSheet() const;

  bool m_bEnded = false;
};

// The frame's database command: deletes a sheet still held in *holder, hides and disables
// every registered window, then builds a new sheet into *holder. `onEnd` runs when the sheet
// ends; without one, the registered windows are shown and enabled again. Answers the sheet, or
// null when it could not be made (the windows are then restored).
PROP_DATABASE* OpenDatabaseSheet(DLG_CLASS* mainDialog, WND_MANAGER* registry, PROP_DATABASE** holder,
                                 std::function<void()> onEnd = {});

// Installs the frame's database command (and the sheet's idle tick) over the main dialog that
// `mainDialog` answers; the sheet it opens is kept here until it ends.
void InstallDatabaseCommand(std::function<DLG_CLASS*()> mainDialog);
