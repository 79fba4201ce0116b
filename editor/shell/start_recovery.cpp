#include "editor/shell/start_recovery.h"

#include "editor/shell/recovery_copies.h"
#include "platform/fs/save_set.h"
#include "shared/log/report_log.h"

void RecoverInterruptedSaves() {
  const int removed = RemoveStaleTemporariesOfProject();
  if (removed > 0) WriteReport("%d temporary files of interrupted saves removed", removed);
  OfferRecoveryCopies();
}
