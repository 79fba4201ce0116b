// The generated project's record files: they load in the project's containers and save back
// byte for byte, the records' reference checks find nothing to repair, two runs of the
// generator write the same bytes, and "default\" holds the same data as "data\".

#include "tools/sample_project/sample_project.h"

#include "platform/fs/file_io.h"
#include "shared/project/project_paths.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/sample_tree.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shared by the round-trip test and the reference checks, so a stage added here gets both.
const char* const kStageFiles[] = {"data\\stg\\Stage01.stg2", "data\\stg\\Stage02.stg2",
                                   "data\\stg\\Stage03.stg2", "data\\stg\\Default.stg2"};

// The record's fields as the file layout writes them, without the checks that Save runs.
std::string Fields(cSerial& record) {
  HANDLE h = MemoryCreateWrite();
  record.Exchange(kExchangeWrite, nullptr, h, kCurrentDataVersion);
  std::string bytes = MemoryBytes(h);
  FileClose(h);
  return bytes;
}

// Runs `check` on the record and answers whether any field changed.
bool Repairs(cSerial& record, const std::function<void()>& check) {
  // Compares serialized fields, so a check that rewrites an equal value is no repair, and a change
  // to a member that Exchange doesn't write goes unnoticed.
  std::string before = Fields(record);
  check();
  return Fields(record) != before;
}

// Each test starts from freshly written files and emptied project lists. WriteSampleData takes no
// folder, yet the tests find its output under m_folder, so that member has to exist before SetUp
// runs; gtest constructs the fixture first.
class SampleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataVersionState(0);
    std::string error;
    ASSERT_TRUE(WriteSampleData(error)) << error;
    // Forget what the generator built, so that only the files can fill the lists again.
    ClassList().clear();
    FriendList().clear();
    EnemyList().clear();
    LandList().clear();
    SkillLists().clear();
    CurrentSystem().Clear();
    ProjectDatabase().Clear();
    ProjectWorldMap().Clear();
    // Replaces the whole context, so settings left by the generator can't help the loads either.
    CurrentProject() = ProjectContext();
  }

  TempFolder m_folder;
};

