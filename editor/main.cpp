// The Editor program: enters the project folder, opens the logs, starts the window layer and
// runs the Editor.

#include "editor/boxes/EditorBoxBackend.h"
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

// The frame builds the main window over the open stage; it minimises and comes back with its
// palette, and reopens the palette of the saved mode.
void InstallMainWindow() {
  SetMainDialogFactory([](HWND frame, WND_MANAGER* registry) -> WND_CLASS* {
    return new DLG_MAIN(frame, registry, EventPalette());
  });
  WindowSetHooks hooks;
  hooks.ready = [] { return DLG_MAIN::Current() && DLG_MAIN::Current()->m_hWnd && DLG_MAIN::Current()->m_bInit; };
  hooks.minimised = [] { return DLG_MAIN::Current() && DLG_MAIN::Current()->m_bMinimised; };
  hooks.show = [](bool show) {
    DLG_MAIN* main = DLG_MAIN::Current();
    if (!main) return;
    main->Show(show);
    if (main->m_pChip && main->m_pChip->m_hWnd) main->m_pChip->Show(show);
    if (show) main->m_bMinimised = 0;
  };
  hooks.focus = [] { return DLG_MAIN::Current() ? DLG_MAIN::Current()->m_hWnd : HWND{}; };
  hooks.reopenPalette = [](int mode) {
    if (DLG_MAIN::Current()) DLG_MAIN::Current()->SetPaletteMode(mode);
  };
  SetWindowSetHooks(kEditModeStage, hooks);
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
  const int code = EditorWinMain();
  WriteReportEnd();
  return code;
}
