#pragma once
// The project's PNG pictures decoded and made into their surfaces side by side on a few worker
// threads, while the main thread waits. Only what the single-pass decoder takes is loaded here,
// and nothing is shown: any other file (missing, BMP, unusual or damaged) is left to the
// surface's own loader on the main thread, which reports it.

#include <string>
#include <vector>

class DIB_CLASS;
struct PIC_LOAD_INFO;

struct PictureJob {
  std::string pngPath;  // a program path, CP932 with '\' separators; empty: nothing to do ahead
  const PIC_LOAD_INFO* request = nullptr;
  DIB_CLASS* surface = nullptr;  // touched by no other thread until the call returns
};

// One answer per job, in the same order: true when its surface was made from its PNG file.
std::vector<bool> LoadPicturesAhead(const std::vector<PictureJob>& jobs);
