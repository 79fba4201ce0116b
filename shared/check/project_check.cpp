/*
 * Runs the project check over a snapshot and gathers what it finds in one list. CheckProject names
 * the unreadable files and stops there if a list was not read; otherwise it makes the snapshot the
 * program's current project, runs the database, media, world map and stage checks, and puts the
 * old context back. Some checks compare an index with a count. Others let a record's own
 * CheckReferences mend a copy and compare that with the original, which works only while the
 * snapshot's context is in place. The finished list also yields the exit code.
 */
#include "shared/check/project_check.h"

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/check/ProjectSnapshot.h"
#include "shared/check/check_rules.h"
#include "shared/project/required_pictures.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/util/message_metrics.h"
#include "shared/util/path_util.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace {

bool OutOf(int index, int count) { return IndexOutOfRange(index, count); }

// The context the records' own checks would see for this snapshot.
ProjectContext ContextOf(const ProjectSnapshot& s) {
  // The context points into `s` and does not copy the classes, friends or enemies, so the snapshot
  // must outlive it. CheckProject makes it current only for the length of its own call.
  ProjectContext c;
  c.classes = &s.classes;
  c.friends = &s.friends;
  c.enemies = &s.enemies;
  c.compatiTypeCount = s.database.m_CompatiTypes.count();
  c.partyVariableCount = s.database.m_PartyVals.count();
  c.backCount = s.database.m_Backs.count();
  c.bgmCount = s.database.m_Bgms.count();
  c.pictureCount = s.database.m_Pictures.count();
  c.soundCount = s.database.m_Sounds.count();
  c.attributeCount = s.system.m_Elem.count();
  c.battleMode = s.system.m_nBattleMode;
  c.landCount = s.lands.count();
  c.friendCount = s.friends.count();
  // The snapshot holds no whole skill lists: the records' checks count skills and categories
  // from skillCounts and categoryCounts.
  for (const SkillListRefs& list : s.skillLists) {
    // Both vectors grow together, so index n in either belongs to skill list n.
    c.skillCounts.push_back(static_cast<int>(list.skills.size()));
    c.categoryCounts.push_back(list.categoryCount);
  }
  return c;
}

int SkillListCount(const ProjectSnapshot& s) { return static_cast<int>(s.skillLists.size()); }

// Battle AI entries whose skill the load moves: the entry's own check, run on a copy.
void CheckBattleAI(const cEnemy& enemy, const FindingPlace& place, Findings& out) {
  for (int i = 0; i < enemy.m_BattleAI.count(); ++i) {
    const cBattleAI& entry = enemy.m_BattleAI[static_cast<std::size_t>(i)];
    // Mending a copy shows both whether the entry is bad and what the load would put in its place,
    // so the message can name the two. If 2-50 came back as 2-0 there would be a finding; an entry
    // that comes back unchanged gives none.
    cBattleAI repaired = entry;
    repaired.CheckReferences();
    if (repaired.m_nList != entry.m_nList || repaired.m_nSkill != entry.m_nSkill)
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("戦闘AI %d のスキル %d-%d はありません（スキル %d-%d になります）", i + 1, entry.m_nList,
                             entry.m_nSkill, repaired.m_nList, repaired.m_nSkill));
  }
}

template <class T>
void CheckUnits(const ProjectSnapshot& s, const VECTOR_CLASS<T>& units, RecordList kind, Findings& out) {
  const int classes = s.classes.count();
  if (classes == 0) return;  // the load leaves units alone then
  // Enemy 0 is the list's hidden "none": nothing places or shows it.
  for (int i = kind == RecordList::Enemy ? 1 : 0; i < units.count(); ++i) {
    // The fields common to friends and enemies are read through cChara, so one template serves
    // both.
    const cChara& unit = units[static_cast<std::size_t>(i)];
    const FindingPlace place = RecordPlace(kind, i, unit.m_strName);
    if (OutOf(unit.m_nClass, classes))
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("クラス %d はありません（クラス 1 として遊ばれます）", unit.m_nClass));
    if (OutOf(unit.m_nRewardVariable, s.database.m_PartyVals.count()))
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("撃破時の獲得金のパーティ変数 %d はありません（パーティ変数 1 になります）",
                             unit.m_nRewardVariable));
    if (OutOf(unit.m_nCompatiType, s.database.m_CompatiTypes.count()))
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("相性タイプ %d はありません（相性タイプ 0 になります）", unit.m_nCompatiType));
    // An entry is bad when its list, or its skill within that list, is out of range. With two
    // lists of 10 and 5 skills, 1-4 passes and 1-5 is reported. Each bad entry gets a finding of
    // its own.
    for (const cLearnSkill& entry : unit.m_LearnPlan)
      if (OutOf(entry.m_nList, SkillListCount(s)) || OutOf(entry.m_nSkill, SkillCountIn(s, entry.m_nList)))
        AddFinding(out, FindingLevel::Error, place,
                   FindingText("習得スキル %d-%d はありません（習得表から消えます）", entry.m_nList, entry.m_nSkill));
    // For friends `if constexpr` drops the call altogether; a plain `if` would not compile, since
    // CheckBattleAI takes a cEnemy.
    if constexpr (std::is_same_v<T, cEnemy>) CheckBattleAI(units[static_cast<std::size_t>(i)], place, out);
  }
}

