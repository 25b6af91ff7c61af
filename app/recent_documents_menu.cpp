/*
 * Turns recent-document URLs into menu items. Each title comes from the URL's decoded path, while
 * the item carries the untouched URL as its represented object, so a shortened or extended title
 * never affects which document is meant.
 */
#include "recent_documents_menu.h"

namespace ostrel {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must lie within the text: "%20" gives 2 * 16 + 0 = 32, a space, while "%zz"
    // or a trailing "%4" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string FilePathFromUrl(const std::string& url) {
  std::string rest = url;
  const std::string scheme = "file://";
  if (rest.rfind(scheme, 0) == 0) {
    rest = rest.substr(scheme.size());
    // "file://host/path": only the local host's paths are files here.
    const std::size_t slash = rest.find('/');
    rest = slash == std::string::npos ? "" : rest.substr(slash);
  }
  // The query and fragment are cut before decoding, so an escaped "%23" or "%3F" stays part of the
  // file name.
  return PercentDecoded(rest.substr(0, rest.find_first_of("?#")));
}

std::string RecentDocumentTitle(const std::string& url) {
  std::string path = FilePathFromUrl(url);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  // A leading or a final dot does not count as an extension: ".notes" becomes ".notes.ostl".
  const bool hasExtension = dot != std::string::npos && dot > 0 && dot + 1 < name.size();
  return hasExtension ? name : name + ".ostl";
}

MenuPtr BuildRecentDocumentsMenu(MenuFactory& factory, const std::string& title, const std::vector<std::string>& urls,
                                 const std::string& noRecentItemsTitle, const std::string& clearRecentItemsTitle) {
  MenuPtr menu = factory.CreateMenu(title);
  for (const std::string& url : urls) {
    MenuItemPtr item = factory.CreateItem(RecentDocumentTitle(url), MenuAction::HandleMenuAction, "");
    item->SetRepresentedObject(url);
    item->SetImage(kDocumentIconName);
    menu->AddItem(item);
  }
  if (!urls.empty()) {
    menu->AddItem(factory.CreateSeparator());
    menu->AddItem(factory.CreateItem(clearRecentItemsTitle, MenuAction::ClearRecentlyUsed, ""));
  } else {
    MenuItemPtr placeholder = factory.CreateItem(noRecentItemsTitle, MenuAction::None, "");
    placeholder->SetEnabled(false);
    menu->AddItem(placeholder);
  }
  return menu;
}

}  // namespace ostrel
