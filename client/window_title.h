// The window title shown for a page's title.
#pragma once

#include <string>

namespace ostrel {

// The page's title, except that the about page's own file name
// ("about.html", exactly) shows as no title at all.
std::string WindowTitleForPageTitle(const std::string& pageTitle);

}  // namespace ostrel
