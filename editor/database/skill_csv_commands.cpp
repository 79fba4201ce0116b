/*
 * Runs the skill editor's save and load of one skill group as a CSV file, from the first question
 * to the closing message. Both commands check the group position, ask to save the current
 * settings, run the commit hook, check the position again and ask about the file itself. Saving
 * then turns the group's stored skills into rows and writes them; loading reads the file into rows
 * and lets the import put them into the caller's working copy. Declining either question, or a
 * failed step, ends the command with false after a message box.
 */
#include "editor/database/skill_csv_commands.h"

#include "editor/database/csv_file.h"
#include "editor/database/skill_csv.h"
#include "platform/fs/file_system.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/format_string.h"
#include "shared/files/file_failure_text.h"
#include "shared/log/report_log.h"

namespace {

const char* const kSaveCaption = "CSVファイルの保存";
const char* const kLoadCaption = "CSVファイルの読込";
const char* const kSaveFirst =
    "このコマンドを実行するには現在の設定（データベース全体）を保存する必要があります。\n\n保存しますか？";
const char* const kCancelled = "中止しました。";
const char* const kCsvFolder = "csv";

// Asks Yes/No; on No shows the cancel message with the same caption and answers false.
bool Confirm(const SkillCsvHost& host, const std::string& text, const char* caption) {
  if (MesBoxHwnd(host.hOwner, text.c_str(), caption, MB_YESNO) == IDYES) return true;
  MesBoxHwnd(host.hOwner, kCancelled, caption, MB_OK);
  return false;
}

// Calling an empty std::function throws, so a hook the host left unset is skipped here.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

void ShowFile(const SkillCsvHost& host, const std::string& file) {
  if (host.showFile) host.showFile(file);
}

// The group's position must name a group of the list: a stale position never falls back on
// another group (the list's checked access would answer group 0).
bool GroupExists(const VECTOR_CLASS<cSkillList>& groups, int group) {
  // Positions are 0-based while the messages count from 1: with 3 groups, position 3 is refused
  // and reported as group 4.
  if (group >= 0 && group < groups.count()) return true;
  ErrorBoxF("スキルグループ %d がありません。CSVファイルの読み書きを中止しました。", group + 1);
  WriteReport("CSV：スキルグループ %d がありません（グループ数 %d）。", group + 1, groups.count());
  return false;
}

}  // namespace

bool SaveSkillCsvCommand(const SkillCsvHost& host, const VECTOR_CLASS<cSkillList>& groups, int group,
                         const CsvColumns& columns) {
  if (!GroupExists(groups, group)) return false;
  if (!Confirm(host, kSaveFirst, kSaveCaption)) return false;
  // A No to the next question does not undo this commit; it only stops the export.
  Call(host.commit);
  // The hook runs editor code that may change the list behind this const reference, so the
  // position is checked again before it is used as an index.
  if (!GroupExists(groups, group)) return false;

  const cSkillList& list = groups[group];
  std::string fileName = SkillCsvFileName(group);
  std::string question;
  FormatString(question,
               "%sデータをCSV形式のファイル「%s」（相対パス）に保存します。\n\n※CSV形式のファイルはExcelで編集してください。\n\n"
               "「%s」に保存しますか？",
               list.m_strName.c_str(), fileName.c_str(), fileName.c_str());
  if (!Confirm(host, question, kSaveCaption)) return false;

  // Checked before any rows are built; the existing file is shown so that the user can rename or
  // delete it and retry.
  if (PathExists(fileName)) {
    ErrorBoxF("保存に失敗しました。\n「%s」は既に存在します。\n新しいCSVファイルを保存するために既存ファイルを削除するかファイル名を"
              "変更してから、再度このコマンドを実行して下さい。",
              fileName.c_str());
    ShowFile(host, fileName);
    return false;
  }
  CsvRows rows;
  ExportSkillCsv(rows, list.m_Skills, columns, SkillCsvDataType(group));
  // The csv folder is made at start-up; one removed since is made again, as then.
  if (!IsDirectory(kCsvFolder)) CreateFolder(kCsvFolder);
  if (!WriteCsvFile(fileName, rows, SkillCsvTextCells(columns))) {
    std::string reason = DescribeFileFailure(fileName, true);
    ErrorBoxF("「%s」の保存に失敗しました。\n%s", fileName.c_str(), reason.c_str());
    WriteReport("CSV：「%s」を書き込めませんでした。%s", fileName.c_str(), reason.c_str());
    ShowFile(host, fileName);
    return false;
  }
  MesBoxHwnd(host.hOwner, "保存完了！", fileName.c_str(), MB_OK);
  ShowFile(host, fileName);
  return true;
}

bool LoadSkillCsvCommand(const SkillCsvHost& host, const VECTOR_CLASS<cSkillList>& groups, int group,
                         VECTOR_CLASS<cSkill>& skills, const CsvColumns& columns) {
  if (!GroupExists(groups, group)) return false;
  if (!Confirm(host, kSaveFirst, kLoadCaption)) return false;
  Call(host.commit);
  if (!GroupExists(groups, group)) return false;

  std::string fileName = SkillCsvFileName(group);
  std::string question;
  FormatString(question,
               "CSV形式のファイル「%s」（相対パス）から%sデータを読み込んで更新します。\n\n※CSV形式のファイルはExcelで編集してください。\n"
               "※現在（読み込む前）のデータ数とCSVファイルのデータ数が一致しないと読み込みに失敗します。\n\n「%s」を読み込みますか？",
               fileName.c_str(), groups[group].m_strName.c_str(), fileName.c_str());
  if (!Confirm(host, question, kLoadCaption)) return false;

  CsvRows rows;
  CsvTextError error;
  SkillCsvImportOptions options;
  options.bAskMissingColumns = true;
  // The reader also fills options.facts, which the import takes along with the rows, so the same
  // options object must go to both calls.
  switch (ReadCsvFile(fileName, rows, error, &options.facts)) {
    case CsvReadResult::Ok:
      break;
    case CsvReadResult::CannotOpen: {
      std::string reason = DescribeFileFailure(fileName, false);
      ErrorBoxF("「%s」の読み込みに失敗しました。\n%s", fileName.c_str(), reason.c_str());
      WriteReport("CSV：「%s」：%s", fileName.c_str(), reason.c_str());
      return false;
    }
    case CsvReadResult::BadText:
      ErrorBoxF("「%s」の読み込みに失敗しました。\n%s", fileName.c_str(), error.strReason.c_str());
      WriteReport("CSV：「%s」：%s", fileName.c_str(), error.strReason.c_str());
      return false;
  }
  // The import's report lines name rows and columns of this file.
  WriteReport("CSV：「%s」を読み込みます。", fileName.c_str());
  // The import reports its own failures, so no second box is shown, and the refresh is skipped
  // because the skills are unchanged.
  if (!ImportSkillCsv(skills, rows, columns, SkillCsvDataType(group), options)) return false;

  // Only the working copy has changed at this point, not the group in the list, which is why the
  // message can offer Cancel as the way back.
  Call(host.refresh);
  MesBoxHwnd(host.hOwner,
             "読み込み完了！\n念のため設定値に問題がないか確認してください。\n問題があった場合、「キャンセル」ボタンを押すことで読み込む前の設定に"
             "戻せます。",
             fileName.c_str(), MB_OK);
  ShowFile(host, fileName);
  return true;
}
