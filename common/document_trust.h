// Which documents may use the native bridge. The bridge belongs to the
// application's own pages: the bundle's www folder, archive:// and the
// origin of a start page the user configured. Every other document (a
// cross-origin frame, a page navigated to, a popup of another origin) gets
// no bindings, and the UI process drops its messages.
//
// A trusted location is one of three forms:
//   "scheme:"                every document of that scheme ("archive:");
//   "scheme://host[:port]"   one origin (a start page on a web server);
//   "file:///folder/"        the files in a folder and below it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

using TrustedLocations = std::vector<std::string>;

// The index of the location in `trusted` that holds the document at `url`,
// or nullopt. File paths are compared after percent-decoding; a path with
// "." or ".." segments, U+0000 or a host other than localhost is never
// trusted.
std::optional<std::size_t> TrustedLocationOf(const std::string& url, const TrustedLocations& trusted);

bool IsTrustedDocument(const std::string& url, const TrustedLocations& trusted);

// Whether `url` names a local file (scheme "file", in any case).
bool IsFileUrl(const std::string& url);

// Whether a frame's document gets the bindings: a main frame when its own
// document is trusted, a sub-frame only when it and its page's main frame
// are held by the same trusted location (same origin, same folder).
bool FrameMayUseBridge(const std::string& frameUrl, const std::string& mainFrameUrl, bool isMainFrame,
                       const TrustedLocations& trusted);

// The location a start page trusts: its origin for a page on a server, its
// folder for a file:// page, the whole scheme for archive://; nullopt for
// pages that have no origin of their own (data:, about:, blob:, ...).
std::optional<std::string> TrustedLocationOfStartPage(const std::string& url);

// What the shell trusts for a bundle whose www folder is `wwwFolder` (an
// absolute path) and the chosen start page, if any.
TrustedLocations TrustedLocationsFor(const std::string& wwwFolder, const std::optional<std::string>& startUrl);

}  // namespace ostrel