// A picture file as the programs read it: missing, or there and not a whole picture. `file` is
// the file read, or for a missing ".*" name the PNG file asked for first.
bool PictureMissing(const std::string& name, const MediaChecks& media, std::string& file, bool& damaged) {
  // Both outputs are set on each path. True with `damaged` false means there is no file to use,
  // true with `damaged` true means the file is there but failed the picture check. When
  // media.picture is empty, a file that exists passes.
  file = PictureFileOf(name);
  damaged = false;
  // A file outside the project is treated as missing, without a wording of its own.
  if (!InsideProject(file) || !IsRegularFile(file)) {
    std::string extension;
    // A finding should name a file that can be put there, so "title.*" is reported as "title.png".
    // A name with a real extension keeps what PictureFileOf gave.
    if (GetExtension(extension, name) && extension == "*") ChangeExtension(file, name, "png");
    return true;
  }
  damaged = media.picture && !media.picture(file);
  return damaged;
}

void CheckRequiredPictures(const MediaChecks& media, Findings& out) {
  for (const RequiredPicture& picture : RequiredPictures()) {
    std::string file;
    bool damaged = false;
    if (!PictureMissing(picture.file, media, file, damaged)) continue;
    const char* who = picture.editor ? "エディタもゲームも起動できません" : "ゲームが止まります";
    // These pictures belong to no record, so the place stays default and the message alone says
    // which file is meant.
    AddFinding(out, FindingLevel::Error, FindingPlace(),
               damaged ? FindingText("画像 %s が壊れているか、読めない形式です（%s）", file.c_str(), who)
                       : FindingText("必要な画像 %s がありません（%s）", file.c_str(), who));
  }
}

void CheckClassGraphic(const cClass& unitClass, const FindingPlace& place, const MediaChecks& media, Findings& out) {
  // A negative sheet means the graphic number lies outside all the sheets. Numbers run on from
  // sheet to sheet, so the last valid one is the product less 1: 10 sheets of 8 graphics would
  // give 0 to 79. There is then no picture file to look for, hence the early return.
  const int sheet = CharacterSheetOf(unitClass.m_nGraphic);
  if (sheet < 0) {
    AddFinding(out, FindingLevel::Error, place,
               FindingText("グラフィック %d はありません（0 から %d までです。表示されません）", unitClass.m_nGraphic,
                           kCharacterSheets * kGraphicsPerSheet - 1));
    return;
  }
  std::string file;
  bool damaged = false;
  if (PictureMissing(CharacterSheetFile(sheet), media, file, damaged))
    AddFinding(out, FindingLevel::Error, place,
               FindingText(damaged ? "グラフィック %d の画像 %s が壊れています（表示されません）"
                                   : "グラフィック %d の画像 %s がありません（表示されません）",
                           unitClass.m_nGraphic, file.c_str()));
}

// Class 0 is "none": units without a class join no one and it is never drawn.
void CheckClasses(const ProjectSnapshot& s, const MediaChecks& media, Findings& out) {
  for (int i = 1; i < s.classes.count(); ++i) {
    const cClass& unitClass = s.classes[static_cast<std::size_t>(i)];
    const FindingPlace place = RecordPlace(RecordList::Class, i, unitClass.m_strName);
    // Remembers how many findings there were before this class. If the checks below add one, the
    // general warning at the end is skipped; otherwise the same bad value could be reported twice,
    // once exactly and once vaguely.
    const std::size_t before = out.size();
    CheckClassGraphic(unitClass, place, media, out);
    const int list = unitClass.m_nAttackList, skill = unitClass.m_nAttackSkill;
    // Skill 0 is refused along with numbers out of range, as entry 0 of a list is the empty skill:
    // of 10 skills, 1 to 9 pass. A class marked m_bNoAttack needs no attack skill and is not
    // tested.
    if (!unitClass.m_bNoAttack && (OutOf(list, SkillListCount(s)) || skill <= 0 || OutOf(skill, SkillCountIn(s, list))))
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("通常攻撃のスキル %d-%d はありません（通常攻撃ができません）", list, skill));
    if (out.size() != before) continue;
    // Whatever else the class's own check would change on load.
    cClass repaired = unitClass;
    repaired.CheckReferences();
    // Exchange in compare mode needs no file, hence the invalid handle, and gives false when the
    // mended copy differs from the original. Comparing the whole record catches values that have
    // no check of their own here. It is a warning because the load mends them by itself.
    if (!repaired.Exchange(kExchangeCompare, &unitClass, INVALID_HANDLE_VALUE, nDataVersion))
      AddFinding(out, FindingLevel::Warning, place,
                 "読み込み時に直される値があります（最大レベル、素質、属性耐性またはスロットの数。保存すると直ります）");
  }
}

