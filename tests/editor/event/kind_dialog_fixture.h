#pragma once
// Runs the real kind dialogs through the action chooser, offscreen and modal, over a small
// project database set up in memory: three sound effects, three pieces of music, two skill
// lists (four and two skills), two friends and three common variables. Message boxes are
// recorded. The program-wide lists are restored afterwards.

#include "editor/event/DLG_EVENTACT.h"
#include "shared/records/cEventAct.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/box_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class KindDialogTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the chooser on `act`; a new action presses the button of `act.m_nKind`, an existing
  // one goes straight to its dialog. `inDialog` runs with the kind dialog's window once it is
  // open and must close it. Answers the chooser's result.
  int Run(cEventAct& act, int newAction, int initialEvent, std::function<void(HWND)> inDialog);
  // The action list's line of the action over the fixture's records.
  static std::string Line(const cEventAct& act);

  WND_MANAGER registry_;
  std::unique_ptr<BoxRecorder> boxes_;
  DLG_EVENTACT* chooser_ = nullptr;  // while Run runs

 private:
  struct Saved;
  std::shared_ptr<Saved> saved_;
};

// Window helpers over a dialog's items.
void Click(HWND dialog, WORD id);
// Types `text` into an edit and sends its change notice.
void TypeInto(HWND dialog, WORD id, const char* text);
// Selects item `index` of a drop-down list and sends the selection notice.
void Choose(HWND dialog, WORD id, int index);
// An edit's text, or the text of a drop-down list's chosen item (empty with none chosen).
std::string TextOf(HWND dialog, WORD id);
int SelectionOf(HWND dialog, WORD id);
int ItemCountOf(HWND dialog, WORD id);
bool Enabled(HWND dialog, WORD id);
bool Visible(HWND dialog, WORD id);
