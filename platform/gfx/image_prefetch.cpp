#include "platform/gfx/image_prefetch.h"

#include <algorithm>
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

}  // namespace

struct PrefetchBatch {
  std::vector<Slot> slots;
  std::size_t next = 0;     // the next slot a worker takes
  std::size_t wanted = 0;   // the furthest slot the loader has asked for
  std::size_t ahead = 0;    // how far past it the workers go
  bool stop = false;
  int waiting = 0;          // loaders waiting on a slot of this set
  std::vector<std::thread> workers;
};

namespace {

// One lock for every set: the loader looks a file up across all of them.
struct Registry {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<PrefetchBatch*> live;
};

Registry& State() {
  static Registry* registry = new Registry;  // workers may outlive static destruction order
  return *registry;
}

void Work(PrefetchBatch& b) {
  Registry& r = State();
  for (;;) {
    std::size_t index;
    std::string path;
    std::uint32_t colorKey;
    {
      std::unique_lock<std::mutex> guard(r.lock);
      r.changed.wait(guard, [&b] { return b.stop || b.next >= b.slots.size() || b.next <= b.wanted + b.ahead; });
      if (b.stop || b.next >= b.slots.size()) return;
      index = b.next++;
      path = b.slots[index].path;
      colorKey = b.slots[index].colorKey;
    }
    auto image = std::make_shared<DecodedImage>();
    std::vector<unsigned char> bytes;
    bool ok = ReadWholeFile(path, bytes) && DecodeImage(bytes.data(), bytes.size(), *image, nullptr, colorKey);
    {
      std::lock_guard<std::mutex> guard(r.lock);
      if (ok) b.slots[index].image = std::move(image);
      b.slots[index].done = true;
    }
    r.changed.notify_all();
  }
}

// The live set and slot holding a use of the file; false when none does. Under the lock.
bool FindSlot(Registry& r, const std::string& programPath, PrefetchBatch*& batch, std::size_t& index) {
  for (PrefetchBatch* b : r.live) {
    if (b->workers.empty()) continue;
    auto slot = std::find_if(b->slots.begin(), b->slots.end(),
                             [&programPath](const Slot& s) { return s.uses > 0 && s.path == programPath; });
    if (slot == b->slots.end()) continue;
    batch = b;
    index = static_cast<std::size_t>(slot - b->slots.begin());
    return true;
  }
  return false;
}

// Under the lock: whether another live set already decodes the file for a load with this key,
// or without a key (the texture loader keys such an image itself).
bool NamedElsewhere(Registry& r, const PrefetchRequest& request) {
  for (const PrefetchBatch* b : r.live) {
    if (b->workers.empty()) continue;
    for (const Slot& s : b->slots)
      if (s.uses > 0 && s.path == request.programPath && (s.colorKey == request.colorKey || s.colorKey == 0))
        return true;
  }
  return false;
}

// Under the lock: lets the workers run up to the slot.
void Want(Registry& r, PrefetchBatch& b, std::size_t index) {
  if (index <= b.wanted) return;
  b.wanted = index;
  r.changed.notify_all();
}

}  // namespace

ImagePrefetch::~ImagePrefetch() { End(); }

void ImagePrefetch::Start(const std::vector<PrefetchRequest>& requests, unsigned workers) {
  End();
  auto* b = new PrefetchBatch;
  Registry& r = State();
  std::unique_lock<std::mutex> guard(r.lock);
  for (const PrefetchRequest& request : requests) {
    if (NamedElsewhere(r, request)) continue;
    auto same = std::find_if(b->slots.begin(), b->slots.end(), [&request](const Slot& s) {
      return s.path == request.programPath && s.colorKey == request.colorKey;
    });
    if (same != b->slots.end())
      same->uses += request.uses;
    else
      b->slots.push_back(Slot{request.programPath, request.uses, request.colorKey, false, nullptr});
  }
  if (workers == 0) workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
  workers = std::min<unsigned>(workers, static_cast<unsigned>(b->slots.size()));
  b->ahead = kAheadPerWorker * std::max(workers, 1u);
  r.live.push_back(b);
  // A worker that cannot be started only means less decoding ahead; none means none at all.
  for (unsigned i = 0; i < workers; ++i) {
    try {
      b->workers.emplace_back(Work, std::ref(*b));
    } catch (const std::system_error&) {
      break;
    }
  }
  batch_ = b;
}

void ImagePrefetch::End() {
  PrefetchBatch* b = batch_;
  if (!b) return;
  batch_ = nullptr;
  Registry& r = State();
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    b->stop = true;
    workers.swap(b->workers);  // no longer looked up: its files go to the loader's own decoding
  }
  r.changed.notify_all();
  for (std::thread& worker : workers) worker.join();
  std::unique_lock<std::mutex> guard(r.lock);
  r.changed.wait(guard, [b] { return b->waiting == 0; });
  r.live.erase(std::remove(r.live.begin(), r.live.end(), b), r.live.end());
  guard.unlock();
  delete b;
}

unsigned ImagePrefetch::Workers() const {
  if (!batch_) return 0;
  std::lock_guard<std::mutex> guard(State().lock);
  return static_cast<unsigned>(batch_->workers.size());
}

namespace {

ImagePrefetch& ListPrefetch() {
  static ImagePrefetch* list = new ImagePrefetch;  // ended by its users, never at exit
  return *list;
}

}  // namespace

void PrefetchImages(const std::vector<PrefetchRequest>& requests) { ListPrefetch().Start(requests); }

void EndImagePrefetch() { ListPrefetch().End(); }

std::shared_ptr<DecodedImage> TakePrefetchedImage(const std::string& programPath) {
  Registry& r = State();
  std::unique_lock<std::mutex> guard(r.lock);
  PrefetchBatch* b = nullptr;
  std::size_t index = 0;
  if (!FindSlot(r, programPath, b, index)) return nullptr;
  Want(r, *b, index);
  ++b->waiting;
  r.changed.wait(guard, [b, index] { return b->slots[index].done || b->stop; });
  --b->waiting;
  Slot& s = b->slots[index];
  std::shared_ptr<DecodedImage> image;
  if (s.done) {
    image = s.image;
    if (--s.uses == 0) s.image.reset();
  }
  if (b->stop) r.changed.notify_all();  // the set's end waits for its loaders
  return image;
}

bool PrefetchedImageReady(const std::string& programPath) {
  Registry& r = State();
  std::lock_guard<std::mutex> guard(r.lock);
  PrefetchBatch* b = nullptr;
  std::size_t index = 0;
  if (!FindSlot(r, programPath, b, index)) return true;
  Want(r, *b, index);
  return b->slots[index].done;
}
