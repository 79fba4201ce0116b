#pragma once
// Image files decoded ahead of their use on a few worker threads, so that a program loading many
// pictures decodes them side by side. The loader names the files in the order it will load them
// and how often each will be loaded; the texture loader then takes each decoded image from here
// instead of decoding the file again, already keyed when the request names the colour key the
// loader will apply. A file not named, or one that could not be decoded, is decoded by the
// texture loader as usual (which reports its failure). The workers stay a few images ahead of
// the loader, so memory does not grow with the number of files.
//
// Several sets of files may decode at once (a loader's list while the pictures of the start-up
// still decode in the background): each ImagePrefetch is one set with its own workers, and the
// texture loader takes from whichever live set names the file. A file named twice in one set
// with the same key is decoded once; one that another live set still holds for a load, with the
// same key or with none, is left to that set.

#include "platform/gfx/image_decode.h"

#include <memory>
#include <string>
#include <vector>

struct PrefetchRequest {
  std::string programPath;
  int uses = 1;  // loads of the file; its image is freed after the last
  std::uint32_t colorKey = 0;  // applied by the worker (ApplyColorKey); 0 for none
};

struct PrefetchBatch;

// One set of files decoding ahead; ended (its workers joined, its images not taken freed) by
// End or the destructor.
class ImagePrefetch {
 public:
  ImagePrefetch() = default;
  ~ImagePrefetch();
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // Starts decoding (ends this set's earlier files first) on `workers` threads; 0 means one per
  // core, at most eight. Never more workers than files.
  void Start(const std::vector<PrefetchRequest>& requests, unsigned workers = 0);
  void End();
  bool Active() const { return batch_ != nullptr; }
  // Worker threads running for this set (0 when none could be started: nothing is decoded ahead).
  unsigned Workers() const;

 private:
  PrefetchBatch* batch_ = nullptr;
};

// The loader's list: one set shared by the whole program (LoadImages). Starting it ends the
// list's earlier set, never another ImagePrefetch.
void PrefetchImages(const std::vector<PrefetchRequest>& requests);
void EndImagePrefetch();

// Waits for the file's image and counts one use; null when no live set names the file (or all
// its uses are taken) or it could not be decoded. After the last use the caller holds the only
// reference and may take the pixels.
std::shared_ptr<DecodedImage> TakePrefetchedImage(const std::string& programPath);

// Without waiting: true when TakePrefetchedImage would not wait for the file (its image is
// decoded, its decoding failed, or no live set names it). A file asked about is decoded next,
// as if the loader were waiting for it.
bool PrefetchedImageReady(const std::string& programPath);
