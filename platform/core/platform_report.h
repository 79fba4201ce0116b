#pragma once
// Where the platform layer reports a fault that it cannot answer with a result (a property page
// whose window cannot be made, ...). The layer does not know the programs' logs: the program
// sets a hook that writes the line to its own log. Without a hook the line is dropped. Any
// thread.

#include <functional>
#include <string>

void SetPlatformReportHook(std::function<void(const std::string& line)> hook);

// Formats one line (printf style) and hands it to the hook.
void PlatformReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
