#pragma once
// Rules of the numeric edits that need no window: the value type of a bound variable and its
// limits, reading typed text, the characters an edit takes, full-width characters from the
// input method, the decimals of a real edit and the up-down step.

#include <cstdint>
#include <string>
#include <type_traits>

// Value type codes: 0 char, 1 unsigned char, 2 short, 3 unsigned short, 4 int, 5 unsigned int,
// 6 float, 7 double, -1 anything else. Chosen from the type itself at compile time.
template <class T>
constexpr int ValueTypeCode() {
  using U = std::remove_cv_t<T>;
  if (std::is_same<U, char>::value || std::is_same<U, signed char>::value) return 0;
  if (std::is_same<U, unsigned char>::value) return 1;
  if (std::is_same<U, short>::value) return 2;
  if (std::is_same<U, unsigned short>::value) return 3;
  if (std::is_same<U, int>::value) return 4;
  if (std::is_same<U, unsigned int>::value) return 5;
  if (std::is_same<U, float>::value) return 6;
  if (std::is_same<U, double>::value) return 7;
  return -1;
}

constexpr bool IsRealTypeCode(int code) { return code == 6 || code == 7; }

// The largest and smallest value of an integer type code; false where the code has none.
bool TypeMaxOf(int code, std::int64_t& value);
bool TypeMinOf(int code, std::int64_t& value);

// Keeps "-" at the first position, "." and the digits; drops double-byte characters whole and
// every other byte.
std::string CleanNumberText(const std::string& text);

// An integer read from a cleaned text: the value as the runtime's atoi reads it (saturating
// instead of overflowing), cut to the type's limits, and the text to keep on screen in place of
// the number ("-" alone, or a minus sign before zeros as "-0").
struct IntegerReading {
  std::int64_t value = 0;
  std::string kept;
};
IntegerReading ReadIntegerText(const std::string& cleaned, int typeCode);

// The value written with `decimals` places and read back.
double RoundToDecimals(double value, int decimals);
// The value as the edit shows it: "%.<decimals>lf".
std::string FormatReal(double value, int decimals);
// Places after the point of a step: 0.25 gives 2, 1.0 gives 0, 0.1 gives 1.
int StepDecimals(double step);

// Whether a numeric edit lets a typed character through: "-", "." (real edits only), the
// digits, and the codes 1 to 39 (control characters, space and "!" to "'").
bool NumberEditTakesChar(unsigned int code, bool real);

// The half-width characters that a finished input-method text stands for: full-width digits,
// "－" and "．" become their half-width forms; every other character is dropped.
std::string HalfWidthNumberChars(const std::string& composed);

// One up-down click: current + step * delta, worked out in 64 bits (reals in double), then
// clamped to [low, high] and brought back to T, so no limit of T is ever overrun.
template <class T>
T SpinStepValue(T current, T step, int delta, T low, T high) {
  if constexpr (std::is_floating_point<T>::value) {
    double value = static_cast<double>(current) + static_cast<double>(step) * delta;
    if (value < low) value = low;
    if (value > high) value = high;
    return static_cast<T>(value);
  } else {
    std::int64_t value = static_cast<std::int64_t>(current) + static_cast<std::int64_t>(step) * delta;
    if (value < static_cast<std::int64_t>(low)) value = low;
    if (value > static_cast<std::int64_t>(high)) value = high;
    return static_cast<T>(value);
  }
}
