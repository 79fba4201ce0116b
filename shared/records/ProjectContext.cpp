#include "shared/records/ProjectContext.h"

ProjectContext& CurrentProject() {
  static ProjectContext context;
  return context;
}
