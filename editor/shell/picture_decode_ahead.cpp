/*
 * Shares the jobs among threads through one atomic counter, each thread taking the next index
 * until the list runs out. An index is handed out once, so the threads write different elements of
 * `loaded` and need no lock. The calling thread works through the list too, then joins the helpers
 * before reading the results.
 */
#include "editor/shell/picture_decode_ahead.h"

#include "editor/framework/DIB_CLASS.h"
#include "platform/gfx/image_decode.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace {

constexpr unsigned kMostWorkers = 8;

void LoadUntilDone(const std::vector<PictureJob>& jobs, std::vector<char>& loaded, std::atomic<std::size_t>& next) {
  std::vector<unsigned char> bytes;
  for (std::size_t i = next++; i < jobs.size(); i = next++) {
    const PictureJob& job = jobs[i];
    if (job.pngPath.empty() || !job.request || !job.surface || !ReadWholeFile(job.pngPath, bytes)) continue;
    DecodedImage image;
    bool alpha = false;
    if (!DecodePlainPng(bytes.data(), bytes.size(), image, alpha)) continue;
    loaded[i] = job.surface->LoadDecodedPicture(*job.request, image, alpha) ? 1 : 0;
  }
}

}  // namespace

std::vector<bool> LoadPicturesAhead(const std::vector<PictureJob>& jobs) {
  // Not vector<bool>, whose packed bits would make writes to neighbouring elements a data race.
  std::vector<char> loaded(jobs.size(), 0);
  std::atomic<std::size_t> next{0};
  // An unknown core count of 0 becomes 1, giving no helpers; 16 cores give 7.
  unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers) - 1;
  helpers = std::min<unsigned>(helpers, static_cast<unsigned>(jobs.size()));
  std::vector<std::thread> workers;
  // A helper that cannot be started only means fewer side by side; this thread loads too.
  for (unsigned i = 0; i < helpers; ++i) {
    try {
      workers.emplace_back(LoadUntilDone, std::cref(jobs), std::ref(loaded), std::ref(next));
    } catch (const std::system_error&) {
      break;
    }
  }
  LoadUntilDone(jobs, loaded, next);
  for (std::thread& worker : workers) worker.join();
  return std::vector<bool>(loaded.begin(), loaded.end());
}
