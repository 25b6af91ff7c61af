// The one place where the rows of the dispatcher's table are linked to
// their operations, and what those operations reach.
#pragma once

#include <functional>

namespace ostrel {

class DesktopServices;
class NativeFunctionDispatcher;
class LiveBrowser;
class NativeMenus;
class NodeHost;
class PreviewWebServer;
class ShellState;
class UsageLogger;
class Window;

struct DispatcherServices {
  ShellState& state;
  // Dialogs, clipboard and the desktop; their rows stay unlinked without.
  DesktopServices* desktop = nullptr;
  // The page's menu bar; its rows stay unlinked without.
  NativeMenus* menus = nullptr;
  // Makes the main window visible and brings it forward.
  std::function<void(Window&)> showMainWindow;
  // The preview servers and the node child; their rows stay unlinked
  // without both.
  PreviewWebServer* previewServers = nullptr;
  NodeHost* node = nullptr;
  // The live browser and the developer tools; their rows stay unlinked
  // without.
  LiveBrowser* liveBrowser = nullptr;
  // Usage logging; its rows stay unlinked without.
  UsageLogger* usage = nullptr;
  // Runs when the page first asks for the pending document (may be empty).
  std::function<void()> pageReadyForFiles;
};

void LinkNativeFunctions(NativeFunctionDispatcher& dispatcher, const DispatcherServices& services);

}  // namespace ostrel
