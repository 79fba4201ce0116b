#pragma once
// Base of the device's objects: counted references, as callers of the device expect. An object
// is deleted when its last reference is released; the device takes its own reference to
// whatever it has bound (render target, textures, streams), so a caller's release never leaves
// the device drawing with a freed object.

#include "platform/core/win_types.h"

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  ULONG AddRef() { return ++m_refs; }
  ULONG Release() {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~RefCounted() = default;

 private:
  ULONG m_refs = 1;
};

// Takes a reference to `next` and drops the one held in `slot`.
template <class T>
void ReplaceRef(T*& slot, T* next) {
  if (next) next->AddRef();
  if (slot) slot->Release();
  slot = next;
}
