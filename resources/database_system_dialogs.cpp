/*
 * Holds the row tables of the database system pages and hands the finished page templates and the
 * attribute-name dialog to the dialog registry. The tables are constant data: the layout code
 * walks them to turn a row into its controls, so a row's place decides where it is drawn or by
 * which index it is found. Control ids need to be unique only within one page, and several tables
 * on different pages share numbers. Menu groups join a page, a box and a place in the menu table
 * to a row array, and that place need not equal the group's own index. Registration builds the
 * templates once and may be called again.
 */
#include "resources/database_system_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/database_system_layout.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"

// The header's extern declaration must be seen first: a const array at namespace scope would
// otherwise be local to this file. Each up-down id is its edit's id plus 9, so HP pairs 1334 with
// 1343.
const SystemNumberRow kSys1StatRates[9] = {
    {1334, 1343, "HP"},   {1335, 1344, "SP"},   {1336, 1345, "攻撃"}, {1337, 1346, "守備"}, {1338, 1347, "魔力"},
    {1339, 1348, "抵抗"}, {1340, 1349, "技能"}, {1341, 1350, "反応"}, {1342, 1351, "敏捷"}};

// Same nine stats in the same order as page 1, again with the up-down 9 above the edit. The layout
// takes arrays of exactly nine rows, so a tenth stat means changing its helper too.
const SystemNumberRow kSys2EnemyRates[9] = {
    {1352, 1361, "HP"},   {1353, 1362, "SP"},   {1354, 1363, "攻撃"}, {1355, 1364, "守備"}, {1356, 1365, "魔力"},
    {1357, 1366, "抵抗"}, {1358, 1367, "技能"}, {1359, 1368, "反応"}, {1360, 1369, "敏捷"}};

// These ids fill 1278 to 1295 without a gap, which is why page 3's attacker agility-difference
// pair is split around them as 1277 and 1296.
const SystemNumberRow kSys3DifficultyUps[9] = {
    {1278, 1287, "HP"},   {1279, 1288, "SP"},   {1280, 1289, "攻撃"}, {1281, 1290, "守備"}, {1282, 1291, "魔力"},
    {1283, 1292, "抵抗"}, {1284, 1293, "技能"}, {1285, 1294, "反応"}, {1286, 1295, "敏捷"}};

// Only the edit ids run on; the up-down ids do not follow from them, so they have to be looked up
// here.
const SystemNumberRow kSys4TransColours[3] = {{1518, 1521, "R"}, {1519, 1170, "G"}, {1520, 1171, "B"}};

// The row order is the drawing order: rows 0 to 8 fill the left column and 9 to 17 the right. The
// browse id is one below the edit id except in the last row, and 1569 and 1570 are left out
// because the option music row uses them, so no id should be computed from a row number.
const SystemSoundRow kSys4Sounds[18] = {
    {"カーソル移動", 1538, 1537, 1289},
    {"決定", 1540, 1539, 1291},
    {"キャンセル", 1542, 1541, 1292},
    {"エラー", 1544, 1543, 1293},
    {"メニュー", 1546, 1545, 1294},
    {"キャラ・リスト等の切替", 1548, 1547, 1295},
    {"スキルの入替・習得", 1550, 1549, 1296},
    {"スキルの装備", 1552, 1551, 1297},
    {"スキルの売買", 1554, 1553, 1298},
    {"雇う", 1556, 1555, 1299},
    {"復活", 1558, 1557, 1300},
    {"放出", 1560, 1559, 1301},
    {"セーブ", 1562, 1561, 1302},
    {"メッセージ進行", 1564, 1563, 1303},
    {"ダメージ", 1566, 1565, 1304},
    {"ダメージ（必殺時）", 1568, 1567, 1305},
    {"回復", 1572, 1571, 1306},
    {"ステージクリア", 1573, 1574, 1307},
};

// A hidden row still gets its controls and ids; only its visibility and its line on the page go.
// The play ids are picked from around the sound rows' ids and follow no step.
const SystemBgmRow kSys4Bgms[5] = {
    {"タイトル", 1529, 1288, 1533, false},
    {"ワールドマップ", 1530, 1280, 1534, false},
    {"ステージ(※非表示)", 1531, 1286, 1535, true},
    {"戦闘", 1532, 1283, 1536, false},
    {"オプション", 1569, 1284, 1570, false},
};

