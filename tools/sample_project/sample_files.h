#pragma once
// Where the generator writes: program paths ("image\Title.png", CP932 with '\') below the
// output folder, turned into host paths.

#include <string>

// The host path of `programPath` below the host folder `root`.
std::string HostPathIn(const std::string& root, const std::string& programPath);
// Creates the folders above a host path that are missing.
void CreateParentFolders(const std::string& hostPath);
// Writes bytes to a host path, creating its folders; false when the file cannot be written.
bool WriteHostFile(const std::string& hostPath, const std::string& bytes);
// Appends `value` as `bytes` little-endian bytes, or big-endian.
void PutLittle(std::string& out, unsigned value, int bytes);
void PutBig(std::string& out, unsigned value, int bytes);
