/*
 * Sums fixed weights over plain counts, where each vector's length stands for the number of
 * enemies or events.
 */
#include "shared/containers/undo_estimate.h"

// 100 chips, enemies with 2 and 0 entries and one event of 1 page give 400 + 104 + 56 + 104 = 664.
std::uint32_t EstimateUndoSize(std::size_t chipCount, const std::vector<int>& moveAIPerEnemy,
                               const std::vector<int>& pagesPerEvent) {
  std::uint32_t size = static_cast<std::uint32_t>(chipCount * 4);
  for (int entries : moveAIPerEnemy) size += 56 + 24 * static_cast<std::uint32_t>(entries);
  for (int pages : pagesPerEvent) size += 80 + 24 * static_cast<std::uint32_t>(pages);
  return size;
}

std::uint32_t EstimateWorldUndoSize(std::size_t cellCount, const std::vector<int>& pagesPerEvent) {
  std::uint32_t size = static_cast<std::uint32_t>(cellCount * 4);
  for (int pages : pagesPerEvent) size += 64 + 24 * static_cast<std::uint32_t>(pages);
  return size;
}
