#pragma once
// Fixed-weight estimates of the memory one undo snapshot takes, weighed by the editors against
// the free memory before they store a snapshot. The weights do not follow the real sizes.

#include <cstdint>
#include <vector>

// Stage editor: 4 bytes per map chip, 56 + 24 per move-AI entry for every placed enemy,
// 80 + 24 per page for every event.
std::uint32_t EstimateUndoSize(std::size_t chipCount, const std::vector<int>& moveAIPerEnemy,
                               const std::vector<int>& pagesPerEvent);

// World-map editor: 4 bytes per cell, 64 + 24 per page for every placed world event.
std::uint32_t EstimateWorldUndoSize(std::size_t cellCount, const std::vector<int>& pagesPerEvent);
