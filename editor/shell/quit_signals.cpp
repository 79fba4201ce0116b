#include "editor/shell/quit_signals.h"

#include "editor/shell/recovery_copies.h"
#include "platform/core/message_queue.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_boxes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

int gPipe[2] = {-1, -1};
HWND gWindow = nullptr;
// Owned by the application object, so it ends with it; made again for a later application.
QPointer<QSocketNotifier> gNotifier;

void OnSignal(int) {
  const char byte = 1;
  const ssize_t written = write(gPipe[1], &byte, 1);
  (void)written;
}

// The frame hands the close to the main window standing then, whose close asks its save
// questions and then destroys the frame. While a message box runs its own loop the close
// waits: delivered inside that loop, it would destroy the window the box's caller still runs in.
void PostCloseWhenNoBox() {
  static bool waiting = false;
  // A file dialog runs its own loop, in which the close would wait unseen: it ends as Cancel,
  // with the notice of a file it cannot open (the one box a file dialog shows), which would
  // otherwise hold the close for ever.
  CancelOpenFileDialog();
  if (OpenMessageBoxCount() > 0) {
    if (!waiting)
      QTimer::singleShot(100, QCoreApplication::instance(), [] {
        waiting = false;
        PostCloseWhenNoBox();
      });
    waiting = true;
    return;
  }
  // To the frame, which outlives the main windows: a main window named now may be replaced
  // (a stage change rebuilds it) before the message is taken, and the close would be lost.
  if (gWindow) PostMessageA(gWindow, WM_CLOSE, 0, 0);
}

}  // namespace

void InstallQuitSignals(HWND window) {
  gWindow = window;
  if (gPipe[0] < 0 && pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  if (gNotifier) return;
  gNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(gNotifier.data(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
    // A logout's SIGKILL may follow within seconds, before an open box or the save questions
    // are answered: the unsaved work goes to recovery copies first.
    WriteRecoveryCopies();
    PostCloseWhenNoBox();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed terminal: the display is still there, so the save questions can be asked.
  sigaction(SIGHUP, &action, nullptr);
}
