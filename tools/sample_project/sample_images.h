#pragma once
// The picture files of the sample project: every image the Game's image table names (except
// the optional debug and extra character sheets) and the battle backgrounds.

#include <string>
#include <vector>

// Program paths of the pictures written, in writing order.
const std::vector<std::string>& SampleImagePaths();
// Writes every picture below the host folder `root`; false when one could not be written.
bool WriteSampleImages(const std::string& root);
