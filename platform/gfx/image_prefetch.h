#pragma once
// Image files decoded ahead of their use on a few worker threads, so that a program loading many
// pictures at start-up decodes them side by side. The loader names the files in the order it
// will load them and how often each will be loaded; the texture loader then takes each decoded
// image from here instead of decoding the file again, already keyed when the request names the
// colour key the loader will apply. A file not named, or one that could not be
// decoded, is decoded by the texture loader as usual (which reports its failure). The workers
// stay a few images ahead of the loader, so memory does not grow with the number of files.

#include "platform/gfx/image_decode.h"

#include <memory>
#include <string>
#include <vector>

struct PrefetchRequest {
  std::string programPath;
  int uses = 1;  // loads of the file; its image is freed after the last
  std::uint32_t colorKey = 0;  // applied by the worker (ApplyColorKey); 0 for none
};

// Starts decoding (ends an earlier prefetch first).
void PrefetchImages(const std::vector<PrefetchRequest>& requests);

// Waits for the file's image and counts one use; null when the file was not named (or all its
// uses are taken) or could not be decoded. After the last use the caller holds the only
// reference and may take the pixels.
std::shared_ptr<DecodedImage> TakePrefetchedImage(const std::string& programPath);

// Waits for the workers to end and frees every image not taken.
void EndImagePrefetch();
