#pragma once
// A short, stable digest of a byte string, for names that must tell texts apart (a game's
// folder, a lock per project) and read the same on every machine and in every run.

#include <string>

// Eight lower-case hex digits of the 32-bit FNV-1a hash of `bytes`.
std::string TextDigest(const std::string& bytes);
