/*
 * Passes a show command between processes as environment text.
 */
#include "platform/ipc/show_command.h"

#include <cstdlib>

int StartupShowCommand() {
  const char* value = std::getenv(kShowCommandVariable);
  if (!value || !*value) return SW_SHOWDEFAULT;
  int command = 0;
  for (const char* p = value; *p; ++p) {
    // At most two digits, so command cannot overflow; "11" is accepted, "12" fails the range check
    // below.
    if (*p < '0' || *p > '9' || p - value >= 2) return SW_SHOWDEFAULT;
    command = command * 10 + (*p - '0');
  }
  return command <= 11 ? command : SW_SHOWDEFAULT;
}

std::string ShowCommandEnvironmentEntry(int showCommand) {
  return std::string(kShowCommandVariable) + "=" + std::to_string(showCommand);
}