void CheckSkills(const ProjectSnapshot& s, Findings& out) {
  // A skill number is unique only within its list, so each finding's place carries the list number
  // `l` as its group.
  for (int l = 0; l < SkillListCount(s); ++l) {
    const SkillListRefs& list = s.skillLists[static_cast<std::size_t>(l)];
    for (int k = 0; k < static_cast<int>(list.skills.size()); ++k) {
      const SkillRefs& skill = list.skills[static_cast<std::size_t>(k)];
      // Most skills are sound: their place is built only for a finding.
      auto place = [&] { return RecordPlace(RecordList::Skill, k, skill.name, l); };
      if (OutOf(skill.compatiType, s.database.m_CompatiTypes.count()))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("相性タイプ %d はありません（相性タイプ 0 になります）", skill.compatiType));
      if (OutOf(skill.attribute, s.system.m_Elem.count()))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("属性 %d はありません（属性 0 になります）", skill.attribute));
      if (OutOf(skill.learnClass, s.classes.count()))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("習得できるクラス %d はありません（全クラス習得可になります）", skill.learnClass));
      // Categories belong to the list, not to the project: category 3 is valid in a list with 4
      // categories and out of range in one with 3.
      if (OutOf(skill.category, list.categoryCount))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("分類 %d はありません（分類 0 になります）", skill.category));
      if (k == 0) continue;  // the empty skill is never used
      // From here on the messages announce no replacement value: a missing animation is not shown
      // and a missing sound not played, whereas the four references above fall back to 0.
      if (OutOf(skill.charaAnim, s.database.m_CharaAnims.count()))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("キャラアニメ %d はありません（表示されません）", skill.charaAnim));
      if (OutOf(skill.effectAnim, s.database.m_EffectAnims.count()))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("エフェクトアニメ %d はありません（表示されません）", skill.effectAnim));
      if (OutOf(skill.sound, s.database.m_Sounds.count()))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("効果音 %d はありません（鳴りません）", skill.sound));
    }
  }
}

void CheckLands(const ProjectSnapshot& s, Findings& out) {
  // Land 0 is checked like the others; it is no "none" entry such as class 0.
  for (int i = 0; i < s.lands.count(); ++i) {
    const cLand& land = s.lands[static_cast<std::size_t>(i)];
    const FindingPlace place = RecordPlace(RecordList::Land, i, land.m_strName);
    if (land.m_nMoveCost <= 0)
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("移動コスト %d は 1 より小さい値です（1 になります）", land.m_nMoveCost));
    if (OutOf(land.m_nBattleBack, s.database.m_Backs.count()))
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("戦闘背景 %d はありません（背景 1 になります）", land.m_nBattleBack));
  }
}

void CheckSystem(const ProjectSnapshot& s, Findings& out) {
  // There is one system record only, so its place has record number -1 and no name.
  const FindingPlace place = RecordPlace(RecordList::System, -1, std::string());
  if (OutOf(s.system.m_nReadyBack, s.database.m_Backs.count()))
    AddFinding(out, FindingLevel::Error, place,
               FindingText("出撃準備の背景 %d はありません（背景 1 になります）", s.system.m_nReadyBack));
  for (int i = 0; i < s.system.m_Bgm.count(); ++i) {
    // Each slot holds an index into the database's music list. Messages count the slots from 1, so
    // m_Bgm[0] is reported as scene 1.
    const int bgm = s.system.m_Bgm[static_cast<std::size_t>(i)];
    if (OutOf(bgm, s.database.m_Bgms.count()))
      AddFinding(out, FindingLevel::Error, place,
                 FindingText("場面 %d の音楽 %d はありません（音楽なしになります）", i + 1, bgm));
  }
}

}  // namespace

void AddFinding(Findings& out, FindingLevel level, const FindingPlace& place, std::string text) {
  CheckFinding finding;
  finding.level = level;
  finding.place = place;
  finding.text = std::move(text);
  out.push_back(std::move(finding));
}

FindingPlace RecordPlace(RecordList list, int record, const std::string& name, int group) {
  FindingPlace place;
  place.kind = FindingPlaceKind::Record;
  place.list = list;
  place.record = record;
  place.name = name;
  place.group = group;
  return place;
}

