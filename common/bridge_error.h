// The error value that every native function answers with first.
#pragma once

#include <cstdint>

namespace ostrel {

enum class BridgeError : std::int32_t {
  None = 0,
  Unknown = 1,
  InvalidParams = 2,
  NotFound = 3,
  CannotRead = 4,
  UnsupportedEncoding = 5,
  CannotWrite = 6,
  OutOfSpace = 7,
  NotAFile = 8,
  AlreadyExists = 10,
  FileExists = 13,
};

}  // namespace ostrel
