#pragma once
// A PNG file taken apart into its chunks and put back together with fresh check sums, for tests
// that damage one part of a file while the rest stays sound.

#include <string>
#include <vector>

struct PngChunk {
  std::string type;
  std::string body;
};

// The chunks after the signature; empty when the bytes are not a sound chunk sequence.
std::vector<PngChunk> SplitPng(const std::string& bytes);
// The signature and `chunks`, each with its length and a matching check sum.
std::string JoinPng(const std::vector<PngChunk>& chunks);
