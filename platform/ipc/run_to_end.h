#pragma once
// Runs a helper program (the system's tar, its dynamic loader) to its end: started directly
// with an argument vector (no shell), its standard output kept, its standard error kept apart.

#include <string>
#include <vector>

struct ProgramOutput {
  int exitCode = -1;  // -1 when it could not start or a signal ended it
  std::string out;
  std::string err;    // the program's own, or why it could not start
};

// Starts `program` (a host path) with argv[0] = program and then `arguments`, with this
// process's environment plus `environment`, and waits for its end. Output is bounded by
// `maxBytes` per stream; what goes beyond is dropped and the run counts as failed.
ProgramOutput RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {}, std::size_t maxBytes = 16u << 20);
