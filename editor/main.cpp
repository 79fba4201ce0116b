// The Editor program: enters the project folder, opens the logs, starts the window layer and
// runs the Editor.

#include "editor/boxes/EditorBoxBackend.h"
#include "editor/check/editor_check.h"
#include "editor/database/PROP_DATABASE.h"
#include "editor/export/export_command.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_start.h"
#include "editor/shell/editor_state.h"
#include "editor/shell/project_choice.h"
#include "editor/shell/project_switch.h"
#include "editor/shell/recent_files.h"
#include "editor/shell/start_phases.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_MAIN.h"
#include "platform/core/message_queue.h"
#include "platform/sys/end_signals.h"
#include "platform/sys/memory_hint.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/app/app_icon.h"
#include "shared/app/command_line.h"
#include "shared/app/program_start.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

const ProgramUsage kEditorUsage{
    "dravenfold-editor",
    "Opens the project in PROJECT-FOLDER (by default the current folder) in the Editor.\n"
    "Without a project there, the Editor asks for a project folder, offers the last one used,\n"
    "and can make a new project from the installed sample.\n"
    "With --check, checks the project without a window and prints each finding on a line\n"
    "(level, place, text); the exit status is 0 with none, 1 with errors, 3 with warnings only.\n"
    "  or: dravenfold-editor --export-game FOLDER [PROJECT-FOLDER] [--ignore-check-errors]\n"
    "Exports the project as a game for players into FOLDER (no display needed). The project\n"
    "check runs first and prints its findings on standard error; with errors nothing is\n"
    "exported (exit status 1) unless --ignore-check-errors is given. Warnings do not stop it.\n",
    "  DRAVENFOLD_FIRST_PAINT_EXIT=1  print the start-up steps and quit after the first paint\n"
    "  DRAVENFOLD_EC_LOG=1            the test play's Game writes its low-level log EC_Game.txt\n"
    "  XDG_STATE_HOME                 where the last project folder is kept (~/.local/state)\n"
    "  QT_SCALE_FACTOR                the scale of every window (1.5, 2)\n"};

// On Qt's offscreen and minimal platforms nobody sees a box: boxes then go to the report with
// their default answer, and questions that only a person may answer are not asked.
bool SomeoneSeesBoxes() {
  const QString platform = QGuiApplication::platformName();
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

// Qt's windowing needs a display server, or a platform that needs none (offscreen, minimal).
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// The main window over the stage, owned by the frame, and its window set for minimising.
void InstallMainWindow() {
  SetMainDialogFactory([](HWND frame, WND_MANAGER* registry) -> WND_CLASS* {
    auto* main = new DLG_MAIN(frame, registry, EventPalette());
    if (main->CreateModeless(0, true) == 1) return main;
    delete main;
    return nullptr;
  });
  WindowSetHooks stage;
  stage.ready = [] { return DLG_MAIN::Current() && DLG_MAIN::Current()->m_hWnd && DLG_MAIN::Current()->m_bInit; };
  stage.minimised = [] { return DLG_MAIN::Current() && DLG_MAIN::Current()->m_bMinimised; };
  stage.show = [](bool show) {
    DLG_MAIN* main = DLG_MAIN::Current();
    if (!main) return;
    main->ShowAll(show);
    if (show) main->m_bMinimised = 0;
  };
  stage.focus = []() -> HWND { return DLG_MAIN::Current() ? DLG_MAIN::Current()->m_hWnd : nullptr; };
  stage.reopenPalette = [](int mode) {
    if (DLG_MAIN::Current()) DLG_MAIN::Current()->SetPaletteMode(mode);
  };
  SetWindowSetHooks(kEditModeStage, stage);
}

// The windows' class, which the desktop entry names (X takes it from the application's name when
// the first window is made; Wayland from the desktop file name), and their icon.
// The icon's sizes, drawn while the program starts.
const std::vector<int> kIconSizes{16, 32, 48};
std::shared_future<std::vector<std::vector<std::uint8_t>>> gIconPictures;

void SetWindowIdentity() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kEditorWindowClass));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kEditorWindowClass));
  if (!gIconPictures.valid()) return;
  QIcon icon;
  const std::vector<std::vector<std::uint8_t>>& pictures = gIconPictures.get();
  for (std::size_t i = 0; i < pictures.size() && i < kIconSizes.size(); ++i) {
    const int size = kIconSizes[i];
    const QImage image(pictures[i].data(), size, size, size * 4, QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(image));  // copies the pixels
  }
  QGuiApplication::setWindowIcon(icon);
}

// The window layer places its windows and hands the keyboard over through X, which Wayland does
// not allow: inside a Wayland session the Editor takes the session's X server unless the
// platform is named. The setting is taken back once Qt has read it, so the programs the Editor
// starts (the Game, the browser) keep the desktop's own choice.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  const bool chooseX = (!platform || !*platform) && display && *display;
  if (chooseX) setenv("QT_QPA_PLATFORM", "xcb", 1);
  auto application = std::make_unique<QApplication>(argc, argv);
  if (chooseX) unsetenv("QT_QPA_PLATFORM");
  return application;
}