TEST_F(SampleDataTest, EveryRecordFileSavesBackByteIdentical) {
  // Taken before any save, because the saves below go to the same paths and overwrite the
  // generator's output.
  std::map<std::string, std::string> written = ReadTree(m_folder.path() + "/data");
  std::string failed;
  // Fills the project-wide lists. The start event, value names, templates and palettes go into the
  // locals below, and the stages are loaded one by one further down.
  ASSERT_TRUE(LoadSampleData(failed)) << failed;
  cEvent start;
  VECTOR_CLASS<cGValInfo> names;
  VECTOR_CLASS<cMoveAITemplate> templates;
  VECTOR_CLASS<cEvent> events, fallbackEvents;
  VECTOR_CLASS<cEventActPlt> actions;
  ASSERT_TRUE(start.LoadFile(ProjectPaths[kPathStartEvent]));
  ASSERT_TRUE(LoadVectorFile(names, ProjectPaths[kPathGValInfo]));
  ASSERT_TRUE(LoadVectorFile(templates, ProjectPaths[kPathMoveAITemplate]));
  ASSERT_TRUE(LoadVectorFile(events, ProjectPaths[kPathEventPalette]));
  ASSERT_TRUE(LoadVectorFile(fallbackEvents, "data\\plt\\default.plt"));
  ASSERT_TRUE(LoadVectorFile(actions, ProjectPaths[kPathActionPalette]));
  // The file must hold exactly one name entry for each index the program defines, or the load has
  // produced a list of the wrong length.
  ASSERT_EQ(names.count(), kGValInfoCount);

  // Saving starts only after everything above has loaded, so no file is read back from a copy this
  // test has already rewritten.
  ASSERT_TRUE(ProjectDatabase().SaveFiles());
  EXPECT_TRUE(SaveVectorFile(ClassList(), ProjectPaths[kPathClass]));
  EXPECT_TRUE(SaveVectorFile(FriendList(), ProjectPaths[kPathFriend]));
  EXPECT_TRUE(SaveVectorFile(EnemyList(), ProjectPaths[kPathEnemy]));
  EXPECT_TRUE(SaveVectorFile(SkillLists(), ProjectPaths[kPathSkill]));
  EXPECT_TRUE(SaveVectorFile(LandList(), ProjectPaths[kPathLand]));
  EXPECT_TRUE(CurrentSystem().SaveFile(ProjectPaths[kPathSystem]));
  EXPECT_TRUE(ProjectWorldMap().SaveFile(ProjectPaths[kPathWorldMap]));
  EXPECT_TRUE(start.SaveFile(ProjectPaths[kPathStartEvent]));
  EXPECT_TRUE(SaveVectorFile(names, ProjectPaths[kPathGValInfo]));
  EXPECT_TRUE(SaveVectorFile(templates, ProjectPaths[kPathMoveAITemplate]));
  EXPECT_TRUE(SaveVectorFile(events, ProjectPaths[kPathEventPalette]));
  EXPECT_TRUE(SaveVectorFile(fallbackEvents, "data\\plt\\default.plt"));
  EXPECT_TRUE(SaveVectorFile(actions, ProjectPaths[kPathActionPalette]));
  // A new cStage for each file keeps one stage's contents from carrying over into the next.
  for (const char* path : kStageFiles) {
    cStage stage;
    ASSERT_TRUE(stage.LoadFile(path)) << path;
    EXPECT_TRUE(stage.SaveFile(path)) << path;
  }

  std::map<std::string, std::string> saved = ReadTree(m_folder.path() + "/data");
  // Catches a save that creates an extra file, which the loop over the old names would miss.
  ASSERT_EQ(saved.size(), written.size());
  // Indexing a missing name gives an empty string, so a file that vanished fails the comparison.
  // EXPECT_TRUE on == keeps binary contents out of the failure message.
  for (const auto& file : written) EXPECT_TRUE(saved[file.first] == file.second) << file.first;
}

TEST_F(SampleDataTest, RecordFilesCarryTheCurrentDataVersion) {
  // Version 240 as four little-endian bytes. The explicit length is needed because the literal
  // contains zero bytes, which would otherwise end the string after the first character.
  const std::string version240("\xF0\x00\x00\x00", 4);
  int records = 0;
  for (const auto& file : ReadTree(m_folder.path() + "/data")) {
    // The files in this folder are left out of both the version check and the count.
    if (file.first.find("random_name/") == 0) continue;
    EXPECT_EQ(file.second.substr(0, 4), version240) << file.first;
    ++records;
  }
  // 26 in total. A new kind of record file has to be added to this sum, and a file that silently
  // stops being written fails here.
  EXPECT_EQ(records, 17 + 4 + 5);  // database files, stages, palettes and templates
}

