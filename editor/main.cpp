// The Editor program: enters the project folder, opens the logs, starts the window layer and
// runs the Editor.

#include "editor/boxes/EditorBoxBackend.h"
#include "editor/database/PROP_DATABASE.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_start.h"
#include "editor/shell/editor_state.h"
#include "editor/stage/DLG_CHIP.h"
#include "editor/stage/DLG_MAIN.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/app/program_start.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>

namespace {

// On Qt's offscreen and minimal platforms nobody sees a box: boxes then go to the report with
// their default answer, and questions that only a person may answer are not asked.
bool SomeoneSeesBoxes() {
  const QString platform = QGuiApplication::platformName();
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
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

}  // namespace

int main(int argc, char** argv) {
  ProgramStartInfo info{"Report_Editor.txt", "EC_Editor.txt", 0, true};
  if (!StartProgram(argc, argv, info)) return 1;
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  InstallQtWindowBackend();
  if (SomeoneSeesBoxes()) InstallEditorBoxes();
  InstallMainWindow();
  InstallDatabaseCommand([]() -> DLG_CLASS* { return DLG_MAIN::Current(); });
  const int code = EditorWinMain();
  WriteReportEnd();
  return code;
}
