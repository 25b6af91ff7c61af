// Messages the platform layer sends between its own two halves (the view
// in the UI process and its module in the web process), apart from the
// application's messages.
#pragma once

namespace ostrel::transport {

// Sent just before the view loads an error page into a page's main frame:
// [failed URL]. That document is at the failed URL but is not the document
// the URL names, and gets no bridge even where the URL is trusted.
inline constexpr char kErrorPageFollows[] = "ostrel.errorPageFollows";

// The web process hands a page's console message to the view's console
// handler: [text, source URL, line]. No native function has this name.
inline constexpr char kConsoleMessage[] = "ostrel.consoleMessage";

// The view has the web process write an error page into the frames of a
// page that failed to load a URL: [failed URL, page HTML].
inline constexpr char kShowFrameError[] = "ostrel.showFrameError";

}  // namespace ostrel::transport