namespace {

// Checks and edits alternate, but 1475 is skipped because it is this menu's group box.
const SystemMenuRow kTitleRows[] = {
    {"初めから", 1473, 1474}, {"続きから", 1476, 1477}, {"オプション", 1478, 1479}, {"ゲーム終了", 1480, 1481}};
const SystemMenuRow kOptionRows[] = {{"BGM", 1484, 1485}, {"SE", 1486, 1487}, {"戻る", 1488, 1489}};
// The last row leaves the sequence: 1442 and 1488, the next numbers in line, belong to the scout
// menu on the same page.
const SystemMenuRow kFormationRows[] = {
    {"ステータス", 1430, 1476}, {"ストック", 1431, 1477},   {"ショップ", 1432, 1478},     {"リーダー", 1433, 1479},
    {"スカウト", 1434, 1480},   {"復活", 1435, 1481},       {"放出", 1436, 1482},         {"セーブ", 1437, 1483},
    {"移動", 1438, 1484},       {"トレーニング", 1439, 1485}, {"コンフィグ", 1440, 1486}, {"ヘルプ", 1441, 1487},
    {"ゲーム終了", 1458, 1519}};
const SystemMenuRow kScoutRows[] = {{"スキル", 1442, 1488}, {"雇う", 1443, 1489}, {"戻る", 1444, 1490}};
const SystemMenuRow kReviveRows[] = {{"スキル", 1445, 1491}, {"復活させる", 1446, 1492}, {"戻る", 1447, 1493}};
const SystemMenuRow kReleaseRows[] = {{"放出する", 1448, 1494}, {"戻る", 1449, 1495}};
// The three window rows come in the same order as the initial values in kSys6ConfigInits.
const SystemMenuRow kConfigRows[] = {{"難易度", 1453, 1513},
                                     {"ウィンドウの色", 1454, 1514},
                                     {"ウィンドウの明るさ", 1455, 1515},
                                     {"ウィンドウの透明度", 1456, 1516},
                                     {"戻る", 1457, 1517}};
// The edit ids jump from 1496 to 1504 because 1497 to 1503 are term edits on page 6.
const SystemMenuRow kShopRows[] = {{"買う", 1450, 1496}, {"売る", 1451, 1504}, {"出る", 1452, 1505}};
// The checks 1453 to 1458 also occur on page 6, which does no harm since these rows are on page 7.
const SystemMenuRow kTrainingRows[] = {{"戦闘開始", 1453, 1508},   {"エントリー１", 1454, 1509},
                                       {"エントリー２", 1455, 1510}, {"地形", 1456, 1511},
                                       {"必要勝利数", 1457, 1512}, {"トレーニング終了", 1458, 1513}};
// One set of texts serves both entries, as the group's caption says, so there is no second table
// for the other one.
const SystemMenuRow kEntryRows[] = {
    {"味方", 1459, 1514}, {"敵", 1460, 1515}, {"スキル", 1461, 1516}, {"戻る", 1462, 1517}};
const SystemMenuRow kEntrySideRows[] = {{"エントリー", 1463, 1518}, {"スキル", 1464, 1519}, {"戻る", 1465, 1520}};
// The edits start at 1528, after the term edits 1521 to 1527 of the same page.
const SystemMenuRow kPrepRows[] = {{"配置", 1466, 1528},     {"位置変更", 1467, 1529}, {"取り消し", 1468, 1530},
                                   {"マップ", 1469, 1531},   {"ルール", 1470, 1532},   {"攻略開始", 1471, 1533},
                                   {"引き返す", 1472, 1534}};
const SystemMenuRow kMapRows[] = {
    {"サーチ", 1477, 1478}, {"ルール", 1481, 1482}, {"ストック", 1483, 1484}, {"ターン終了", 1485, 1486}};
const SystemMenuRow kTestRows[] = {{"このステージをリトライ", 1512, 1513},
                                   {"このステージをクリア", 1514, 1515},
                                   {"ターンスキップ", 1516, 1517},
                                   {"コモン変数の確認", 1518, 1519},
                                   {"ゲーム終了", 1525, 1526}};
// The first edit goes by its named constant so that code treating this one control specially and
// the table cannot drift apart.
const SystemMenuRow kMapCharaRows[] = {{"特殊コマンド", 1479, IDC_SYS9_SPECIAL_EDIT},
                                       {"戦闘", 1487, 1488},
                                       {"待機", 1489, 1490},
                                       {"装備", 1491, 1492},
                                       {"スキル", 1493, 1494},
                                       {"ストック", 1495, 1496}};
const SystemMenuRow kBattleCharaRows[] = {
    {"攻撃", 1499, 1500}, {"スキル", 1501, 1502}, {"クイック", 1503, 1504}, {"ストック", 1505, 1506}};

// Takes the array by reference so that N is deduced from it; a plain pointer does not compile
// here. The group table keeps only a pointer and a count, and this keeps the count right when a
// row is added.
template <std::size_t N>
constexpr int Count(const SystemMenuRow (&)[N]) {
  return static_cast<int>(N);
}

}  // namespace

