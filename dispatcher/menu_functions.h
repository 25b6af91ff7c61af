// The dispatcher's rows of the application menu.
#pragma once

namespace ostrel {

class NativeFunctionDispatcher;
class NativeMenus;

void LinkMenuFunctions(NativeFunctionDispatcher& dispatcher, NativeMenus& menus);

}  // namespace ostrel
