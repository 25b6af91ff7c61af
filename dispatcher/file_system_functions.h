// The dispatcher's file system rows.
#pragma once

namespace ostrel {

class NativeFunctionDispatcher;

void LinkFileSystemFunctions(NativeFunctionDispatcher& dispatcher);

}  // namespace ostrel
