#pragma once
// The display lines of the Game's report log: screen mode, colour depth, the drawing system's
// version, texture memory, the adapters with their limits and capabilities, and a table of the
// resource kinds the device supports.

#include <cstdio>
#include <string>

// Appends the display lines to the report log; false when it cannot be opened.
bool WriteDisplayReport(int formatTable);
// The version, adapter and format lines; false when the renderer has not started.
bool WriteDxDiagReport(std::FILE* file, int formatTable);
// The display driver's interface version: 9 on this system.
int GetDdiVersion();
// The number formed by the leading digits of a driver interface version text; 99999 when
// there are none or they make 0.
int ParseDdiVersion(const std::string& text);
