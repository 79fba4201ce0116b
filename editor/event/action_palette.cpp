/*
 * Maps palette entries to menu commands and back, and fills the two submenus that offer them.
 * RebuildPaletteSubmenus gives each item an id from CommandOf; when the item is chosen, EntryOf
 * turns the id back into the entry, so the two must change together. ActionsForPaste then filters
 * the entry's actions for the page that takes them. Saving is separate, with failures both logged
 * and shown.
 */
#include "editor/event/action_palette.h"

#include "platform/ui/menus.h"
#include "shared/boxes/message_box.h"
#include "shared/files/cSerial.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/util/text_util.h"
#include "shared/vocabulary/event_action_kinds.h"

namespace {

// Entries below this number use the low ranges. Each low range ends before the next one starts:
// overwrite 35000 to 35099, paste 35500 to 35599.
constexpr int kLowEntries = 100;
constexpr WORD kPasteLow = 35500;
constexpr WORD kOverwriteLow = 35000;
constexpr WORD kPasteHigh = 37000;
constexpr WORD kOverwriteHigh = 36000;

// Entry 5 gives paste 35505 and overwrite 35005; entry 100 gives 37100 and 36100. The last entry,
// 998, gives 37998 and 36998, so the high overwrite range ends below the paste range.
WORD CommandOf(int entry, WORD low, WORD high) {
  return static_cast<WORD>(entry < kLowEntries ? low + entry : high + entry);
}

int EntryOf(WORD command, WORD low, WORD high) {
  if (command >= low && command < low + kLowEntries) return command - low;
  // The high range starts at entry 100, so 37000 to 37099 name no paste entry and give -1, while
  // 37100 gives 100.
  if (command >= high + kLowEntries && command < high + kActionPaletteMax) return command - high;
  return -1;
}

// Removes every item; answers false for a missing menu.
bool Empty(HMENU menu) {
  if (!IsMenu(menu)) return false;
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  return true;
}

}  // namespace

bool SaveActionPalette(const VECTOR_CLASS<cEventActPlt>& palette) {
  return SaveVectorFile(palette, ProjectPaths[kPathActionPalette]) != 0;
}

// The report is written before the box, so the log has the failure even while the user has not
// answered yet.
bool SaveActionPaletteOrReport(const VECTOR_CLASS<cEventActPlt>& palette) {
  if (SaveActionPalette(palette)) return true;
  WriteReport("%s : could not be written", ProjectPaths[kPathActionPalette]);
  ErrorBoxF("%s を保存できませんでした！", ProjectPaths[kPathActionPalette]);
  return false;
}

WORD PalettePasteCommand(int entry) { return CommandOf(entry, kPasteLow, kPasteHigh); }
WORD PaletteOverwriteCommand(int entry) { return CommandOf(entry, kOverwriteLow, kOverwriteHigh); }
int PalettePasteEntry(WORD command) { return EntryOf(command, kPasteLow, kPasteHigh); }
int PaletteOverwriteEntry(WORD command) { return EntryOf(command, kOverwriteLow, kOverwriteHigh); }

// Entries count from 0 but are shown from 1: entry 0 reads "01 name" and entry 99 reads "100
// name".
std::string PaletteMenuText(int entry, const cEventActPlt& record) {
  std::string text;
  AppendFormat(text, "%02d %s", entry + 1, record.m_strName.c_str());
  return text;
}

std::string PaletteContentsLine(const cEventActPlt& record) {
  std::string line = "内容： ";
  for (int i = 0; i < record.m_Acts.count(); ++i)
    AppendFormat(line, i == 0 ? "%s" : " → %s", EventActionKindAt(record.m_Acts[static_cast<std::size_t>(i)].m_nKind).name);
  return line;
}

bool InitialEventAllows(int kind) { return EventActionKindAt(kind).initialEvent == 1; }

// Actions are copied, so later edits on the page leave the palette entry as it was.
VECTOR_CLASS<cEventAct> ActionsForPaste(const cEventActPlt& record, bool initialEvent) {
  VECTOR_CLASS<cEventAct> actions;
  for (const cEventAct& act : record.m_Acts)
    if (!initialEvent || InitialEventAllows(act.m_nKind)) actions.push_back(act);
  return actions;
}

bool RebuildPaletteSubmenus(HMENU paste, HMENU overwrite, const VECTOR_CLASS<cEventActPlt>& palette) {
  bool clean = true;
  if (!Empty(paste)) {
    ECMSP("err_Menu_Paste");
    clean = false;
  }
  if (!Empty(overwrite)) {
    ECMSP("err_Menu_Save_2");
    clean = false;
  }
  // Entries past the limit get no item, since EntryOf could not turn their ids back.
  int count = palette.count() < kActionPaletteMax ? palette.count() : kActionPaletteMax;
  for (int i = 0; i < count; ++i) {
    std::string text = PaletteMenuText(i, palette[static_cast<std::size_t>(i)]);
    bool added = true;
    // The non-short-circuit &= keeps the two appends independent, and a failure in either or both
    // reports once for that entry.
    if (IsMenu(paste)) added &= AppendMenuA(paste, MF_STRING, PalettePasteCommand(i), text.c_str()) != FALSE;
    if (IsMenu(overwrite)) added &= AppendMenuA(overwrite, MF_STRING, PaletteOverwriteCommand(i), text.c_str()) != FALSE;
    if (!added) {
      ECMSP("err3");
      clean = false;
    }
  }
  return clean;
}
