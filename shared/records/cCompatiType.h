#pragma once
// A compatibility type and its entries against other types. The media database owns the list
// ("data\database\CompatiType.dat"); entry 0 stands for none.

#include "shared/files/cSerial.h"
#include "shared/records/cInfl.h"

#include <string>

class cCompatiType : public cSerial {
 public:
  std::string m_strName;
  VECTOR_CLASS<cInfl> m_vInfl;

  cCompatiType();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  // Removes the entries whose opposing type is out of range of the current types; the others
  // keep their order.
  void PruneInfl();
};

// Applies compatibility operator `op` (OperatorNames) with `amount` to `value` and clamps the
// result to -999999..999999. Division and remainder by 0 leave the value; an unknown operator
// leaves it too. Computed in 64 bits, so a product or percentage never wraps.
int ApplyInflOperator(int value, int op, int amount);

// The value after every entry of type `acting` against type `opposing` that changes `effect`
// (InflEffectNames) has been applied in list order; unchanged when either type is 0 or out of
// range of `types`.
int ApplyCompatibility(const VECTOR_CLASS<cCompatiType>& types, int acting, int opposing, int effect,
                       int value);
