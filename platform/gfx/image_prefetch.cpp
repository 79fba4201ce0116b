#include "platform/gfx/image_prefetch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// How many images the workers decode beyond the one the loader waits for, per worker.
constexpr std::size_t kAheadPerWorker = 2;
constexpr unsigned kMostWorkers = 8;

struct Slot {
  std::string path;
  int uses = 0;
  std::uint32_t colorKey = 0;
  bool done = false;
  std::shared_ptr<DecodedImage> image;
};

struct Prefetch {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<Slot> slots;
  std::size_t next = 0;     // the next slot a worker takes
  std::size_t wanted = 0;   // the furthest slot the loader has asked for
  std::size_t ahead = 0;    // how far past it the workers go
  bool stop = false;
  std::vector<std::thread> workers;
};

Prefetch& State() {
  static Prefetch* prefetch = new Prefetch;  // workers may outlive static destruction order
  return *prefetch;
}

void Work(Prefetch& p) {
  for (;;) {
    std::size_t index;
    std::string path;
    std::uint32_t colorKey;
    {
      std::unique_lock<std::mutex> guard(p.lock);
      p.changed.wait(guard, [&p] { return p.stop || p.next >= p.slots.size() || p.next <= p.wanted + p.ahead; });
      if (p.stop || p.next >= p.slots.size()) return;
      index = p.next++;
      path = p.slots[index].path;
      colorKey = p.slots[index].colorKey;
    }
    auto image = std::make_shared<DecodedImage>();
    std::vector<unsigned char> bytes;
    bool ok = ReadWholeFile(path, bytes) && DecodeImage(bytes.data(), bytes.size(), *image, nullptr, colorKey);
    {
      std::lock_guard<std::mutex> guard(p.lock);
      if (ok) p.slots[index].image = std::move(image);
      p.slots[index].done = true;
    }
    p.changed.notify_all();
  }
}

}  // namespace

void PrefetchImages(const std::vector<PrefetchRequest>& requests) {
  EndImagePrefetch();
  Prefetch& p = State();
  {
    std::lock_guard<std::mutex> guard(p.lock);
    p.slots.clear();
    for (const PrefetchRequest& request : requests)
      p.slots.push_back(Slot{request.programPath, request.uses, request.colorKey, false, nullptr});
    p.next = 0;
    p.wanted = 0;
    p.stop = false;
  }
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
  workers = std::min<unsigned>(workers, static_cast<unsigned>(requests.size()));
  {
    std::lock_guard<std::mutex> guard(p.lock);
    p.ahead = kAheadPerWorker * std::max(workers, 1u);
  }
  // A worker that cannot be started only means less decoding ahead; none means none at all.
  for (unsigned i = 0; i < workers; ++i) {
    try {
      p.workers.emplace_back(Work, std::ref(p));
    } catch (const std::system_error&) {
      break;
    }
  }
}

std::shared_ptr<DecodedImage> TakePrefetchedImage(const std::string& programPath) {
  Prefetch& p = State();
  std::unique_lock<std::mutex> guard(p.lock);
  auto slot = std::find_if(p.slots.begin(), p.slots.end(),
                           [&programPath](const Slot& s) { return s.uses > 0 && s.path == programPath; });
  if (slot == p.slots.end() || p.workers.empty()) return nullptr;
  std::size_t index = static_cast<std::size_t>(slot - p.slots.begin());
  if (index > p.wanted) {
    p.wanted = index;
    p.changed.notify_all();
  }
  p.changed.wait(guard, [&p, index] { return p.slots[index].done; });
  Slot& s = p.slots[index];
  std::shared_ptr<DecodedImage> image = s.image;
  if (--s.uses == 0) s.image.reset();
  return image;
}

void EndImagePrefetch() {
  Prefetch& p = State();
  {
    std::lock_guard<std::mutex> guard(p.lock);
    p.stop = true;
  }
  p.changed.notify_all();
  for (std::thread& worker : p.workers) worker.join();
  std::lock_guard<std::mutex> guard(p.lock);
  p.workers.clear();
  p.slots.clear();
}
