/*
 * Keeps this application's share of the desktop-wide recent list. Listing and clearing both start
 * from one filter by application name, sorted newest first, so entries without that name are
 * neither returned nor picked for removal. Noting a document adds its URI to the same list.
 */
#include "gtk_recent_documents.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>

namespace ostrel {
namespace {

// This application's entries, most recent first.
std::vector<std::pair<std::string, time_t>> OwnEntries() {
  std::vector<std::pair<std::string, time_t>> entries;
  GList* items = gtk_recent_manager_get_items(gtk_recent_manager_get_default());
  for (GList* item = items; item != nullptr; item = item->next) {
    auto* info = static_cast<GtkRecentInfo*>(item->data);
    if (gtk_recent_info_has_application(info, g_get_application_name())) {
      entries.emplace_back(gtk_recent_info_get_uri(info), gtk_recent_info_get_modified(info));
    }
    // The list owns a reference to each info, so each is released here, after its strings were
    // copied.
    gtk_recent_info_unref(info);
  }
  g_list_free(items);
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return entries;
}

}  // namespace

std::vector<std::string> GtkRecentDocuments::RecentDocumentURLs() const {
  std::vector<std::string> urls;
  for (const auto& [uri, modified] : OwnEntries()) urls.push_back(uri);
  return urls;
}

void GtkRecentDocuments::ClearRecentDocuments() {
  for (const auto& [uri, modified] : OwnEntries()) {
    gtk_recent_manager_remove_item(gtk_recent_manager_get_default(), uri.c_str(), nullptr);
  }
}

bool GtkRecentDocuments::NoteNewRecentDocument(const std::string& path) {
  // A relative path has no URI form, so it gives null here and the answer is false.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return false;
  const bool added = gtk_recent_manager_add_item(gtk_recent_manager_get_default(), uri);
  g_free(uri);
  return added;
}

}  // namespace ostrel
