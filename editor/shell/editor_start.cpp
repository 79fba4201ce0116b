#include "editor/shell/editor_start.h"

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/combo_previews.h"
#include "editor/shell/TestPlayNoticeReceiver.h"
#include "editor/shell/VIEW_MAIN.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_idle.h"
#include "editor/shell/editor_state.h"
#include "editor/shell/file_rules.h"
#include "editor/shell/project_load.h"
#include "editor/shell/quit_signals.h"
#include "editor/shell/recent_files.h"
#include "editor/shell/recovery_copies.h"
#include "editor/shell/start_phases.h"
#include "editor/shell/start_recovery.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/audio/ggs4_library.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/fs/host_path.h"
#include "platform/ui/paint.h"
#include "platform/ui/work_ahead.h"
#include "resources/main_menus.h"
#include "shared/app/program_start.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/bad_index.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cWndPosInfo.h"
#include "shared/records/project_objects.h"
#include "shared/sound/BGM_MANAGER.h"
#include "shared/sound/MciSet.h"
#include "shared/window/WND_MANAGER.h"

#include <cstring>
#include <memory>

namespace {

// The music manager and the preview sounds of the Editor.
struct EditorSound {
  BGM_MANAGER bgm;
  OggRow ogg[1]{};
  MidiRow midi[1]{};
  MciSet mci;
};

std::unique_ptr<EditorSound> gSound;
std::unique_ptr<TestPlayNoticeReceiver> gNotices;

constexpr const char* const kInterfaceSounds[] = {"wave\\決定.wav", "wave\\キャンセル.wav", "wave\\エラー.wav",
                                                  "wave\\コピー.wav", "wave\\free.wav", nullptr};

void OpenSound() {
  gSound = std::make_unique<EditorSound>();
  std::strcpy(gSound->ogg[0].szFile, "bgm\\Free.ogg");
  gSound->ogg[0].nVolume = 100;
  std::strcpy(gSound->midi[0].szFile, "bgm\\Free.mid");
  gSound->midi[0].nVolume = 100;
  // The sound font loads and the audio output opens with the first preview.
  Ggs4LoadInBackground(true);
  gSound->bgm.Init(1, gSound->ogg, gSound->midi, 1);
  MciSetInit(gSound->mci);
  MciOpenAll(gSound->mci, "waveaudio", kInterfaceSounds);
  SetComboPreviewPlayers(&gSound->mci, &gSound->bgm);
}

// The sound opens with the first preview: nothing is heard before then, and the first window
// does not wait for the sound files and the players.
void StartSound() { SetComboPreviewStarter(&OpenSound); }

void StopSound() {
  SetComboPreviewStarter(nullptr);
  if (!gSound) return;
  SetComboPreviewPlayers(nullptr, nullptr);
  MciUnInit(gSound->mci);
  gSound->bgm.UnInit();
  gSound.reset();
}

bool CreateFrame() {
  VIEW_MAIN& frame = MainFrame();
  frame.SetLayout(1, 1, 100, 100, 100, 100, WS_OVERLAPPED, 0, 0, 0, 0, 0);
  HWND window = CreateWindowExA(0, kEditorFrameClass, kEditorFrameTitle, WS_OVERLAPPED, 9999, 9999,
                                frame.m_OuterSize.right, frame.m_OuterSize.bottom, nullptr, nullptr, nullptr, nullptr);
  if (!window) {
    NoMemoryClose();
    return false;
  }
  frame.m_hWnd = window;
  SetMainWindowHandle(window);
  return true;
}

}  // namespace

bool GuardEditorInstance(InstanceLock& lock) {
  InstanceLock::Result result = lock.Acquire(kEditorInstanceName);
  if (result == InstanceLock::kAcquired) return true;
  if (result == InstanceLock::kError) {
    WriteReport("%s", "single-instance lock cannot be opened");
    return true;
  }
  int answer = AskPerson("既に起動しています。\n二重起動しますか？  ※非推奨。データの上書き保存に注意！\n", "二重起動",
                         MB_YESNO);
  if (answer == 0) {
    ReportToTerminal("another Editor is running and nobody can be asked whether to start a second one: this start ends");
    return false;
  }
  return answer == IDYES;
}

bool RegisterEditorFrameClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.lpszClassName = kEditorFrameClass;
  registered = RegisterClassExA(&windowClass) != 0;
  return registered;
}

