#pragma once
// A drop-down list bound to an int variable. Its items are texts (an array ended by an empty
// text, or a vector); the value of item i is i + the base offset, or entry i of an index table.
// The texts and the table belong to the dialog; the combo only points to them. A combo without
// a table may keep a stored value that no item carries: it then shows one more item "?" that
// carries that value, so OK without a choice leaves the value as it was.

#include "editor/framework/CTRL_CLASS.h"

#include <string>
#include <vector>

template <class T>
struct COMBO_PARAM {
  WORD nID = 0;
  T* lpValue = nullptr;
  const char* const* lpItemArray = nullptr;           // ended by ""
  const std::vector<std::string>* lpItemVector = nullptr;
  int nBase = 0;
  const std::vector<int>* lpIndexTable = nullptr;
  int bKeepStored = 0;  // without a table: a value no item carries gets an item "?"
};

template <class T>
class CTRL_COMBO_CLASS : public CTRL_CLASS {
 public:
  CTRL_COMBO_CLASS();
  explicit CTRL_COMBO_CLASS(const COMBO_PARAM<T>& param);
  CTRL_COMBO_CLASS(const CTRL_COMBO_CLASS& other) = default;
  CTRL_COMBO_CLASS& operator=(const CTRL_COMBO_CLASS& other);

  // Binds the combo and fills it (with no table and base 0 in force; the dialog's first
  // UpdateCtrl selects the real value), then takes the base and the table.
  void Create(DLG_CLASS* dlg);

  // Refill the list, keeping the selected value where an item still carries it.
  void SetItemArray(const char* const* items, const std::vector<int>* indexTable);
  void SetItems(const std::vector<std::string>* items, const std::vector<int>* indexTable);

  // The selected item's value: base offset + index, or the table entry (-1 past the table).
  int GetSelValue() const;
  // The item that carries `value`; -1 when none does.
  int ValueToIndex(int value) const;
  // Without a table: a selection below the first or above the last item's value moves there
  // (the "?" item of a kept value stays chosen).
  void ClampSelection();
  // The items of the texts, without the "?" item.
  int ItemCount() const;

  void UpdateCtrl() override;
  void UpdateVar() override;

  T* m_lpValue = nullptr;
  const char* const* m_lpItemArray = nullptr;
  const std::vector<std::string>* m_lpItemVector = nullptr;
  int m_nBase = 0;
  const std::vector<int>* m_lpIndexTable = nullptr;
  COMBO_PARAM<T> m_Param;

 private:
  void Refill(const std::vector<int>* indexTable);
  // With bKeepStored: makes `value` the kept one when no item of the texts carries it.
  void KeepIfUncarried(int value);
  bool IsKeptItem(int index) const { return m_bHasKept && index == ItemCount(); }

  int m_bKeepStored = 0;
  bool m_bHasKept = false;
  int m_nKept = 0;
};

extern template class CTRL_COMBO_CLASS<int>;
