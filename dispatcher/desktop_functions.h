// Links the dispatcher's dialog, clipboard and desktop functions to their
// operations on the given desktop services.
#pragma once

namespace ostrel {

class NativeFunctionDispatcher;
class DesktopServices;

void LinkDesktopFunctions(NativeFunctionDispatcher& dispatcher, DesktopServices& services);

}  // namespace ostrel
