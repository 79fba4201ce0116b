/*
 * Keeps one process-wide source pointer, swapped and read atomically; nothing here deletes it.
 */
#include "platform/input/input_state.h"

#include <atomic>

namespace {
std::atomic<const InputSource*> gSource{nullptr};
}

void SetInputSource(const InputSource* source) { gSource = source; }
const InputSource* GetInputSource() { return gSource; }
