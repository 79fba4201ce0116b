/*
 * Keeps one test-play process in gWatch and clears bTestPlay when it ends. CheckEnded learns of
 * the end from the Qt event loop, through a notifier on the child's end handle or, when that
 * handle is negative, through a polling timer.
 */
#include "editor/shell/TestPlayLauncher.h"

#include "editor/shell/editor_state.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/show_command.h"
#include "shared/boxes/message_box.h"

#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace {

constexpr int kPollMs = 200;  // when the system cannot signal the child's end

// Members are destroyed in reverse order, so the notifier is gone before the child whose handle it
// watches.
struct Watch {
  ChildProcess child;
  std::unique_ptr<QSocketNotifier> notifier;
  std::unique_ptr<QTimer> timer;
};

std::unique_ptr<Watch> gWatch;

void CheckEnded() {
  if (!gWatch || !gWatch->child.Poll()) return;
  gWatch->notifier.reset();
  gWatch->timer.reset();
  if (bTestPlay) {
    ECSP("bTestPlay = FALSE;");
    bTestPlay = 0;
  }
}

}  // namespace

bool StartTestPlayProcess(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
  // Both are tested because the Game's notice clears bTestPlay while its process may still be
  // running.
  if (bTestPlay || TestPlayProcessRunning()) {
    if (error) *error = "a test play runs already";
    return false;
  }
  auto watch = std::make_unique<Watch>();
  if (!watch->child.Start(program, arguments, {ShowCommandEnvironmentEntry(SW_SHOW)}, error)) return false;
  if (watch->child.EndHandle() >= 0) {
    watch->notifier = std::make_unique<QSocketNotifier>(watch->child.EndHandle(), QSocketNotifier::Read);
    QObject::connect(watch->notifier.get(), &QSocketNotifier::activated, [] { CheckEnded(); });
  } else {
    watch->timer = std::make_unique<QTimer>();
    QObject::connect(watch->timer.get(), &QTimer::timeout, [] { CheckEnded(); });
    watch->timer->start(kPollMs);
  }
  // Replaced only after a successful start, so a refused one leaves the last status readable.
  gWatch = std::move(watch);
  bTestPlay = 1;
  return true;
}

bool TestPlayProcessRunning() { return gWatch && gWatch->child.Running(); }

int TestPlayProcessStatus() { return gWatch && !gWatch->child.Running() ? gWatch->child.Status() : -1; }
