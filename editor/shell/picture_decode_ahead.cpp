#include "editor/shell/picture_decode_ahead.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace {

constexpr unsigned kMostWorkers = 8;

void DecodeUntilDone(const std::vector<std::string>& paths, std::vector<DecodedPicture>& pictures,
                     std::atomic<std::size_t>& next) {
  std::vector<unsigned char> bytes;
  for (std::size_t i = next++; i < paths.size(); i = next++) {
    if (paths[i].empty() || !ReadWholeFile(paths[i], bytes)) continue;
    DecodedPicture& picture = pictures[i];
    picture.decoded = DecodePlainPng(bytes.data(), bytes.size(), picture.image, picture.alpha);
  }
}

}  // namespace

std::vector<DecodedPicture> DecodePicturesAhead(const std::vector<std::string>& pngPaths) {
  std::vector<DecodedPicture> pictures(pngPaths.size());
  std::atomic<std::size_t> next{0};
  unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers) - 1;
  helpers = std::min<unsigned>(helpers, static_cast<unsigned>(pngPaths.size()));
  std::vector<std::thread> workers;
  // A helper that cannot be started only means fewer side by side; this thread decodes too.
  for (unsigned i = 0; i < helpers; ++i) {
    try {
      workers.emplace_back(DecodeUntilDone, std::cref(pngPaths), std::ref(pictures), std::ref(next));
    } catch (const std::system_error&) {
      break;
    }
  }
  DecodeUntilDone(pngPaths, pictures, next);
  for (std::thread& worker : workers) worker.join();
  return pictures;
}
