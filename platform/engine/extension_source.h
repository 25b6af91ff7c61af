// Turns an extension script written with V8's declaration syntax,
// "native function Name();", into plain script: each declaration becomes
// "var Name = <binder>("Name");", where <binder> hands out the native binding.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

std::string RewriteNativeDeclarations(const std::string& source, const std::string& binderName,
                                      std::vector<std::string>* declaredNames = nullptr);

}  // namespace ostrel
