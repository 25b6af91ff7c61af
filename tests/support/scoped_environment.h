// An environment variable set (or removed) for a scope, then put back.
#pragma once

#include <optional>
#include <string>

namespace ostrel_test {

class ScopedEnvironment {
 public:
  // `value` nullopt: the variable is removed for the scope.
  ScopedEnvironment(const std::string& name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace ostrel_test
