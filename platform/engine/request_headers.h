// Header entries of an outgoing request, name and value, in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ostrel {

using RequestHeaders = std::vector<std::pair<std::string, std::string>>;

}  // namespace ostrel
