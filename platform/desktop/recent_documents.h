// The desktop's list of recently used documents, as far as they are this
// application's.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

class RecentDocuments {
 public:
  virtual ~RecentDocuments() = default;
  // File URLs, most recent first.
  virtual std::vector<std::string> RecentDocumentURLs() const = 0;
  // Forgets this application's entries; other applications' stay.
  virtual void ClearRecentDocuments() = 0;
  virtual bool NoteNewRecentDocument(const std::string& path) = 0;
};

}  // namespace ostrel
