// The open-recent submenu: one item per recent document, then a separator
// and the clearing item, or a single disabled placeholder.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/menu.h"

namespace ostrel {

inline constexpr char kDocumentIconName[] = "ostrel_primary_ostl";

// The title of a recent document's item: the URL's last path component,
// with ".ostl" added when it has no extension.
std::string RecentDocumentTitle(const std::string& url);

// The path of a "file://" URL, percent escapes decoded.
std::string FilePathFromUrl(const std::string& url);

MenuPtr BuildRecentDocumentsMenu(MenuFactory& factory, const std::string& title, const std::vector<std::string>& urls,
                                 const std::string& noRecentItemsTitle, const std::string& clearRecentItemsTitle);

}  // namespace ostrel
