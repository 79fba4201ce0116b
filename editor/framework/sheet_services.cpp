#include "editor/framework/sheet_services.h"

namespace {

SHEET_SERVICES& Services() {
  static SHEET_SERVICES services;
  return services;
}

}  // namespace

void SetSheetServices(SHEET_SERVICES services) { Services() = std::move(services); }

const SHEET_SERVICES& SheetServices() { return Services(); }
