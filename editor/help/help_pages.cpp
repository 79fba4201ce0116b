/*
 * Finds the manual page for a dialog or window by its dialog template id. One table pairs the ids
 * with pages, and FindEntry is the single lookup in it. HelpPageForDialog asks for one id, while
 * HelpPageForWindow starts at a window and climbs through its parents until one of them is listed.
 * Both fall back to the manual's first page, so a caller gets a page to open in every case.
 */
#include "editor/help/help_pages.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/property_sheet.h"
#include "resources/character_dialogs.h"
#include "resources/check_dialogs.h"
#include "resources/database_anim_dialogs.h"
#include "resources/database_dialogs.h"
#include "resources/database_media_dialogs.h"
#include "resources/database_system_dialogs.h"
#include "resources/enemy_dialogs.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/event_stage_action_dialogs.h"
#include "resources/event_value_dialogs.h"
#include "resources/game_export_dialog.h"
#include "resources/group_dialogs.h"
#include "resources/help_dialogs.h"
#include "resources/help_menu.h"
#include "resources/skill_dialogs.h"
#include "resources/skill_sheet_dialog.h"
#include "resources/stage_resources.h"
#include "resources/stage_settings_dialogs.h"
#include "resources/terrain_dialogs.h"
#include "resources/testplay_dialog.h"
#include "resources/worldmap_dialogs.h"

namespace {

// One row of the table: several ids may share a page, as the skill list and its slot dialogs do,
// but an id should have one row only, because the search stops at the first match.
struct PageEntry {
  WORD dialogId;
  HelpPage page;
};

// The answer when nothing matches, including for a null window or an id of 0.
constexpr HelpPage kFirstPage{"index.html", ""};

// A dialog needs a row here only when it has a place of its own in the manual; without one, F1 in
// it shows the page of the nearest listed parent. An empty second string names the page as a
// whole, as for the main window. The IDD_DBSYSTEM indices count from 0 and the manual's names from
// 1, so index 9 goes with "system10".
const PageEntry kPages[] = {
    // The main window, its palettes and the stage's dialogs.
    {IDD_MAIN, {"stage.html", ""}},
    {IDD_CHIP, {"stage.html", "chip-palette"}},
    {IDD_ENEMY_PALETTE, {"stage.html", "enemy-palette"}},
    {IDD_ENEMY_SET, {"stage.html", "enemy-set"}},
    {IDD_MOVEAI, {"stage.html", "move-ai"}},
    {IDD_MOVEAITEMPLATE, {"stage.html", "move-ai"}},
    {IDD_STAGE, {"stage.html", "stage-settings"}},
    {IDD_ENDCOND, {"stage.html", "stage-settings"}},
    {IDD_GROUPPOS, {"stage.html", "groups"}},
    {IDD_GROUPPOS_SET, {"stage.html", "groups"}},
    {IDD_TESTPLAY, {"stage.html", "test-play"}},
    {IDD_GAME_EXPORT, {"stage.html", "export"}},
    {IDD_CHECK_LIST, {"stage.html", "project-check"}},
    {IDD_ABOUT, {"index.html", ""}},
    // The world map.
    {IDD_WORLDMAP, {"worldmap.html", ""}},
    {IDD_WORLDCHIP, {"worldmap.html", "palettes"}},
    {IDD_WORLDEVENT, {"worldmap.html", "palettes"}},
    {IDD_WORLDEVENT_SET, {"worldmap.html", "world-events"}},
    {IDD_WORLDMAP_SET, {"worldmap.html", "settings"}},
    // Events and their actions.
    {IDD_EVENT_PALETTE, {"events.html", "event-palette"}},
    {IDD_EVENT_SET, {"events.html", "event-set"}},
    {IDD_EVENTACT, {"events.html", "action-list"}},
    {IDD_EVENTACTPLT, {"events.html", "action-list"}},
    {IDD_EACT_MESSAGE, {"events.html", "act-message"}},
    {IDD_EACT_PICTURE, {"events.html", "act-picture"}},
    {IDD_EACT_WAIT, {"events.html", "act-wait"}},
    {IDD_EACT_SETMAPCURSOR, {"events.html", "act-cursor"}},
    {IDD_EACT_WARP, {"events.html", "act-warp"}},
    {IDD_EACT_CREASEENEMYGROUP, {"events.html", "act-enemy-group"}},
    {IDD_EACT_COPYENEMY, {"events.html", "act-copy-enemy"}},
    {IDD_EACT_PUTFRIEND, {"events.html", "act-put-friend"}},
    {IDD_EACT_CHANGESTARTPOS, {"events.html", "act-start-position"}},
    {IDD_EACT_CHANGEMAPCHIP, {"events.html", "act-map-chip"}},
    {IDD_EACT_EVENTVAL, {"events.html", "act-event-variable"}},
    {IDD_EACT_GVAL, {"events.html", "act-common-variable"}},
    {IDD_EACT_EVENTPIC, {"events.html", "act-event-picture"}},
    {IDD_EACT_PLAYSOUND, {"events.html", "act-sound"}},
    {IDD_EACT_CHANGEBGM, {"events.html", "act-bgm"}},
    {IDD_EACT_STATUS, {"events.html", "act-status"}},
    {IDD_EACT_MONEY, {"events.html", "act-money"}},
    {IDD_EACT_ACQUIRESKILL, {"events.html", "act-acquire-skill"}},
    {IDD_EACT_STOCK, {"events.html", "act-stock"}},
    {IDD_EACT_SHOPSKILL, {"events.html", "act-shop"}},
    {IDD_EACT_RANDOMSKILL, {"events.html", "act-random-skill"}},
    {IDD_EACT_FRIENDSHOP, {"events.html", "act-friend-shop"}},
    {IDD_EACT_PARTY, {"events.html", "act-party"}},
    // The database's pages and the dialogs they open.
    {IDD_DBCLASS, {"database.html", "class"}},
    {IDD_LEARNSKILL, {"database.html", "class"}},
    {IDD_DBFRIEND, {"database.html", "friend"}},
    {IDD_DBENEMY, {"database.html", "enemy"}},
    {IDD_BATTLEAI, {"database.html", "enemy"}},
    {IDD_BATTLEAI_COND, {"database.html", "enemy"}},
    {IDD_DBSKILLLIST, {"database.html", "skill"}},
    {IDD_DBSKILL, {"database.html", "skill"}},
    {IDD_CATEG, {"database.html", "skill"}},
    {IDD_SLOT, {"database.html", "skill"}},
    {IDD_SENSE, {"database.html", "skill"}},
    {IDD_ORGSLOT, {"database.html", "skill"}},
    {IDD_DBSKILLTYPE, {"database.html", "skill-type"}},
    {IDD_INFL, {"database.html", "skill-type"}},
    {IDD_ELEM, {"database.html", "skill-type"}},
    {IDD_DBLAND, {"database.html", "land"}},
    {IDD_DB_PTVAL, {"database.html", "party-variable"}},
    {IDD_DB_CHARAANIM, {"database.html", "chara-anim"}},
    {IDD_DB_CHARAANIM_ANIM, {"database.html", "chara-anim"}},
    {IDD_DB_EFFECTANIM, {"database.html", "effect-anim"}},
    {IDD_DB_EFFECTANIM_ANIM, {"database.html", "effect-anim"}},
    {IDD_DB_PICTURE, {"database.html", "picture"}},
    {IDD_DB_BACK, {"database.html", "back"}},
    {IDD_DB_SOUND, {"database.html", "sound"}},
    {IDD_DB_BGM, {"database.html", "bgm"}},
    {IDD_DB_HELP, {"database.html", "help"}},
    {IDD_HELP_TEXT, {"database.html", "help"}},
    {IDD_DBWORLDCHIP, {"database.html", "world-chip"}},
    {IDD_DBSYSTEM[0], {"database.html", "system1"}},
    {IDD_DBSYSTEM[1], {"database.html", "system2"}},
    {IDD_DBSYSTEM[2], {"database.html", "system3"}},
    {IDD_DBSYSTEM[3], {"database.html", "system4"}},
    {IDD_DBSYSTEM[4], {"database.html", "system5"}},
    {IDD_DBSYSTEM[5], {"database.html", "system6"}},
    {IDD_DBSYSTEM[6], {"database.html", "system7"}},
    {IDD_DBSYSTEM[7], {"database.html", "system8"}},
    {IDD_DBSYSTEM[8], {"database.html", "system9"}},
    {IDD_DBSYSTEM[9], {"database.html", "system10"}},
};

// A linear search that answers a pointer into the static table, which stays valid for the whole
// run, or null. An id of 0 is turned away before the search, so it can never match a row.
const PageEntry* FindEntry(WORD dialogId) {
  if (dialogId == 0) return nullptr;
  for (const PageEntry& entry : kPages)
    if (entry.dialogId == dialogId) return &entry;
  return nullptr;
}

}  // namespace