TEST_F(SampleDataTest, ReferenceChecksRepairNothing) {
  std::string failed;
  // All lists are loaded before the first check, since references run from one list into another
  // and an empty target list could make a good reference look broken.
  ASSERT_TRUE(LoadSampleData(failed)) << failed;
  cSystem& system = CurrentSystem();
  // The lambda runs between two snapshots of the same record, so each check is judged only by what
  // it does to its own record.
  EXPECT_FALSE(Repairs(system, [&] { system.CheckReferences(); }));
  for (cCompatiType& type : ProjectDatabase().m_CompatiTypes)
    EXPECT_FALSE(Repairs(type, [&] { type.PruneInfl(); }));
  for (cLand& land : LandList()) EXPECT_FALSE(Repairs(land, [&] { land.CheckReferences(); })) << land.m_strName;
  for (cSkillList& list : SkillLists()) {
    EXPECT_FALSE(Repairs(list, [&] { list.FixCategoryRefs(); }));
    // Skills are checked one by one besides their list, so a failure names the skill's index.
    for (cSkill& skill : list.m_Skills)
      EXPECT_FALSE(Repairs(skill, [&] {
        // Both checks run inside one comparison; a repair by either fails the skill.
        skill.CheckReferences();
        skill.CheckClassRef();
      })) << skill.m_nIndex;
  }
  for (cClass& c : ClassList()) EXPECT_FALSE(Repairs(c, [&] { c.CheckReferences(); })) << c.m_strName;
  for (cFriend& f : FriendList()) EXPECT_FALSE(Repairs(f, [&] { f.CheckReferences(); })) << f.m_strHelp;
  for (cEnemy& e : EnemyList()) EXPECT_FALSE(Repairs(e, [&] { e.CheckReferences(); })) << e.m_strName;
  cWorldMap& world = ProjectWorldMap();
  EXPECT_FALSE(Repairs(world, [&] { world.CheckReferences(); }));

  cEvent start;
  ASSERT_TRUE(start.LoadFile(ProjectPaths[kPathStartEvent]));
  for (cEventPage& page : start.m_Pages)
    for (cEventAct& act : page.m_Acts) EXPECT_FALSE(Repairs(act, [&] { act.CheckReferences(); }));

  for (const char* path : kStageFiles) {
    // Loads into the project's shared stage instead of a local one, so whatever a check reads
    // through ProjectStage() is the stage under test.
    cStage& stage = ProjectStage();
    ASSERT_TRUE(stage.LoadFile(path)) << path;
    EXPECT_FALSE(Repairs(stage, [&] { stage.CheckReferences(); })) << path;
    // Goes down through events, pages and acts, comparing at each page and act so that a repair is
    // reported close to where it happens.
    for (cEvent& event : stage.m_Events)
      for (cEventPage& page : event.m_Pages) {
        EXPECT_FALSE(Repairs(page, [&] { page.CheckReferences(); })) << path;
        for (cEventAct& act : page.m_Acts) EXPECT_FALSE(Repairs(act, [&] { act.CheckReferences(); })) << path;
      }
  }
}

TEST(SampleProjectTest, TwoRunsWriteTheSameBytes) {
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(MakeSampleProject(folder.path() + "/first", error)) << error;
  // The second run starts with whatever the first left in memory, and its folder has another name,
  // so neither leftover state nor the output path may reach the files.
  ASSERT_TRUE(MakeSampleProject(folder.path() + "/second", error)) << error;
  std::map<std::string, std::string> first = ReadTree(folder.path() + "/first");
  std::map<std::string, std::string> second = ReadTree(folder.path() + "/second");
  ASSERT_EQ(first.size(), second.size());
  for (const auto& file : first) EXPECT_TRUE(second[file.first] == file.second) << file.first;
  // A second run over an existing project leaves the same bytes too.
  ASSERT_TRUE(MakeSampleProject(folder.path() + "/first", error)) << error;
  // Compares whole maps, so a leftover or additional file fails as well as a changed one.
  EXPECT_TRUE(ReadTree(folder.path() + "/first") == first);
}

TEST(SampleProjectTest, DefaultFolderHoldsTheSameDataAsData) {
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(MakeSampleProject(folder.path() + "/p", error)) << error;
  std::map<std::string, std::string> data = ReadTree(folder.path() + "/p/data");
  // ReadTree's keys are relative to the folder it is given, which lets two trees in different
  // places be compared directly.
  EXPECT_TRUE(ReadTree(folder.path() + "/p/default") == data);
  // These names also keep the test from passing on two empty folders.
  EXPECT_EQ(data.count("database/System.dat"), 1u);
  EXPECT_EQ(data.count("stg/Default.stg2"), 1u);
  EXPECT_EQ(data.count("plt/default.plt"), 1u);
}

}  // namespace
