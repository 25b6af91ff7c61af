/*
 * Sets or removes one environment variable on construction and puts the former state back on
 * destruction.
 */
#include "tests/support/scoped_environment.h"

#include <cstdlib>

namespace ostrel_test {

ScopedEnvironment::ScopedEnvironment(const std::string& name, const std::optional<std::string>& value)
    : name_(name) {
  // Copied first, because setenv may overwrite the text getenv points to.
  if (const char* old = std::getenv(name.c_str())) saved_ = old;
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  // Empty means the variable did not exist.
  if (saved_) {
    ::setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

}  // namespace ostrel_test
