#include "editor/stage/DLG_GAME_EXPORT.h"

#include "editor/check/editor_check.h"
#include "editor/stage/game_program.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/fs/host_path.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui_types.h"
#include "platform/text/cp932.h"
#include "platform/ui/choice_box.h"
#include "resources/game_export_dialog.h"
#include "shared/boxes/message_box.h"

#include <cstdio>
#include <filesystem>

DLG_GAME_EXPORT::DLG_GAME_EXPORT(DLG_CLASS* parent, WND_MANAGER* registry)
    : DLG_CLASS(IDD_GAME_EXPORT, parent, 1, registry), m_SoundFonts(InstalledSoundFonts()) {
  RegisterGameExportDialog();
  BindClass<DLG_GAME_EXPORT>();
}

void DLG_GAME_EXPORT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  // By default the game goes into "export" beside the project's own folders.
  SetDlgItemTextA(m_hWnd, IDC_GE_FOLDER, DisplayPath("export").c_str());
  SetDlgItemTextA(m_hWnd, IDC_GE_VERSION, StoredGameVersion().c_str());
  HWND fonts = GetDlgItem(m_hWnd, IDC_GE_SOUNDFONT);
  for (const SoundFontChoice& font : m_SoundFonts)
    SendMessageA(fonts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SoundFontLabel(font).c_str()));
  SendMessageA(fonts, CB_SETCURSEL, 0, 0);  // the smallest
  EnableWindow(fonts, ProjectPlaysMidi() && !m_SoundFonts.empty() ? TRUE : FALSE);
  m_bInit = 1;
}

std::string DLG_GAME_EXPORT::FieldText(int id) {
  char buffer[1024] = {};
  GetDlgItemTextA(m_hWnd, id, buffer, sizeof buffer);
  return buffer;
}

GameExportOptions DLG_GAME_EXPORT::ReadOptions() {
  GameExportOptions options;
  options.targetFolder = Cp932ToUtf8(FieldText(IDC_GE_FOLDER));
  options.version = FieldText(IDC_GE_VERSION);
  options.icon = Cp932ToUtf8(FieldText(IDC_GE_ICON));
  const LRESULT font = SendMessageA(GetDlgItem(m_hWnd, IDC_GE_SOUNDFONT), CB_GETCURSEL, 0, 0);
  if (font >= 0 && static_cast<std::size_t>(font) < m_SoundFonts.size()) options.soundFont = m_SoundFonts[font].path;
  FindGameProgram(options.gameProgram);
  return options;
}

void DLG_GAME_EXPORT::Export() {
  GameExportOptions options = ReadOptions();
  if (options.targetFolder.empty()) {
    ErrorBox("書き出し先のフォルダを入力してください。");
    return;
  }
  const std::vector<CheckFinding> findings = CheckCurrentProject();
  const std::string question = ErrorsQuestion(findings, "ゲームを書き出");
  if (!question.empty() && MesBoxHwnd(m_hWnd, question.c_str(), "プロジェクトの検査", MB_YESNO) != IDYES) return;
  if (!StoreGameVersion(options.version)) ErrorBox("バージョンを e_data\\Export.ini に保存できませんでした。");
  const GameExportResult result = ExportGame(options, [this](int step, int steps, const std::string& what) {
    char text[256];
    std::snprintf(text, sizeof text, "[%d/%d] %s", step, steps, what.c_str());
    SetDlgItemTextA(m_hWnd, IDC_GE_PROGRESS, text);
    UpdateWindow(GetDlgItem(m_hWnd, IDC_GE_PROGRESS));
  });
  // The check's warnings (stages still the sample's, ...) with the export's own.
  std::string warnings = WarningLines(findings);
  for (const std::string& warning : result.warnings) warnings += "\n" + warning;
  if (!result.ok) {
    // The last step shown stays: where the export stopped.
    ErrorBox(("ゲームを書き出せませんでした。\n" + result.message + warnings).c_str());
    return;
  }
  char size[64];
  std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(result.bundleBytes) / 1e6);
  const std::string text = "ゲームを書き出しました。\n" + Utf8ToCp932(result.bundleFolder) + "\n" +
                           Utf8ToCp932(result.archive) + "\n大きさ: " + size + warnings;
  MesBoxHwnd(m_hWnd, text.c_str(), "ゲームの書き出し", MB_OK | MB_ICONINFORMATION);
  Close(1);
}

// The folder dialog opens on the folder typed, or on its nearest existing parent; a relative
// one is taken from the project folder, as the export takes it.
void DLG_GAME_EXPORT::BrowseFolder() {
  std::error_code error;
  std::filesystem::path start = std::filesystem::absolute(Cp932ToUtf8(FieldText(IDC_GE_FOLDER)), error);
  while (!std::filesystem::is_directory(start, error) && start.has_relative_path()) start = start.parent_path();
  std::string chosen;
  if (!ChooseFolder("書き出し先のフォルダを選んでください", start.string(), chosen)) return;
  SetDlgItemTextA(m_hWnd, IDC_GE_FOLDER, Utf8ToCp932(chosen).c_str());
}

void DLG_GAME_EXPORT::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  switch (LOWORD(wParam)) {
    case IDC_GE_OK: Export(); return;
    case IDC_GE_FOLDER_BROWSE: BrowseFolder(); return;
    case IDC_GE_CANCEL: Close(0); return;
    default: break;
  }
}

LRESULT DLG_GAME_EXPORT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}
