/*
 * Unregisters a window by comparing pointers; the window itself is not touched.
 */
#include "shared/window/WND_MANAGER.h"

int WND_MANAGER::Remove(WND_CLASS* window) {
  for (int i = 0; i < m_Windows.count(); ++i) {
    if (m_Windows[static_cast<std::size_t>(i)] == window) return m_Windows.EraseAt(i);
  }
  return 0;
}
