#pragma once
// The linked list of the undo histories and the editors' clipboards: a standard list with an
// indexed `at` that tests its index. A bad index writes "err L[%d] ( %d , %d )" to the logs,
// closes the main window and answers the list type's default element, the same one every time.

#include "shared/containers/bad_index.h"

#include <cstddef>
#include <list>

template <class T, CloseStyle Style = CloseStyle::ProgramDefault>
class LIST_CLASS : public std::list<T> {
 public:
  using Base = std::list<T>;
  using Base::Base;

  LIST_CLASS() = default;
  LIST_CLASS(const LIST_CLASS& other) : Base(other) {}
  LIST_CLASS(LIST_CLASS&&) noexcept = default;
  LIST_CLASS& operator=(LIST_CLASS&&) noexcept = default;

  // List assignment: resize to the source's count, then assign element by element in order.
  LIST_CLASS& operator=(const LIST_CLASS& source) {
    if (this == &source) return *this;
    this->resize(source.size());
    auto dst = this->begin();
    for (const T& value : source) *dst++ = value;
    return *this;
  }

  int count() const { return static_cast<int>(this->size()); }

  T& at(int index) {
    if (index >= 0 && index < count()) {
      auto it = this->begin();
      for (int i = 0; i < index; ++i) ++it;
      return *it;
    }
    ReportBadIndex("err L[%d] ( %d , %d )", index, count(), static_cast<int>(sizeof(T)), Style);
    return DefaultElement();
  }

  static T& DefaultElement() {
    static T element;
    return element;
  }
};
