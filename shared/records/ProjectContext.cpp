/*
 * Chooses the context per thread through a thread-local pointer, which a ThreadProjectContext sets
 * when constructed and clears when destroyed.
 */
#include "shared/records/ProjectContext.h"

namespace {

thread_local ProjectContext* tOwnContext = nullptr;

}  // namespace

ProjectContext& CurrentProject() {
  if (tOwnContext) return *tOwnContext;
  static ProjectContext context;
  return context;
}

ThreadProjectContext::ThreadProjectContext() { tOwnContext = &m_Context; }

ThreadProjectContext::~ThreadProjectContext() { tOwnContext = nullptr; }