// Menu places follow the system record's menu table: title 0, option 1, formation 2, scout 3,
// revive 4, release 5, config 6, shop 7, training 8, entry 9, entry side 10, preparation 11,
// map character 12, map 13, test 14, battle character 15.
const SystemMenuGroup kSystemMenuGroups[kSystemMenuGroupCount] = {
    {5, 1475, "タイトルメニュー", 0, 16, kTitleRows, Count(kTitleRows), false},
    {5, 1483, "オプションメニュー", 1, 8, kOptionRows, Count(kOptionRows), false},
    {6, 1028, "編成メニュー", 2, 10, kFormationRows, Count(kFormationRows), false},
    {6, 1032, "「スカウト」", 3, 16, kScoutRows, Count(kScoutRows), false},
    {6, 1033, "「復活」", 4, 16, kReviveRows, Count(kReviveRows), false},
    {6, 1034, "「放出」", 5, 16, kReleaseRows, Count(kReleaseRows), false},
    {6, 1037, "「コンフィグ」", 6, 16, kConfigRows, Count(kConfigRows), true},
    {6, 1031, "「ショップ」", 7, 10, kShopRows, Count(kShopRows), false},
    {7, 1030, "トレーニングメニュー", 8, 10, kTrainingRows, Count(kTrainingRows), false},
    {7, 1031, "「エントリー１」または「エントリー２」", 9, 16, kEntryRows, Count(kEntryRows), false},
    {7, 1032, "「味方」または「敵」", 10, 16, kEntrySideRows, Count(kEntrySideRows), false},
    {7, 1035, "ステージ開始前の準備メニュー", 11, 10, kPrepRows, Count(kPrepRows), false},
    {8, 1035, "マップの全体メニュー(Zキーで呼び出すメニュー)", 13, 16, kMapRows, Count(kMapRows), false},
    {8, 1036, "マップのテストメニュー（Aキーで呼び出すメニュー）", 14, 16, kTestRows, Count(kTestRows), false},
    {9, 1037, "マップのキャラメニュー", 12, 4, kMapCharaRows, Count(kMapCharaRows), false},
    {9, 1039, "マニュアル戦闘のキャラメニュー", 15, 4, kBattleCharaRows, Count(kBattleCharaRows), false},
};

// The index is the term's identity: the layout asks for a term by it, so a row inserted in the
// middle shifts every later term. Rows are not sorted by page; index 13 is on page 5 between rows
// of page 6. Indices 1 to 4 use the same edits as kSys5ForecastEdits. Too many rows fail to
// compile, but missing ones would be filled with zeros. The templates do not carry the length
// limit.
const SystemTermRow kSystemTermRows[kSystemTermRowCount] = {
    {5, 1490, "威力", 4},
    {5, 1471, "命中率", 4},
    {5, 1498, "必殺率", 4},
    {5, 1472, "ダメージ", 4},
    {5, 1495, "行動回数", 4},
    {5, 1491, "ストック", 6},
    {5, 1492, "リザーブ", 6},
    {5, 1493, "セーブデータ", 8},
    {6, 1501, "Ｃキー：リスト切替", 16},
    {6, 1502, "Ｖキー：メインスキルへ", 16},
    {6, 1503, "Ｖキー：リザーブスキルへ", 16},
    {6, 1509, "ＡＳキー：キャラ切替", 16},
    {6, 1518, "Ｆキー：位置交換", 16},
    {5, 1508, "（ストックの単位）", 1},
    {6, 1508, "完全に復元させないと忘れられません！", 38},
    {6, 1510, "このスキルは忘れられません！", 38},
    {6, 1511, "ストックが一杯です！", 38},
    {6, 1497, "セーブする", 16},
    {6, 1498, "やっぱりやめる", 16},
    {6, 1499, "終了する", 16},
    {6, 1500, "やっぱりやめる", 16},
    {6, 1507, "コ持っています", 8},
    {6, 1506, "いくつ？", 8},
    {6, 1512, "在庫", 2},
    {7, 1521, "（「地形」が）", 8},
    {7, 1539, "同キャラ対戦はできません！", 16},
    {7, 1522, "勝目！", 16},
    {7, 1523, "の勝利！", 16},
    {7, 1524, "Ｖキー：戦闘終了", 16},
    {7, 1525, "ステージに挑む", 16},
    {7, 1526, "やっぱりやめる", 16},
    {7, 1527, "リーダーがいません！", 16},
    {8, 1539, "ターン目", 16},
    {8, 1540, "■勝利条件", 16},
    {8, 1541, "■敗北条件", 16},
    {8, 1542, "■その他", 16},
    {8, 1543, "Ｚキー：ターゲットや目的地を表示", 20},
    {7, 1535, "開始する", 16},
    {7, 1536, "やっぱりやめる", 16},
    {7, 1537, "引き返す", 16},
    {7, 1538, "やっぱりやめる", 16},
    {8, 1497, "終了する", 16},
    {8, 1498, "やっぱりやめる", 16},
    {8, 1520, "リトライする", 16},
    {8, 1521, "やっぱりやめる", 16},
    {8, 1522, "クリアする", 16},
    {8, 1523, "やっぱりやめる", 16},
    {8, 1524, "何ターン目にする？", 16},
    {8, 1527, "終了する", 16},
    {8, 1528, "やっぱりやめる", 16},
    {8, 1507, "移動コスト", 8},
    {8, 1508, "移動不可", 8},
    {9, 1509, "を倒した！", 16},
    {9, 1510, "は死んでしまった……", 16},
    {9, 1511, "新しいスキルを覚えた！", 16},
};

