/*
 * Builds the ten dialog templates for stage actions in code and hands them to the dialog registry.
 * Small helpers turn an id, a text and a rectangle into one item. Each Make function starts from
 * Dialog, which lays down the items common to all ten, and then appends its own. The results are
 * stored in kTemplates during static initialization, before main in an ordinary program, so
 * RegisterEventStageActionDialogs must not be called from another file's static initializer, where
 * the array may still be empty. Once it has run, the dialogs are registered under their IDD
 * numbers.
 */
#include "resources/event_stage_action_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/input_dialogs.h"

namespace {

// Children need WS_VISIBLE themselves; an item built from plain WS_CHILD stays hidden until code
// shows it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// There is no ES_NUMBER here, so a minus sign can be typed, and so can other characters; whoever
// reads the field has to parse the text.
constexpr DWORD kNumber = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
constexpr DWORD kCombo = kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
// The auto style flips the tick on a click by itself, so dialog code reads the state and need not
// toggle it.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// The usual "no id" value for statics. Several items in one dialog share it, so none of them can
// be looked up singly; give a label a real id if code must change or hide it.
constexpr WORD kNoId = 0xFFFF;

// Fixed text that code does not need to find again. The default height of 10 fits one line; longer
// text has to pass its own cy.
DlgItemTemplate Label(const char* text, short x, short y, short cx, short cy = 10) {
  return {kStaticClass, kNoId, text, kLabel, x, y, cx, cy};
}
// Same static as Label, but with an id of its own, so the dialog can reach it.
DlgItemTemplate Help(WORD id, const char* text, short x, short y, short cx, short cy) {
  return {kStaticClass, id, text, kLabel, x, y, cx, cy};
}
// The 150 is the height with the list dropped down, not that of the closed box. That is why combos
// can stand 20 units apart without covering the rows below.
DlgItemTemplate Combo(WORD id, short x, short y, short cx) { return {kComboBoxClass, id, "", kCombo, x, y, cx, 150}; }
DlgItemTemplate Check(WORD id, const char* text, short x, short y, short cx, short cy = 10) {
  return {kButtonClass, id, text, kCheck, x, y, cx, cy};
}
DlgItemTemplate Group(const char* text, short x, short y, short cx, short cy) {
  return {kButtonClass, kNoId, text, kGroup, x, y, cx, cy};
}

// A value edit and its up-down right of it.
void AddNumber(DlgTemplate& dialog, WORD id, WORD spin, short x, short y, short cx = 40) {
  // The edit goes in before its up-down, so the pair stays adjacent in the item order.
  dialog.items.push_back({kEditClass, id, "", kNumber, x, y, cx, 13});
  // The up-down starts where the edit ends: x 362 and width 40 put it at 402. It has no UDS_
  // style, so the template does not bind it to the edit; buddy and range are left to dialog code.
  // The cast is needed because short plus short gives int, which braces refuse to narrow.
  dialog.items.push_back({kUpDownClass, spin, "", kChild, static_cast<short>(x + cx), y, 10, 13});
}

// The hidden drawing item, then OK and cancel at the bottom right.
DlgTemplate Dialog(WORD id, const char* caption, short cx, short cy, bool okIsDefault = true) {
  DlgTemplate dialog{id, caption, kDialog, cx, cy, {}};
  // WS_CHILD is used in place of kChild to leave WS_VISIBLE out; with kChild this 1 by 1 item
  // would show in the corner.
  dialog.items.push_back({kStaticClass, IDC_EACT_PICTURE, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1});
  // MakeMessage passes false, which leaves its OK a plain push button; the other nine keep the
  // default.
  DWORD ok = kChild | WS_TABSTOP | (okIsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  // Offsets from the right and bottom edges leave margins of 6: in a 180 by 58 dialog OK lies at
  // 68, 38 and cancel at 124, 38. Both buttons precede the dialog's own items, and item order is
  // tab order in a Windows dialog, so Tab reaches them before the fields.
  dialog.items.push_back({kButtonClass, IDC_EACT_OK, "OK", ok, static_cast<short>(cx - 112), static_cast<short>(cy - 20),
                          50, 14});
  dialog.items.push_back({kButtonClass, IDC_EACT_CANCEL, "ｷｬﾝｾﾙ", kButton, static_cast<short>(cx - 56),
                          static_cast<short>(cy - 20), 50, 14});
  return dialog;
}

// The text and its codes on the left, placement and timing in the middle, the picture beside
// the window on the right.
DlgTemplate MakeMessage() {
  // The three columns start at x 6, 266 and 484, and the last ends at 706 of 712. Widening one
  // means moving those to its right.
  DlgTemplate d = Dialog(IDD_EACT_MESSAGE, "メッセージの表示", 712, 282, false);
  // A reference to the vector, not an iterator, so it stays valid when AddNumber grows the same
  // vector through d.
  auto& it = d.items;
  // ES_WANTRETURN makes Enter start a new line in the text instead of pressing a button.
  // ES_AUTOHSCROLL turns off word wrap, so the line breaks seen here are the ones the user typed.
  it.push_back({kEditClass, IDC_MSG_TEXT, "",
                kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL |
                    ES_AUTOVSCROLL,
                6, 6, 252, 112});
  it.push_back(Help(1089, "☆「#P0～X.」でシンボル画像の表示", 6, 122, 252, 10));
  // Five lines of text share these 54 units; another line needs more height and moves the rows
  // beneath it down.
  it.push_back(Help(1088,
                    "☆「#C1～999.」でコモン変数の表示\nオプション：　最大桁数 z p\n(例1) #C1.　…　コモン変数1番を表示\n"
                    "(例2) #C1_3z.　…　最大桁数3。最大桁数に満たない場合0で埋まる\n(例3) #C1_3zp.　…　正の値なら「+」符号を表示",
                    6, 134, 252, 54));
  it.push_back(Help(1101, "参照：#P", 120, 190, 36, 10));
  it.push_back(Combo(IDC_MSG_SYMBOL, 158, 188, 30));
  // Owner-drawn: nothing appears in this 12 by 12 square unless the dialog paints it on
  // WM_DRAWITEM.
  it.push_back({kStaticClass, IDC_MSG_SYMBOL_PREVIEW, "", kChild | SS_OWNERDRAW, 192, 188, 12, 12});
  it.push_back(Help(1091,
                    "☆文字列変数の表示\n#TURN. #CHARA. #LEADER. #TARGET. #ACTCHARA. #BTLFRIEND. #BTLENEMY. #BEFORE. "
                    "#AFTER. #CHANGE. #SKILL. #CHARA.",
                    6, 206, 252, 32));
  it.push_back(Group("変数（参照、リネームに）", 6, 240, 252, 32));
  it.push_back(Label("コモン変数", 12, 255, 40));
  it.push_back(Combo(IDC_MSG_GVAL, 54, 253, 176));
  it.push_back({kButtonClass, IDC_MSG_GVAL_RENAME, "_", kButton, 234, 253, 16, 13});

  // x is the left edge of labels and check boxes, v that of the fields beside them. Labels sit 2
  // units lower than their field so that the text lines up.
  const short x = 266, v = 362;
  it.push_back(Label("表示位置", x, 8, 100));
  it.push_back(Combo(IDC_MSG_ANCHOR, v, 6, 118));
  it.push_back(Label("座標X(chip)", x, 24, 100));
  AddNumber(d, IDC_MSG_CHIP_X, IDC_MSG_CHIP_X_SPIN, v, 22);
  it.push_back(Label("座標Y(chip)", x, 40, 100));
  AddNumber(d, IDC_MSG_CHIP_Y, IDC_MSG_CHIP_Y_SPIN, v, 38);
  it.push_back(Label("表示位置のズレX(dot)", x, 56, 110));
  AddNumber(d, IDC_MSG_DOT_X, IDC_MSG_DOT_X_SPIN, v, 54);
  it.push_back(Label("表示位置のズレY(dot)", x, 72, 110));
  AddNumber(d, IDC_MSG_DOT_Y, IDC_MSG_DOT_Y_SPIN, v, 70);
  it.push_back(Check(IDC_MSG_KEEP_INSIDE, "画面からはみ出ないように自動調整", x, 88, 214));
  it.push_back(Check(IDC_MSG_FOLLOW, "画面に追従する（スクロールしても位置が変わらない）", x, 101, 214));
  it.push_back(Label("表示時間", x, 118, 100));
  it.push_back(Combo(IDC_MSG_DURATION, v, 116, 118));
  it.push_back(Label("時間(1/10s)", x, 134, 100));
  AddNumber(d, IDC_MSG_TIME, IDC_MSG_TIME_SPIN, v, 132);
  it.push_back(Check(IDC_MSG_AKEY, "Aキーで表示/非表示の切替", x, 150, 214));
  it.push_back(Check(IDC_MSG_SHOW_WINDOW, "ウインドウを表示する", x, 164, 214));
  it.push_back(Label("ウインドウの幅", x, 180, 100));
  it.push_back(Combo(IDC_MSG_WIDTH, v, 178, 118));
  it.push_back(Check(IDC_MSG_AUTO_UPDATE, "自動で更新（変数の変化に対応）", x, 196, 214));
  it.push_back(Check(IDC_MSG_HAS_ID, "メッセージID", x, 212, 64));
  // The check box ends at 330, so this edit starts at 332 and is narrowed to 34 to keep the pair
  // on one line.
  AddNumber(d, IDC_MSG_ID, IDC_MSG_ID_SPIN, x + 66, 210, 34);
  it.push_back(Help(1096, "☆同一IDのメッセージと入れ替える", x + 12, 226, 200, 10));
  it.push_back(Check(IDC_MSG_ERASE, "メッセージの消去(メッセージIDが非設定なら消去は失敗)", x, 240, 214, 12));

  // The same scheme for the right column; the group box starts 6 units left of px to frame the
  // items.
  const short px = 490, pv = 560;
  it.push_back(Group("ピクチャー", px - 6, 4, 222, 200));
  it.push_back(Check(IDC_MSG_SHOW_PICTURE, "ピクチャーを表示する", px, 18, 200));
  it.push_back(Label("ピクチャー", px, 36, 66));
  it.push_back(Combo(IDC_MSG_PICTURE, pv, 34, 146));
  it.push_back(Label("表示位置", px, 54, 66));
  it.push_back(Combo(IDC_MSG_FACE_POS, pv, 52, 146));
  it.push_back(Label("表示位置のズレX、Y(dot)", px, 72, 200));
  AddNumber(d, IDC_MSG_FACE_X, IDC_MSG_FACE_X_SPIN, pv, 84);
  // The X pair covers 560 to 610, so an offset of 58 starts Y at 618, leaving a gap of 8.
  AddNumber(d, IDC_MSG_FACE_Y, IDC_MSG_FACE_Y_SPIN, pv + 58, 84);
  it.push_back(Check(IDC_MSG_FACE_FLIP_X, "左右反転", px, 106, 66));
  it.push_back(Check(IDC_MSG_FACE_FLIP_Y, "上下反転", pv, 106, 66));
  it.push_back(Label("透明度(0～255)", px, 124, 66));
  AddNumber(d, IDC_MSG_FACE_ALPHA, IDC_MSG_FACE_ALPHA_SPIN, pv, 122);
  it.push_back(Check(IDC_MSG_FACE_KEEP_INSIDE, "画面からはみ出ないように自動調整", px, 142, 210));
  it.push_back(Label("表示倍率(%)", px, 160, 66));
  AddNumber(d, IDC_MSG_FACE_ZOOM, IDC_MSG_FACE_ZOOM_SPIN, pv, 158);
  return d;
}

// The picture and its ID on the left, placement and timing on the right.
DlgTemplate MakePicture() {
  DlgTemplate d = Dialog(IDD_EACT_PICTURE, "ピクチャーの表示", 490, 196);
  auto& it = d.items;
  // Left column at x and v; r and rv further down do the same for the right column.
  const short x = 8, v = 70;
  it.push_back(Label("ピクチャー", x, 10, 60));
  it.push_back(Combo(IDC_PIC_PICTURE, v, 8, 150));
  it.push_back(Check(IDC_PIC_HAS_ID, "ピクチャーID", x, 30, 60));
  AddNumber(d, IDC_PIC_ID, IDC_PIC_ID_SPIN, v, 28, 34);
  // The ID edit and its up-down end at 114, and v + 48 gives 118, just past them.
  it.push_back(Help(kNoId, "☆同一IDのピクチャーと入替", v + 48, 30, 110, 10));
  it.push_back(Check(IDC_PIC_ERASE, "ピクチャーの消去(ピクチャーIDが非設定なら消去は失敗)", x, 48, 214, 12));
  it.push_back(Check(IDC_PIC_FLIP_X, "左右反転", x, 74, 60));
  it.push_back(Check(IDC_PIC_FLIP_Y, "上下反転", v, 74, 60));
  it.push_back(Label("透明度(0～255)", x, 92, 60));
  AddNumber(d, IDC_PIC_ALPHA, IDC_PIC_ALPHA_SPIN, v, 90);
  it.push_back(Label("表示倍率(%)", x, 110, 60));
  AddNumber(d, IDC_PIC_ZOOM, IDC_PIC_ZOOM_SPIN, v, 108);

  const short r = 238, rv = 350;
  it.push_back(Label("表示位置", r, 10, 100));
  it.push_back(Combo(IDC_PIC_ANCHOR, rv, 8, 130));
  it.push_back(Label("座標X(chip)", r, 26, 100));
  AddNumber(d, IDC_PIC_CHIP_X, IDC_PIC_CHIP_X_SPIN, rv, 24);
  it.push_back(Label("座標Y(chip)", r, 42, 100));
  AddNumber(d, IDC_PIC_CHIP_Y, IDC_PIC_CHIP_Y_SPIN, rv, 40);
  it.push_back(Label("表示位置のズレX(dot)", r, 58, 110));
  AddNumber(d, IDC_PIC_DOT_X, IDC_PIC_DOT_X_SPIN, rv, 56);
  it.push_back(Label("表示位置のズレY(dot)", r, 74, 110));
  AddNumber(d, IDC_PIC_DOT_Y, IDC_PIC_DOT_Y_SPIN, rv, 72);
  it.push_back(Check(IDC_PIC_KEEP_INSIDE, "画面からはみ出ないように自動調整", r, 90, 224));
  it.push_back(Check(IDC_PIC_FOLLOW, "画面に追従する（スクロールしても位置が変わらない）", r, 103, 224));
  it.push_back(Label("表示時間", r, 120, 100));
  it.push_back(Combo(IDC_PIC_DURATION, rv, 118, 130));
  it.push_back(Label("時間(1/10s)", r, 136, 100));
  AddNumber(d, IDC_PIC_TIME, IDC_PIC_TIME_SPIN, rv, 134);
  it.push_back(Check(IDC_PIC_AKEY, "Aキーで表示/非表示の切替", r, 152, 224));
  return d;
}

// One number, labelled in tenths of a second, so 15 stands for 1.5 seconds.
DlgTemplate MakeWait() {
  DlgTemplate d = Dialog(IDD_EACT_WAIT, "ウエイト", 180, 58);
  d.items.push_back(Label("実行時間(1/10s)", 8, 12, 70));
  AddNumber(d, IDC_WAIT_TIME, IDC_WAIT_TIME_SPIN, 80, 10);
  return d;
}

// X and Y of a cell on one row.
void AddCell(DlgTemplate& d, WORD x, WORD xSpin, WORD y, WORD ySpin, short left, short top) {
  // The row takes 112 units from left: with left 8, the X edit is at 20, its up-down at 50, the Y
  // edit at 80 and its up-down at 110, ending at 120. Leave that much room when adding a cell.
  d.items.push_back(Label("X", left, top + 2, 10));
  AddNumber(d, x, xSpin, left + 12, top, 30);
  d.items.push_back(Label("Y", left + 60, top + 2, 10));
  AddNumber(d, y, ySpin, left + 72, top, 30);
}

// Takes a target, a position group and a cell. It shares the IDC_MOVE_ ids with MakeWarp, which
// has no group combo, so code serving both must not expect IDC_MOVE_GROUP in each.
DlgTemplate MakeMapCursor() {
  DlgTemplate d = Dialog(IDD_EACT_SETMAPCURSOR, "マップカーソルの移動", 220, 96);
  d.items.push_back(Label("対象", 8, 10, 50));
  d.items.push_back(Combo(IDC_MOVE_TARGET, 60, 8, 110));
  d.items.push_back(Label("位置グループ", 8, 30, 50));
  d.items.push_back(Combo(IDC_MOVE_GROUP, 60, 28, 150));
  AddCell(d, IDC_MOVE_X, IDC_MOVE_X_SPIN, IDC_MOVE_Y, IDC_MOVE_Y_SPIN, 8, 48);
  return d;
}

// The check box text says that the warp fails if a character already stands on the destination.
DlgTemplate MakeWarp() {
  DlgTemplate d = Dialog(IDD_EACT_WARP, "ワープ", 230, 96);
  d.items.push_back(Label("対象", 8, 10, 30));
  d.items.push_back(Combo(IDC_MOVE_TARGET, 40, 8, 120));
  AddCell(d, IDC_MOVE_X, IDC_MOVE_X_SPIN, IDC_MOVE_Y, IDC_MOVE_Y_SPIN, 8, 28);
  d.items.push_back(Check(IDC_WARP_FAIL_OCCUPIED, "ワープ先にキャラがいたら、ワープは失敗", 8, 50, 214));
  return d;
}

// "敵グループ" [number] "を" [ON/OFF], read as one sentence.
DlgTemplate MakeEnemyGroup() {
  DlgTemplate d = Dialog(IDD_EACT_CREASEENEMYGROUP, "敵グループの操作", 240, 72);
  d.items.push_back(Label("敵グループ", 8, 10, 44));
  // The edit and up-down end at 98, which leaves the following particle its place at 102.
  AddNumber(d, IDC_EGRP_GROUP, IDC_EGRP_GROUP_SPIN, 54, 8, 34);
  d.items.push_back(Label("を", 102, 10, 12));
  d.items.push_back(Combo(IDC_EGRP_SWITCH, 116, 8, 50));
  d.items.push_back(Check(IDC_EGRP_NOT_ON_UNIT, "出現先にキャラが存在するなら出現しない", 8, 30, 224));
  return d;
}

// Takes an enemy group number and two options. The closing note tells the user that the copied
// enemy ends up with no enemy group.
DlgTemplate MakeCopyEnemy() {
  DlgTemplate d = Dialog(IDD_EACT_COPYENEMY, "敵のコピー", 380, 126);
  d.items.push_back(Label("敵グループ", 8, 10, 44));
  AddNumber(d, IDC_ECPY_GROUP, IDC_ECPY_GROUP_SPIN, 54, 8, 34);
  // By its text, a tick makes the copy fail when the source enemy has appeared or a character
  // stands on its cell, so a player can stop reinforcements by holding their spot.
  d.items.push_back(Check(IDC_ECPY_FAIL,
                          "コピー元の敵が出現しているかコピー元のマスにキャラが存在するなら、コピーは失敗\n"
                          "（未出キャラに対してコピーをして増援を実現させる場合、増援地点を抑えることで増援を防げるかどうか）",
                          8, 28, 364, 30));
  d.items.push_back(Check(IDC_ECPY_STATE, "残りHP、残りSP、スキルの残り使用回数もコピー", 8, 62, 364));
  d.items.push_back(Label("※コピー先の敵の敵グループは無効（なし）になる", 8, 80, 364));
  return d;
}

// Places a friend, either straight from the list or out of the party. The notes under the party
// option say that placement fails if the friend is not in the party, and that the one nearest the
// front wins if several match.
DlgTemplate MakePutFriend() {
  DlgTemplate d = Dialog(IDD_EACT_PUTFRIEND, "味方の強制配置", 260, 170);
  auto& it = d.items;
  it.push_back(Label("味方", 8, 10, 24));
  it.push_back(Combo(IDC_PUTF_FRIEND, 34, 8, 150));
  it.push_back(Check(IDC_PUTF_FROM_PARTY, "パーティーから味方を配置", 8, 28, 240));
  it.push_back(Label("※パーティーに指定した味方がいない場合は失敗する", 20, 40, 232));
  it.push_back(Label("※複数の味方が該当する場合、先頭に近い味方が優先される", 20, 51, 232));
  it.push_back(Check(IDC_PUTF_AT_EVENT, "このイベントの位置に配置", 8, 66, 240));
  // Indented to 20 under the option to use the event's own position, to which this cell is the
  // alternative.
  AddCell(d, IDC_PUTF_X, IDC_PUTF_X_SPIN, IDC_PUTF_Y, IDC_PUTF_Y_SPIN, 20, 80);
  it.push_back(Check(IDC_PUTF_JOIN_AFTER, "ステージクリア後にパーティーに加える", 8, 100, 240));
  // The note limits the option above it to events whose timing is before the stage starts.
  it.push_back(Label("※発生条件のタイミングが「ステージ開始前」の場合のみ有効", 8, 116, 244));
  it.push_back(Label("☆文字列変数「CHARA」＝キャラ名", 8, 130, 244));
  return d;
}

// One position group; the note says the change has effect only for events timed before the stage
// starts.
DlgTemplate MakeStartPos() {
  DlgTemplate d = Dialog(IDD_EACT_CHANGESTARTPOS, "初期位置の変更", 290, 64);
  d.items.push_back(Label("位置グループ", 8, 10, 50));
  d.items.push_back(Combo(IDC_START_GROUP, 60, 8, 150));
  d.items.push_back(Label("※イベント発生条件のタイミングが「ステージ開始前」の場合に限り有効", 8, 28, 276));
  return d;
}

// [area] "の" [scope] [chip] "を" [new chip] "に変更", the position group below.
DlgTemplate MakeMapChip() {
  DlgTemplate d = Dialog(IDD_EACT_CHANGEMAPCHIP, "マップチップの変更", 520, 72);
  auto& it = d.items;
  // The items are pushed in reading order, which makes Tab follow the sentence from left to right.
  it.push_back(Combo(IDC_CHIP_AREA, 8, 8, 96));
  it.push_back(Label("の", 106, 10, 10));
  it.push_back(Combo(IDC_CHIP_SCOPE, 118, 8, 40));
  it.push_back(Combo(IDC_CHIP_FROM, 160, 8, 140));
  it.push_back(Label("を", 302, 10, 10));
  it.push_back(Combo(IDC_CHIP_TO, 314, 8, 140));
  it.push_back(Label("に変更", 456, 10, 30));
  it.push_back(Label("位置グループ", 8, 30, 50));
  it.push_back(Combo(IDC_CHIP_GROUP, 60, 28, 150));
  return d;
}

// Static storage keeps the addresses passed to RegisterDialogTemplate valid for the whole run.
// Each template holds its own id, so the order here is free, but a Make function left out of the
// list is never registered.
const DlgTemplate kTemplates[] = {MakeMessage(),    MakePicture(),    MakeWait(),      MakeMapCursor(),
                                  MakeWarp(),       MakeEnemyGroup(), MakeCopyEnemy(), MakePutFriend(),
                                  MakeStartPos(),   MakeMapChip()};

}  // namespace

// The message dialog asks for a variable's new name in the text input dialog.
void RegisterEventStageActionDialogs() {
  RegisterInputDialogs();
  // The loop variable must stay a reference: with a copy, &dialog would point at a temporary that
  // is gone after each turn.
  for (const DlgTemplate& dialog : kTemplates) RegisterDialogTemplate(&dialog);
}