bool InsideProject(const std::string& path) {
  // The two tests on the text come before the one that follows links. An empty path is refused, so
  // a caller that allows an empty name has to test for it first, as CheckFiles does.
  return !path.empty() && !IsAbsoluteProgramPath(path) && ResolvesInsideCurrentFolder(path);
}

bool SameProgramPath(const std::string& a, const std::string& b) {
  // Folding turns one byte into one byte, so names of unequal length cannot match, and a single
  // index can walk both strings.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    // The walk goes by character and not by byte. In CP932 the second byte of a two-byte character
    // can have the value of a letter or of '\\'; folding it would make two different characters
    // equal. Such characters must therefore match exactly.
    const std::size_t length = CharByteLength(a, i);
    if (length > 1) {
      if (a.compare(i, length, b, i, length) != 0) return false;
    } else {
      // "data/stg/A.stg2" and "data\stg\a.stg2" become equal here. The cast to unsigned char is
      // needed because std::tolower is undefined for negative values, which single-byte katakana
      // have where char is signed.
      auto fold = [](char c) { return c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
      if (fold(a[i]) != fold(b[i])) return false;
    }
    i += length;
  }
  return true;
}

void CheckDatabase(const ProjectSnapshot& snapshot, const MediaChecks& media, Findings& out) {
  // The order of these calls is the order of the findings. CheckClasses and CheckUnits run the
  // records' own checks, so the current project context must already describe the snapshot.
  CheckRequiredPictures(media, out);
  CheckClasses(snapshot, media, out);
  CheckUnits(snapshot, snapshot.friends, RecordList::Friend, out);
  CheckUnits(snapshot, snapshot.enemies, RecordList::Enemy, out);
  CheckSkills(snapshot, out);
  CheckLands(snapshot, out);
  CheckSystem(snapshot, out);
}

TextChecks GameMessageMeasures() {
  // Bundles the line measure and the two width limits into the argument that CheckProject hands on
  // to CheckStage.
  TextChecks text;
  text.messageLine = MessageLineWidth;
  text.fixedMessageWidth = kFixedMessageTextWidth;
  text.fittedMessageWidth = kFittedMessageTextWidth;
  return text;
}

std::vector<CheckFinding> CheckProject(const ProjectSnapshot& snapshot, const MediaChecks& media, const TextChecks& text) {
  Findings out;
  // Comes before the early return below, so that a project with an unread list still learns which
  // file failed and why.
  for (const auto& [path, reason] : snapshot.unreadable) {
    FindingPlace place;
    place.kind = FindingPlaceKind::Project;
    AddFinding(out, FindingLevel::Error, place, path + " を読み込めません：" + reason);
  }
  // References counted against a list that was not read would all look broken.
  if (!snapshot.listsRead) return out;
  // The records' own checks, run on copies below, count against the snapshot's lists.
  const ProjectContext saved = CurrentProject();
  // The old context has to come back before the function ends: this one points into the snapshot,
  // which in RunProjectCheck is a local variable that is gone once the check returns.
  CurrentProject() = ContextOf(snapshot);
  CheckDatabase(snapshot, media, out);
  CheckMedia(snapshot, media, out);
  CheckWorldMap(snapshot, out);
  for (const StageSnapshot& stage : snapshot.stages) CheckStage(snapshot, stage, text, out);
  // Unchanged stages share one warning instead of getting one each: 3 of 12 stages give a single
  // line with both numbers. Only stages that were read are counted. The result is cast to long
  // because count_if returns a type whose width depends on the platform, while %ld expects a long.
  const auto samples = std::count_if(snapshot.stages.begin(), snapshot.stages.end(),
                                     [](const StageSnapshot& stage) { return stage.sameAsSample; });
  if (samples > 0)
    AddFinding(out, FindingLevel::Warning, FindingPlace(),
               FindingText("ステージ %zu 個のうち %ld 個がサンプルのまま変更されていません", snapshot.stages.size(),
                           static_cast<long>(samples)));
  CurrentProject() = saved;
  return out;
}

std::vector<CheckFinding> RunProjectCheck(const MediaChecks& media, const TextChecks& text) {
  ProjectSnapshot snapshot;
  ReadProjectSnapshot(snapshot);
  return CheckProject(snapshot, media, text);
}

int CountFindings(const std::vector<CheckFinding>& findings, FindingLevel level) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [level](const CheckFinding& f) { return f.level == level; }));
}

bool HasErrors(const std::vector<CheckFinding>& findings) { return CountFindings(findings, FindingLevel::Error) > 0; }

int CheckExitCode(const std::vector<CheckFinding>& findings) {
  // No findings give 0, at least one error gives 1, and findings without an error give 3. Two
  // warnings thus end in 3, and one error added to them makes it 1; a caller that minds only
  // errors must test for 1, not for any value but 0.
  if (findings.empty()) return 0;
  return HasErrors(findings) ? 1 : 3;
}
