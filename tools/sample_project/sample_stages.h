#pragma once
// The three stages of the sample project and the Editor's template stage.

#include "shared/records/cStage.h"

#include <string>

constexpr int kSampleStageCount = 3;

// Stage 1 to 3: the record and its program path ("data\stg\StageNN.stg2").
cStage BuildSampleStage(int number);
std::string SampleStagePath(int number);
const char* SampleStageName(int number);
// The template stage "data\stg\Default.stg2": a new stage's defaults.
cStage BuildDefaultStage();