// The application and the window layer; the boxes when someone sees them.
std::unique_ptr<QApplication> StartWindowLayer(int& argc, char** argv) {
  auto application = MakeApplication(argc, argv);
  application->setQuitOnLastWindowClosed(false);
  SetWindowIdentity();
  InstallQtWindowBackend();
  if (SomeoneSeesBoxes()) InstallEditorBoxes();
  return application;
}

// A start refused before the report exists, or for a folder without a project, says why in a
// box too, when there is a display to show it on (the reason is on standard error already).
void ShowStartFailure(int& argc, char** argv, std::unique_ptr<QApplication>& application) {
  if (ProgramStartFailure().empty() || !HasDisplay()) return;
  if (!application) application = StartWindowLayer(argc, argv);
  if (SomeoneSeesBoxes()) ErrorBox(ProgramStartFailure().c_str());
}

// No folder named and none here (a start from a desktop menu): the person is asked for one,
// after the question of a second start when an Editor runs already (`lock` then holds the
// guard's outcome and `guarded` is set). False when the person chose to end; `folder` gets the
// chosen one.
bool AskForProject(int& argc, char** argv, std::unique_ptr<QApplication>& application, std::string& folder,
                   InstanceLock& lock, bool& guarded) {
  if (!HasDisplay()) return true;
  application = StartWindowLayer(argc, argv);
  if (!SomeoneSeesBoxes()) return true;
  guarded = true;
  if (!GuardEditorInstance(lock)) return false;
  folder = AskForProjectAtStart();
  return !folder.empty();
}

// Whether a person can see the window: shown, larger than a point and on its screen (the
// frame behind the main window is 1 x 1 and far off it).
bool SeenWindow(const QWidget* widget) {
  if (!widget->isWindow() || !widget->isVisible() || widget->width() <= 1 || widget->height() <= 1) return false;
  const QScreen* screen = widget->screen();
  return !screen || screen->geometry().intersects(widget->frameGeometry());
}

// Waits for the first paint of a top-level window a person sees. Once it has been delivered,
// the pictures put off at start-up are loaded; with start phases wanted, the end of the paint
// is marked and the Editor quits instead.
class FirstPaintWatch : public QObject {
 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Paint && target->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(target);
      if (SeenWindow(widget)) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Runs once the paint in progress has been delivered.
        QTimer::singleShot(0, [] {
          if (StartPhasesWanted()) {
            MarkStartPhase("first-paint");
            PostQuitMessage(0);
            return;
          }
          LoadPutOffEditorPictures();
        });
      }
    }
    return false;
  }
};

// Finds and opens the fonts of the application's text on a thread of its own while the project
// loads: the first window's text then waits for them less, or not at all. Qt's font database
// serialises its users.
class FontsAhead {
 public:
  FontsAhead() {
    try {
      thread_ = std::thread([] { QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Aあ")); });
    } catch (const std::system_error&) {
      // Without the thread the first window finds the fonts itself.
    }
  }
  ~FontsAhead() {
    if (thread_.joinable()) thread_.join();
  }
  FontsAhead(const FontsAhead&) = delete;
  FontsAhead& operator=(const FontsAhead&) = delete;

 private:
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  // The start makes its windows, bitmaps and Qt's own buffers: on huge pages, a page fault makes
  // 2 MiB of them instead of 4 KiB (about 2,700 fewer faults before the first paint).
  KeepProgramHeapOnHugePages(std::size_t{32} << 20);
  IgnoreFileSizeLimitSignal();
  if (IsExportCommand(argc, argv)) return RunExportCommand(argc, argv, CheckCurrentProject);
  int checkCode = 0;
  if (RunCheckCommand(argc, argv, checkCode)) return checkCode;
  const CommandLine line = ReadCommandLine(argc, argv, kEditorUsage);
  if (!line.run) return line.exitCode;
  gIconPictures = DrawAppIconsAhead(kIconSizes);
  std::string folder = line.projectFolder;
  std::unique_ptr<QApplication> application;
  InstanceLock lock;
  bool guarded = false;
  if (!line.folderGiven && !HoldsProject() && !AskForProject(argc, argv, application, folder, lock, guarded)) return 0;
  ProgramStartInfo info{"Report_Editor.txt", "EC_Editor.txt", 0, true};
  if (!StartProgramIn(folder, info)) {
    ShowStartFailure(argc, argv, application);
    return 1;
  }
  std::error_code error;
  const std::string project = std::filesystem::current_path(error).string();
  RememberProjectFolder(project);
  AddRecent(RecentKind::Project, project);
  MarkStartPhase("phase main");
  if (!application) application = StartWindowLayer(argc, argv);
  MarkStartPhase("phase qapplication");
  FontsAhead fonts;
  FirstPaintWatch firstPaint;
  application->installEventFilter(&firstPaint);
  InstallMainWindow();
  InstallDatabaseCommand([]() -> DLG_CLASS* { return DLG_MAIN::Current(); });
  const int code = EditorWinMain(guarded ? &lock : nullptr);
  ReleaseHeldReport();  // a start that ended before its single-instance check
  WriteReportEnd();
  // Another project chosen from the recent list: a new start on it, as if named on the command line.
  if (!ProjectToOpenNext().empty()) {
    application.reset();
    StartAgainOn(ProjectToOpenNext(), argv[0]);
    return 1;
  }
  return code;
}
