#include "editor/stage/DLG_GAME_EXPORT.h"

#include "editor/check/editor_check.h"
#include "editor/stage/game_program.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/fs/host_path.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/ui_types.h"
#include "platform/text/cp932.h"
#include "platform/ui/choice_box.h"
#include "resources/game_export_dialog.h"
#include "shared/boxes/message_box.h"

#include <cstdio>
#include <filesystem>

namespace {

// Posted by the export's thread: a new step (wParam 0), or its end (wParam 1).
constexpr UINT WM_EXPORT_NEWS = WM_APP + 87;
constexpr int kBarSteps = 7;

}  // namespace

DLG_GAME_EXPORT::DLG_GAME_EXPORT(DLG_CLASS* parent, WND_MANAGER* registry)
    : DLG_CLASS(IDD_GAME_EXPORT, parent, 1, registry), m_SoundFonts(InstalledSoundFonts()) {
  RegisterGameExportDialog();
  BindClass<DLG_GAME_EXPORT>();
}

DLG_GAME_EXPORT::~DLG_GAME_EXPORT() {
  m_bCancel = true;
  if (m_Worker.joinable()) m_Worker.join();
}

void DLG_GAME_EXPORT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  // The folder typed last time; at first "<project>-export" beside the project's folder (the
  // project's own folder and those around it are refused).
  std::string folder = StoredExportFolder();
  if (folder.empty()) {
    std::error_code error;
    const std::filesystem::path project = std::filesystem::current_path(error);
    folder = Utf8ToCp932((project.parent_path() / (project.filename().string() + "-export")).string());
  }
  SetDlgItemTextA(m_hWnd, IDC_GE_FOLDER, folder.c_str());
  SendMessageA(GetDlgItem(m_hWnd, IDC_GE_PROGRESS_BAR), PBM_SETRANGE32, 0, kBarSteps);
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
  if (m_bRunning) return;
  GameExportOptions options = ReadOptions();
  if (options.targetFolder.empty()) {
    ErrorBox("書き出し先のフォルダを入力してください。");
    return;
  }
  const std::vector<CheckFinding> findings = CheckCurrentProject();
  const std::string question = ErrorsQuestion(findings, "ゲームを書き出");
  if (!question.empty() && MesBoxHwnd(m_hWnd, question.c_str(), "プロジェクトの検査", MB_YESNO) != IDYES) return;
  if (!StoreGameVersion(options.version)) ErrorBox("バージョンを e_data\\Export.ini に保存できませんでした。");
  StoreExportFolder(FieldText(IDC_GE_FOLDER));
  m_strCheckWarnings = WarningLines(findings);
  Start(options);
}

// Runs the export on its own thread; the dialog hears of each step and of the end by posted
// messages, so that it keeps drawing and answering キャンセル meanwhile.
void DLG_GAME_EXPORT::Start(const GameExportOptions& options) {
  m_Options = options;
  m_Options.cancelled = [this] { return m_bCancel.load(); };
  m_bCancel = false;
  m_bRunning = true;
  EnableFields(false);
  SendMessageA(GetDlgItem(m_hWnd, IDC_GE_PROGRESS_BAR), PBM_SETPOS, 0, 0);
  HWND window = m_hWnd;
  m_Worker = std::thread([this, window] {
    GameExportResult result = ExportGame(m_Options, [this, window](int step, int, const std::string& what) {
      {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_nStep = step;
        m_strStep = what;
      }
      PostMessageA(window, WM_EXPORT_NEWS, 0, 0);
    });
    {
      std::lock_guard<std::mutex> hold(m_Lock);
      m_Result = std::move(result);
    }
    PostMessageA(window, WM_EXPORT_NEWS, 1, 0);
  });
}

void DLG_GAME_EXPORT::ShowProgress() {
  int step;
  std::string what;
  {
    std::lock_guard<std::mutex> hold(m_Lock);
    step = m_nStep;
    what = m_strStep;
  }
  char text[256];
  std::snprintf(text, sizeof text, "[%d/%d] %s", step, kBarSteps, what.c_str());
  SetDlgItemTextA(m_hWnd, IDC_GE_PROGRESS, text);
  // A step's bar fills when it is done: the first step shows an empty bar.
  SendMessageA(GetDlgItem(m_hWnd, IDC_GE_PROGRESS_BAR), PBM_SETPOS, static_cast<WPARAM>(step - 1), 0);
}

void DLG_GAME_EXPORT::Finished() {
  if (m_Worker.joinable()) m_Worker.join();
  m_bRunning = false;
  ShowProgress();
  EnableFields(true);
  const GameExportResult result = m_Result;
  if (result.cancelled) {
    Close(0);
    return;
  }
  if (result.earlierExport) {
    if (MesBoxHwnd(m_hWnd, result.message.c_str(), "ゲームの書き出し", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    GameExportOptions replace = m_Options;
    replace.replaceEarlier = true;
    Start(replace);
    return;
  }
  // The check's warnings (stages still the sample's, ...) with the export's own.
  std::string warnings = m_strCheckWarnings;
  for (const std::string& warning : result.warnings) warnings += "\n" + warning;
  if (!result.ok) {
    // The last step shown stays: where the export stopped.
    ErrorBox(("ゲームを書き出せませんでした。\n" + result.message + warnings).c_str());
    return;
  }
  SendMessageA(GetDlgItem(m_hWnd, IDC_GE_PROGRESS_BAR), PBM_SETPOS, kBarSteps, 0);
  char size[64];
  std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(result.bundleBytes) / 1e6);
  const std::string text = "ゲームを書き出しました。\n" + Utf8ToCp932(result.bundleFolder) + "\n" +
                           Utf8ToCp932(result.archive) + "\n大きさ: " + size + warnings;
  MesBoxHwnd(m_hWnd, text.c_str(), "ゲームの書き出し", MB_OK | MB_ICONINFORMATION);
  Close(1);
}

// キャンセル or closing the window while the export runs: the export is told to end, removes
// what it wrote, and its end closes the dialog.
void DLG_GAME_EXPORT::CancelExport() {
  if (!m_bRunning) {
    Close(0);
    return;
  }
  m_bCancel = true;
  SetDlgItemTextA(m_hWnd, IDC_GE_PROGRESS, "取り消しています...");
}

void DLG_GAME_EXPORT::EnableFields(bool enable) {
  for (int id : {IDC_GE_FOLDER, IDC_GE_FOLDER_BROWSE, IDC_GE_VERSION, IDC_GE_ICON, IDC_GE_OK})
    EnableWindow(GetDlgItem(m_hWnd, id), enable ? TRUE : FALSE);
  EnableWindow(GetDlgItem(m_hWnd, IDC_GE_SOUNDFONT),
               enable && ProjectPlaysMidi() && !m_SoundFonts.empty() ? TRUE : FALSE);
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
    case IDC_GE_CANCEL: CancelExport(); return;
    default: break;
  }
}

LRESULT DLG_GAME_EXPORT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_EXPORT_NEWS) {
    if (wParam == 1) Finished();
    else ShowProgress();
    return 1;
  }
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    CancelExport();
    return 1;
  }
  return handled;
}
