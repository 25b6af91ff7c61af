// The browser of the web process: one WebKitWebPage, its frames and the
// script contexts of their documents.
#pragma once

#include <webkit2/webkit-web-extension.h>

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <optional>
#include <string>

#include "jsc_script.h"
#include "platform/engine/browser.h"
#include "platform/linux/heap_reuse.h"

namespace ostrel {

class WebPageBrowser : public Browser, public std::enable_shared_from_this<WebPageBrowser> {
 public:
  WebPageBrowser(WebKitWebPage* page, HeapReuse& heap);

  int GetIdentifier() const override { return identifier_; }
  std::shared_ptr<Frame> GetMainFrame() override;
  bool SendProcessMessage(ProcessId target, ProcessMessagePtr message) override;

  // The page is gone; every message send fails from now on.
  void Detach() { page_ = nullptr; }
  WebKitWebPage* Page() const { return page_; }

  // The current document's context of a frame, or null.
  std::shared_ptr<JscScriptContext> ContextForFrame(std::uint64_t frameId) const;
  // Makes `context` the frame's current one; answers the one it replaces.
  std::shared_ptr<JscScriptContext> ReplaceContext(std::uint64_t frameId, std::shared_ptr<JscScriptContext> context);
  // Empties the table; answers the contexts that were in it.
  std::map<std::uint64_t, std::shared_ptr<JscScriptContext>> TakeContexts();
  // The main frame is learnt when its first document gets a script context.
  void SetMainFrameId(std::uint64_t frameId) { mainFrameId_ = frameId; }
  // The main frame's next document is the UI process's error page for `url`.
  void ExpectErrorPage(std::string url) { errorPage_ = std::move(url); }
  // Whether the main frame's new document at `url` is that error page; the
  // expectation holds for one document only.
  bool TakeErrorPage(const std::string& url) {
    const bool isErrorPage = errorPage_ && *errorPage_ == url;
    errorPage_.reset();
    return isErrorPage;
  }

 private:
  WebKitWebPage* page_;
  HeapReuse& heap_;
  int identifier_;
  std::optional<std::uint64_t> mainFrameId_;
  std::optional<std::string> errorPage_;
  std::map<std::uint64_t, std::shared_ptr<JscScriptContext>> contexts_;
};

class WebPageFrame : public Frame {
 public:
  WebPageFrame(std::shared_ptr<WebPageBrowser> browser, std::uint64_t frameId, bool isMain, std::string url);

  bool IsMain() const override { return isMain_; }
  std::string GetURL() const override { return url_; }
  ScriptContextPtr GetV8Context() override { return browser_->ContextForFrame(frameId_); }

 private:
  std::shared_ptr<WebPageBrowser> browser_;
  std::uint64_t frameId_;
  bool isMain_;
  std::string url_;
};

}  // namespace ostrel
