#include "editor/shell/start_recovery.h"

#include "editor/shell/recovery_copies.h"
#include "platform/fs/save_set.h"
#include "shared/app/program_start.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"

void RecoverInterruptedSaves() {
  // An interrupted save the start had to set aside: said before anything else is asked.
  if (!ProgramStartNotice().empty()) AskPerson(ProgramStartNotice().c_str(), "保存の中断", MB_OK | MB_ICONEXCLAMATION);
  const int removed = RemoveStaleTemporariesOfProject();
  if (removed > 0) WriteReport("%d temporary files of interrupted saves removed", removed);
  OfferRecoveryCopies();
}
