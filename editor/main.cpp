// The Editor program: enters the project folder, opens the logs, starts the window layer and
// runs the Editor.

#include "editor/boxes/EditorBoxBackend.h"
#include "editor/shell/editor_start.h"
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

}  // namespace

int main(int argc, char** argv) {
  ProgramStartInfo info{"Report_Editor.txt", "EC_Editor.txt", 0, true};
  if (!StartProgram(argc, argv, info)) return 1;
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  InstallQtWindowBackend();
  if (SomeoneSeesBoxes()) InstallEditorBoxes();
  const int code = EditorWinMain();
  WriteReportEnd();
  return code;
}
