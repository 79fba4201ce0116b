#pragma once
// The cleared flags a new game starts with: stage numbers (and cleared-stage conditions) from 0
// to 999. The Game refuses a world-map page that names one outside them.

constexpr int kStageFlagCount = 1000;
