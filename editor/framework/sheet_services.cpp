/*
 * Holds the one shared set of sheet services, whose functions are empty until SetSheetServices
 * first installs some.
 */
#include "editor/framework/sheet_services.h"

namespace {

SHEET_SERVICES& Services() {
  static SHEET_SERVICES services;
  return services;
}

}  // namespace

SHEET_SERVICES SetSheetServices(SHEET_SERVICES services) {
  SHEET_SERVICES previous = std::move(Services());
  Services() = std::move(services);
  return previous;
}

const SHEET_SERVICES& SheetServices() { return Services(); }
