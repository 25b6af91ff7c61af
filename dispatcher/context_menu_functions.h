// The dispatcher's rows of the page's context menus.
#pragma once

namespace ostrel {

class NativeFunctionDispatcher;

void LinkContextMenuFunctions(NativeFunctionDispatcher& dispatcher);

}  // namespace ostrel
