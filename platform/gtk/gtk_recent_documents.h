// The desktop's recent documents (GtkRecentManager), limited to the entries
// this application added.
#pragma once

#include "platform/desktop/recent_documents.h"

namespace ostrel {

class GtkRecentDocuments : public RecentDocuments {
 public:
  std::vector<std::string> RecentDocumentURLs() const override;
  void ClearRecentDocuments() override;
  bool NoteNewRecentDocument(const std::string& path) override;
};

}  // namespace ostrel