// The first nine rows take four ids each, from 1426 + 4 * row. The last three have no maximum, so
// they take two ids each and leave the other fields 0.
const SystemStatusRow kSys5Status[12] = {
    {"HP", 1426, 1427, 1428, 1429},   {"SP", 1430, 1431, 1432, 1433},   {"攻撃", 1434, 1435, 1436, 1437},
    {"守備", 1438, 1439, 1440, 1441}, {"魔力", 1442, 1443, 1444, 1445}, {"抵抗", 1446, 1447, 1448, 1449},
    {"技能", 1450, 1451, 1452, 1453}, {"反応", 1454, 1455, 1456, 1457}, {"敏捷", 1458, 1459, 1460, 1461},
    {"LV", 1462, 1463, 0, 0},         {"EX", 1464, 1465, 0, 0},         {"移動力", 1466, 1467, 0, 0}};

// The ids do not rise with the rows: brightness uses 1627 and 1628, transparency 1625 and 1626.
const SystemNumberRow kSys6ConfigInits[3] = {
    {1623, 1624, "ウィンドウの色"}, {1627, 1628, "ウィンドウの明るさ"}, {1625, 1626, "ウィンドウの透明度"}};

// Each row takes three ids in turn, key, value and up-down, from 1629 + 3 * row.
const SystemIniRow kSys9Ini[6] = {{"ウインドウモード", 1629, 1630, 1631},   {"画面の色数", 1632, 1633, 1634},
                                  {"垂直同期", 1635, 1636, 1637},           {"フレームレート(FPS)", 1638, 1639, 1640},
                                  {"FPSの表示", 1641, 1642, 1643},          {"英語化", 1644, 1645, 1646}};

namespace {

// Uses the same pen as the pages, but its coordinates stay as written, since the 3 % narrowing
// happens only when a system page is made.
DlgTemplate MakeElemDialog() {
  DlgTemplate dialog{IDD_ELEM, "属性の種類", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 131, 65, {}};
  SystemPageLayout pen{dialog};
  pen.Label("名称", 10, 12, 30, 10, 1030);
  pen.Edit(IDC_ELEM_NAME, 44, 10, 40);
  pen.Button(IDC_ELEM_OK, "OK", 18, 40, 44, 14);
  pen.Button(IDC_ELEM_CANCEL, "ｷｬﾝｾﾙ", 70, 40, 44, 14);
  return dialog;
}

}  // namespace

void RegisterDatabaseSystemDialogs() {
  // Static, because the registry is given the addresses of these objects, not of locals that end
  // with the call.
  static DlgTemplate pages[10];
  static DlgTemplate elem;
  static bool made = false;
  // Building again would append another copy of every arrowed caption to a store that is never
  // emptied, so later calls only register the existing templates again.
  if (!made) {
    made = true;
    // Pages are numbered from 1 while the array starts at 0.
    for (int i = 0; i < 10; ++i) pages[i] = MakeSystemPageTemplate(i + 1);
    elem = MakeElemDialog();
  }
  // The loop variable must be a reference: with a copy, the address registered would be that of a
  // loop local.
  for (const DlgTemplate& page : pages) RegisterDialogTemplate(&page);
  RegisterDialogTemplate(&elem);
  // These two calls are outside the guard and run each time.
  RegisterListCommandResources();
  RegisterInputDialogs();
}
