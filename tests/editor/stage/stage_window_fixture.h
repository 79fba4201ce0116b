#pragma once
// A small project for the stage windows: six terrains whose map-chip cells are six plain
// colours, one enemy of a class with map graphic 0, an 8 x 6 stage with every chip 0, and the
// main window open on it with the map-chip palette. Message boxes and file dialogs are scripted.

#include "editor/stage/DLG_MAIN.h"
#include "platform/ui/file_dialog.h"
#include "shared/boxes/message_box.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cEvent.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

constexpr int kFixtureLands = 6;
// 0xRRGGBB of the accessory picture's group-cell mark.
constexpr std::uint32_t kGroupMarkColour = 0x20C0FF;
// 0xRRGGBB of map-chip cell n.
std::uint32_t ChipColour(int n);

// Answers the boxes with `answers` in turn, then every box with `answer` (or the box's default
// when 0), and records their texts.
class ScriptedBoxes : public MessageBoxBackend {
 public:
  ScriptedBoxes();
  ~ScriptedBoxes() override;
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
  std::vector<std::string> texts;
  std::vector<int> answers;
  int answer = 0;

 private:
  MessageBoxBackend* m_previous;
};

class StageWindow : public testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Client position of the centre of map cell (x, y).
  LPARAM CellPoint(int x, int y) const;
  void Mouse(UINT message, WPARAM keys, int x, int y);
  void LeftDrag(MapPos from, MapPos to);
  void RightDrag(MapPos from, MapPos to);
  void Command(WORD id);
  // A key pressed on the main window and served as the Editor's loop serves it (accelerators
  // first).
  void Key(int qtKey, bool control);
  int Chip(int x, int y) const;
  void SetChip(int x, int y, int chip);
  std::vector<int> Row(int y, int from, int to) const;

  TempFolder folder;
  ProjectContext savedContext;
  WND_MANAGER registry;
  VECTOR_CLASS<cEvent> palette;
  DLG_MAIN* main = nullptr;
  ScriptedBoxes boxes;
  std::vector<FileDialogRequest> dialogs;
  std::vector<std::string> dialogAnswer;
};
