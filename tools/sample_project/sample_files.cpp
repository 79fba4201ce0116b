/*
 * Turns program paths into host paths, writes files below them and packs integers into byte
 * strings for the binary formats.
 */
#include "tools/sample_project/sample_files.h"

#include "platform/text/cp932.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::string HostPathIn(const std::string& root, const std::string& programPath) {
  std::string slashed;
  for (std::size_t i = 0; i < programPath.size();) {
    std::size_t n = CharByteLength(programPath, i);
    // Checks for a one-byte character because the second byte of a CP932 character can also be
    // 0x5C; replacing that one would break the character.
    if (n == 1 && programPath[i] == '\\')
      slashed += '/';
    else
      slashed.append(programPath, i, n);
    i += n;
  }
  return root + "/" + Cp932ToUtf8(slashed);
}

void CreateParentFolders(const std::string& hostPath) {
  // An error here is dropped; WriteHostFile notices it when the file fails to open.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path(), ec);
}

bool WriteHostFile(const std::string& hostPath, const std::string& bytes) {
  CreateParentFolders(hostPath);
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the check so that a late write error is still reported.
  out.flush();
  return static_cast<bool>(out);
}

void PutLittle(std::string& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutBig(std::string& out, unsigned value, int bytes) {
  // Highest byte first: 480 in two bytes gives 01 E0, where PutLittle gives E0 01.
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
