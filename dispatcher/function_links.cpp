/*
 * Fills the dispatcher's table from the services a process has. Shell, file system and context
 * menu rows are linked in every case; the others depend on an optional pointer, checked first
 * because the link functions take references. The menu, desktop, local and live browser rows keep
 * the address of their service, so those objects must outlive the dispatcher's use of them.
 */
#include "dispatcher/function_links.h"

#include "client/shell_state.h"
#include "dispatcher/context_menu_functions.h"
#include "dispatcher/desktop_functions.h"
#include "dispatcher/file_system_functions.h"
#include "dispatcher/live_browser_functions.h"
#include "dispatcher/local_functions.h"
#include "dispatcher/menu_functions.h"
#include "dispatcher/native_function_dispatcher.h"
#include "dispatcher/shell_functions.h"
#include "dispatcher/usage_functions.h"

namespace ostrel {

void LinkNativeFunctions(NativeFunctionDispatcher& dispatcher, const DispatcherServices& services) {
  LinkShellFunctions(dispatcher, services.state, services.showMainWindow, services.pageReadyForFiles);
  LinkFileSystemFunctions(dispatcher);
  LinkContextMenuFunctions(dispatcher, services.state.Menus());
  if (services.menus != nullptr) LinkMenuFunctions(dispatcher, *services.menus);
  if (services.desktop != nullptr) LinkDesktopFunctions(dispatcher, *services.desktop);
  // One function links the rows of both services, so having only one of them links neither.
  if (services.previewServers != nullptr && services.node != nullptr) {
    LinkLocalFunctions(dispatcher, *services.previewServers, *services.node);
  }
  if (services.liveBrowser != nullptr) LinkLiveBrowserFunctions(dispatcher, *services.liveBrowser);
  if (services.usage != nullptr) LinkUsageFunctions(dispatcher, *services.usage);
}

}  // namespace ostrel
