// The keyboard as seen at launch.
#pragma once

#include <cstdint>

namespace ostrel {

// Modifier bits with the values of the Mac's event flags; the Linux Alt key
// counts as Option.
inline constexpr std::uint64_t kModifierShift = 0x00020000;
inline constexpr std::uint64_t kModifierControl = 0x00040000;
inline constexpr std::uint64_t kModifierAlternate = 0x00080000;
inline constexpr std::uint64_t kModifierCommand = 0x00100000;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The modifier keys held down right now.
  virtual std::uint64_t CurrentModifierFlags() const = 0;
};

}  // namespace ostrel
