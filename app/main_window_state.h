// Process-wide state around the main window: its client, and the hand-over
// slot for a document opened before the page is ready.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/browser.h"

namespace ostrel {

class ClientHandler;

// The client of the main window's browser; null before the window exists
// and after termination.
std::shared_ptr<ClientHandler>& MainClientHandler();
// The last document the desktop asked to open before the page was ready.
std::string& PendingOpenPath();
// True once the page has asked for pending documents; never false again.
bool& PageReadyForFiles();
// Titles of the recent-documents submenu's placeholder and clearing items;
// the page may replace them.
std::string& NoRecentItemsTitle();
std::string& ClearRecentItemsTitle();
// The main window's content view, or 0 without a client.
ViewHandle MainWindowView();

}  // namespace ostrel
