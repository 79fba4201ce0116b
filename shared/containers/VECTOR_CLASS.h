#pragma once
// The growable array that holds every list of the data model: a standard vector whose `at`
// tests its index. A bad index writes "err V[%d] ( %d , %d )" (index, count, element size) to the
// logs, closes the main window and answers element 0 (or, for an empty array, a default
// element owned by the thread) so that the caller never reads outside the array.

#include "shared/containers/bad_index.h"

#include <cstddef>
#include <vector>

template <class T, CloseStyle Style = CloseStyle::ProgramDefault>
class VECTOR_CLASS : public std::vector<T> {
 public:
  using Base = std::vector<T>;
  using Base::Base;

  VECTOR_CLASS() = default;
  VECTOR_CLASS(const VECTOR_CLASS& other) : Base(other) {}
  VECTOR_CLASS(VECTOR_CLASS&&) noexcept = default;
  VECTOR_CLASS& operator=(VECTOR_CLASS&&) noexcept = default;

  // List assignment: resize to the source's count (surplus destroyed from the end, missing ones
  // default-constructed), then assign element by element in index order.
  VECTOR_CLASS& operator=(const VECTOR_CLASS& source) {
    if (this == &source) return *this;
    this->resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) (*this)[i] = source[i];
    return *this;
  }

  int count() const { return static_cast<int>(this->size()); }

  T& at(int index) {
    if (index >= 0 && index < count()) return (*this)[static_cast<std::size_t>(index)];
    return Bad(index);
  }
  const T& at(int index) const { return const_cast<VECTOR_CLASS*>(this)->at(index); }

  // Sets every element to `value`.
  void Fill(const T& value) {
    for (int i = 0; i < count(); ++i) at(i) = value;
  }

  // Erases the element at `index` (taken unsigned); answers 1, or 0 when there is none.
  int EraseAt(int index) {
    if (static_cast<unsigned>(index) >= this->size()) return 0;
    this->erase(this->begin() + index);
    return 1;
  }

  // Erases the element stored at `element`; answers 0 when no element of this array lives there.
  int EraseElement(const T* element) {
    for (auto it = this->begin(); it != this->end(); ++it) {
      if (&*it == element) {
        this->erase(it);
        return 1;
      }
    }
    return 0;
  }

  // Inserts a copy of `value` before the element stored at `element`: 1, or 0 (nothing
  // inserted) when no element of this array lives there.
  int InsertBefore(const T* element, const T& value) {
    for (std::size_t i = 0; i < this->size(); ++i) {
      if (&(*this)[i] != element) continue;
      T copy(value);  // `value` may be an element of this array
      this->insert(this->begin() + static_cast<std::ptrdiff_t>(i), std::move(copy));
      return 1;
    }
    return 0;
  }

  // Inserts a copy of `value` before element `index`; an index at or past the end (or an empty
  // array) appends it.
  void InsertAt(int index, const T& value) {
    if (index >= 0 && index < count()) {
      InsertBefore(&(*this)[static_cast<std::size_t>(index)], value);
      return;
    }
    T copy(value);
    this->push_back(std::move(copy));
  }

  // Empties the array and gives its storage back.
  void ReleaseAll() { Base().swap(*this); }

 private:
  T& Bad(int index) {
    ReportBadIndex("err V[%d] ( %d , %d )", index, count(), static_cast<int>(sizeof(T)), Style);
    if (!this->empty()) return this->front();
    // No element 0 to answer: a fresh default element, reset on every use.
    thread_local T fallback;
    fallback = T();
    return fallback;
  }
};