bool InitEditor() {
  InstallEditorFileRules();
  if (!PrepareProjectFolder()) return false;
  RecoverInterruptedSaves();
  RegisterMainMenus();
  StartSound();
  // Before the configuration loads: its placements are kept on this screen, not a default one.
  cWndPosInfo::SetScreenSizeQuery([](int& width, int& height) {
    width = GetSystemMetrics(SM_CXFULLSCREEN);
    height = GetSystemMetrics(SM_CYFULLSCREEN);
  });
  MarkStartPhase("phase project-load-start");
  if (!LoadConfigAndProject()) return false;
  MarkStartPhase("phase project-loaded");
  // The stage opened at start is a recent file as much as one opened from the menu.
  if (ReopenLastStage(EditorConfig().m_strLastStage))
    AddRecent(RecentKind::Stage, ToHostPath(StageEdit().m_strStagePath));
  InstallWindowSurfaces();
  // A bad index in a list is reported and the Editor keeps running: the designer's work stays.
  SetMainWindowCloser(nullptr);
  if (!CreateFrame()) return false;
  HWND window = MainFrame().m_hWnd;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  StartQtWorkAhead();
  MainFrame().Setup(&EditorWindows());
  MainFrame().m_hWnd = window;
  // Before the notice socket appears: whoever sees it may ask this Editor to stop at once.
  InstallQuitSignals(window);
  gNotices = std::make_unique<TestPlayNoticeReceiver>();
  if (!gNotices->Open(window)) WriteReport("%s", "test-play notices cannot be received (another Editor listens)");
  MainFrame().CreateMainDialog();
  const WindowSetHooks& stage = GetWindowSetHooks(kEditModeStage);
  if (StageEdit().m_bStageOpen && stage.reopenPalette) stage.reopenPalette(EditorConfig().m_nEditMode);
  if (stage.focus)
    if (HWND main = stage.focus()) SetFocus(main);
  bEditorInitialised = 1;
  MarkStartPhase("phase windows-made");
  return true;
}

void UnInitEditor() {
  FinishQtWorkAhead();
  gNotices.reset();
  MainFrame().DeleteMainDialog();
  if (bEditorInitialised) {
    cEditConfig& config = EditorConfig();
    const STAGE_EDIT& edit = StageEdit();
    config.m_strLastStage = edit.m_bStageOpen ? edit.m_strStagePath : UnopenedLastStage();
    config.m_nEditMode = edit.m_nPaletteMode;
    // Written only when it changed: an end with nothing changed leaves every file as it was.
    const std::string bytes = config.FileBytes();
    if (!SameAsKnownContent(ProjectPaths[kPathEditConfig], bytes) &&
        !SaveRecordFileBytes(ProjectPaths[kPathEditConfig], bytes))
      WriteReportECBox("%s の保存に失敗しました！", ProjectPaths[kPathEditConfig]);
  }
  // Written only when its names changed: another Editor's names saved since are kept.
  if (!SaveVectorFileIfChanged(CommonVariableList(), ProjectPaths[kPathGValInfo]))
    WriteReportECBox("%s の保存に失敗しました！", ProjectPaths[kPathGValInfo]);
  StopSound();
  // Every save question was answered: copies written while one waited are no longer needed.
  if (bEditorInitialised) DiscardRecoveryCopies();
  bEditorInitialised = 0;
  RemoveEditorFileRules();
}

int RunEditorLoop() {
  MSG message{};
  for (;;) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      if (!EditorWindows().PreTranslate(&message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      continue;
    }
    if (bTestPlay || !bAppActive)
      WaitMessage();
    else
      EditorIdle();
  }
  UnInitEditor();
  return static_cast<int>(message.wParam);
}

int EditorWinMain(InstanceLock* guarded) {
  InstanceLock own;
  InstanceLock& lock = guarded ? *guarded : own;
  if (!guarded && !GuardEditorInstance(lock)) {
    WithdrawHeldReport();
    return 0;
  }
  ReleaseHeldReport();
  if (!RegisterEditorFrameClass()) return 0;
  // A project that could not be loaded ends the Editor with a failure status.
  if (!InitEditor()) return 1;
  const int code = RunEditorLoop();
  lock.Release();
  return code;
}
