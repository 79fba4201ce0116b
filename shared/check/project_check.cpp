#include "shared/check/project_check.h"

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/check/ProjectSnapshot.h"
#include "shared/check/check_rules.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/util/message_metrics.h"

#include <algorithm>
#include <cctype>

namespace {

bool OutOf(int index, int count) { return IndexOutOfRange(index, count); }

// The context the records' own checks would see for this snapshot.
ProjectContext ContextOf(const ProjectSnapshot& s) {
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
  // The snapshot holds no whole skill lists: the checks count skills from skillCounts.
  for (const SkillListRefs& list : s.skillLists) c.skillCounts.push_back(static_cast<int>(list.skills.size()));
  return c;
}

int SkillListCount(const ProjectSnapshot& s) { return static_cast<int>(s.skillLists.size()); }


template <class T>
void CheckUnits(const ProjectSnapshot& s, const VECTOR_CLASS<T>& units, RecordList kind, Findings& out) {
  const int classes = s.classes.count();
  if (classes == 0) return;  // the load leaves units alone then
  for (int i = 0; i < units.count(); ++i) {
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
    for (const cLearnSkill& entry : unit.m_LearnPlan)
      if (OutOf(entry.m_nList, SkillListCount(s)) || OutOf(entry.m_nSkill, SkillCountIn(s, entry.m_nList)))
        AddFinding(out, FindingLevel::Error, place,
                   FindingText("習得スキル %d-%d はありません（習得表から消えます）", entry.m_nList, entry.m_nSkill));
  }
}

void CheckSkills(const ProjectSnapshot& s, Findings& out) {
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
      if (OutOf(skill.category, list.categoryCount))
        AddFinding(out, FindingLevel::Error, place(),
                   FindingText("分類 %d はありません（分類 0 になります）", skill.category));
    }
  }
}

void CheckLands(const ProjectSnapshot& s, Findings& out) {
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
  const FindingPlace place = RecordPlace(RecordList::System, -1, std::string());
  if (OutOf(s.system.m_nReadyBack, s.database.m_Backs.count()))
    AddFinding(out, FindingLevel::Error, place,
               FindingText("出撃準備の背景 %d はありません（背景 1 になります）", s.system.m_nReadyBack));
  for (int i = 0; i < s.system.m_Bgm.count(); ++i) {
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
  return !path.empty() && !IsAbsoluteProgramPath(path) && ResolvesInsideCurrentFolder(path);
}

bool SameProgramPath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t length = CharByteLength(a, i);
    if (length > 1) {
      if (a.compare(i, length, b, i, length) != 0) return false;
    } else {
      auto fold = [](char c) { return c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
      if (fold(a[i]) != fold(b[i])) return false;
    }
    i += length;
  }
  return true;
}

void CheckDatabase(const ProjectSnapshot& snapshot, Findings& out) {
  CheckUnits(snapshot, snapshot.friends, RecordList::Friend, out);
  CheckUnits(snapshot, snapshot.enemies, RecordList::Enemy, out);
  CheckSkills(snapshot, out);
  CheckLands(snapshot, out);
  CheckSystem(snapshot, out);
}

TextChecks GameMessageMeasures() {
  TextChecks text;
  text.messageLine = MessageLineWidth;
  text.fixedMessageWidth = kFixedMessageTextWidth;
  text.fittedMessageWidth = kFittedMessageTextWidth;
  return text;
}

std::vector<CheckFinding> CheckProject(const ProjectSnapshot& snapshot, const MediaChecks& media, const TextChecks& text) {
  Findings out;
  for (const auto& [path, reason] : snapshot.unreadable) {
    FindingPlace place;
    place.kind = FindingPlaceKind::Project;
    AddFinding(out, FindingLevel::Error, place, path + " を読み込めません：" + reason);
  }
  // References counted against a list that was not read would all look broken.
  if (!snapshot.listsRead) return out;
  CheckDatabase(snapshot, out);
  CheckMedia(snapshot, media, out);
  CheckWorldMap(snapshot, out);
  const ProjectContext saved = CurrentProject();
  CurrentProject() = ContextOf(snapshot);
  for (const StageSnapshot& stage : snapshot.stages) CheckStage(snapshot, stage, text, out);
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
  if (findings.empty()) return 0;
  return HasErrors(findings) ? 1 : 3;
}
