// The dispatcher's rows of the page's context menus.
#pragma once

namespace ostrel {

class MenuRegistries;
class NativeFunctionDispatcher;

void LinkContextMenuFunctions(NativeFunctionDispatcher& dispatcher, MenuRegistries& registries);

}  // namespace ostrel
