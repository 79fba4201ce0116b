#pragma once
// Colour conversions between RGB and HSV as the colour-shift code uses them, the process-wide
// transparent colour, and null-safe deletion.

#include <cstdint>
#include <type_traits>
#include <utility>

// hue 0-359, saturation 0-255, value 1-255 (a maximum of 0 counts as 1, so greys keep a
// saturation of 255 / value: converting back alters them slightly, as the colour work expects).
void RgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::int16_t& hue,
              std::int16_t& saturation, std::int16_t& value);

// A hue outside 0-359 leaves the outputs unchanged.
void HsvToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t value, std::uint8_t& red,
              std::uint8_t& green, std::uint8_t& blue);

void SetTransColor(std::uint32_t color);
std::uint32_t GetTransColor();

// Frees the object (if any) and sets the pointer to null.
template <class T>
void SafeDelete(T*& pointer) {
  delete pointer;
  pointer = nullptr;
}

// Whether T frees itself through Release() (window objects: their procedures may be running).
template <class T, class = void>
struct ReleasesItself : std::false_type {};
template <class T>
struct ReleasesItself<T, std::void_t<decltype(std::declval<T&>().Release())>> : std::true_type {};

// Destroys the object through its virtual destructor (windows, dialogs, players) and sets the
// pointer to null; answers 1 when there was one. A window object is released instead: its window
// goes now, the object once none of its procedures is running any more.
template <class T>
int SafeDeleteWnd(T*& pointer) {
  if (!pointer) return 0;
  T* object = pointer;
  pointer = nullptr;
  if constexpr (ReleasesItself<T>::value)
    object->Release();
  else
    delete object;
  return 1;
}
