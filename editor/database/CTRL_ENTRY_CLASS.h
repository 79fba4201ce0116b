#pragma once
// A control bound to one entry of a vector in a page's edit record, found again at every load
// and store: the vector may be reallocated or shorter than the entry (a cleared record). A
// missing entry shows the control's empty state and stores nothing.

#include <functional>
#include <utility>

template <class C, class V>
class CTRL_ENTRY_CLASS : public C {
 public:
  // Answers the entry's address, or null when the record has no such entry.
  using Resolver = std::function<V*()>;

  CTRL_ENTRY_CLASS(const C& control, Resolver resolve) : C(control), m_Resolve(std::move(resolve)) {}

  void UpdateCtrl() override {
    V* value = m_Resolve();
    m_Blank = V();
    this->m_lpValue = value ? value : &m_Blank;
    C::UpdateCtrl();
  }
  void UpdateVar() override {
    this->m_lpValue = m_Resolve();
    if (this->m_lpValue) C::UpdateVar();
  }

 private:
  Resolver m_Resolve;
  V m_Blank{};
};