// Looks at this id alone and does not climb to parents, so an unlisted dialog gets the first page
// here even where HelpPageForWindow would find a better one.
HelpPage HelpPageForDialog(WORD dialogId) {
  const PageEntry* entry = FindEntry(dialogId);
  return entry ? entry->page : kFirstPage;
}

// Lists the pages in table order, one per row and with repeats: "move-ai" appears twice because
// two dialogs share it. The fallback page is not added separately.
std::vector<HelpPage> HelpPagesInTable() {
  std::vector<HelpPage> pages;
  for (const PageEntry& entry : kPages) pages.push_back(entry.page);
  return pages;
}

// Answers the page of the closest listed window, beginning with `window` itself. A dialog that has
// no row but was opened from the event dialog, for example, climbs one step and gets "event-set".
// A null or destroyed window ends the loop, as does the 32nd step, and the first page is the
// answer then.
HelpPage HelpPageForWindow(HWND window) {
  // Bounded: a chain of parents never runs long, and a loop in it must not hang the key.
  for (int depth = 0; depth < 32 && window && IsWindow(window); ++depth) {
    // A sheet's current page is its child, so climbing from the sheet would never meet it; it has
    // to be asked for and tried first. If there is no current page, or its template is not listed,
    // the sheet is then treated like any other window.
    if (IsPropertySheetWindow(window)) {
      auto page = reinterpret_cast<HWND>(SendMessageA(window, PSM_GETCURRENTPAGEHWND, 0, 0));
      if (const PageEntry* entry = page ? FindEntry(DialogTemplateId(page)) : nullptr) return entry->page;
    }
    if (const PageEntry* entry = FindEntry(DialogTemplateId(window))) return entry->page;
    // Reached only when neither the sheet page nor the window itself is listed. For a popup
    // GetParent answers the owner, which is how a dialog leads back to the window that opened it.
    window = GetParent(window);
  }
  return kFirstPage;
}
