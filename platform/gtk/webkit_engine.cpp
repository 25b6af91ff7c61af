#include "webkit_engine.h"

#include <fcntl.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/linux/startup_timing.h"
#include "platform/linux/tree_removal.h"
#include "webkit_scheme.h"

namespace ostrel {
WebKitEngine::WebKitEngine(std::string frameworksDirectory, std::string executablePath)
    : frameworksDirectory_(std::move(frameworksDirectory)), executablePath_(std::move(executablePath)) {}

// WebKit starts its web processes itself, so this program never runs as one.
int WebKitEngine::ExecuteProcess(int, char**, AppPtr) { return -1; }

bool WebKitEngine::Initialize(int, char**, const EngineSettings& settings, AppPtr app) {
  settings_ = settings;
  app_ = std::move(app);

  // The inspector's HTTP server is configured by the environment and must be
  // set before the first view exists. It serves only when the command line
  // asks for it: it has no authentication, and any local process, or any web
  // page through a WebSocket to 127.0.0.1, could run script in the page.
  // Not even from the environment the shell was started in: the engine
  // would open either server (and its web processes would inherit them).
  g_unsetenv("WEBKIT_INSPECTOR_SERVER");
  g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
  if (settings.remoteDebuggingRequested && settings.remoteDebuggingPort > 0) {
    const std::string address = "127.0.0.1:" + std::to_string(settings.remoteDebuggingPort);
    g_setenv("WEBKIT_INSPECTOR_HTTP_SERVER", address.c_str(), TRUE);
  }

  // Without a cache path the run keeps nothing: its data go to a private
  // folder of its own in the user's runtime folder, removed at shutdown.
  // Not an ephemeral session: WebKit keeps the page's console calls
  // (console.log and the like) of those from the application, and the test
  // run reads its results from the console log.
  std::string base = settings.cachePath;
  if (base.empty()) {
    const std::string pattern = std::string(g_get_user_runtime_dir()) + "/ostrel-run-XXXXXX";
    std::vector<char> folder(pattern.begin(), pattern.end());
    folder.push_back('\0');
    g_mkdir_with_parents(g_get_user_runtime_dir(), 0700);
    if (g_mkdtemp_full(folder.data(), 0700) != nullptr) runFolder_ = base = folder.data();
  }
  WebKitWebsiteDataManager* dataManager = nullptr;
  if (base.empty()) {
    dataManager = webkit_website_data_manager_new_ephemeral();
  } else {
    const std::string data = base + "/data";
    const std::string cache = settings.diskCachePath.empty() ? base + "/cache" : settings.diskCachePath;
    dataManager = webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory",
                                                  cache.c_str(), nullptr);
  }
  context_ = webkit_web_context_new_with_website_data_manager(dataManager);
  g_object_unref(dataManager);
  webkit_web_context_set_cache_model(context_, settings.cachePath.empty() ? WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER
                                                                          : WEBKIT_CACHE_MODEL_WEB_BROWSER);
  g_signal_connect(context_, "initialize-web-extensions", G_CALLBACK(OnInitializeWebExtensions), this);
  g_signal_connect(context_, "download-started", G_CALLBACK(OnDownloadStarted), this);
  EnableSandbox(context_, sandbox_, frameworksDirectory_, g_getenv("WEBKIT_INSPECTOR_HTTP_SERVER") != nullptr);

  if (app_ && app_->GetBrowserProcessHandler()) app_->GetBrowserProcessHandler()->OnContextInitialized();
  return true;
}

// Nothing is ever saved for a page: a download is cancelled as it starts,
// before it has a file.
void WebKitEngine::OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload*, GError* error, gpointer) {
                     if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
                       g_debug("download cancelled");
                     }
                   }),
                   nullptr);
  webkit_download_cancel(download);
}

void WebKitEngine::OnInitializeWebExtensions(WebKitWebContext* context, gpointer self) {
  auto* engine = static_cast<WebKitEngine*>(self);
  // The child-process flags have no counterpart in WebKit's web process; the
  // application still sees each launch.
  CommandLine childCommandLine;
  if (engine->app_ && engine->app_->GetBrowserProcessHandler()) {
    engine->app_->GetBrowserProcessHandler()->OnBeforeChildProcessLaunch(childCommandLine);
  }
  webkit_web_context_set_web_extensions_directory(context, engine->frameworksDirectory_.c_str());
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&builder, "{sv}", "executablePath", g_variant_new_string(engine->executablePath_.c_str()));
  // Byte strings: a bundle path need not be UTF-8.
  GVariantBuilder trusted;
  g_variant_builder_init(&trusted, G_VARIANT_TYPE_BYTESTRING_ARRAY);
  for (const std::string& location : engine->trusted_) g_variant_builder_add(&trusted, "^ay", location.c_str());
  g_variant_builder_add(&builder, "{sv}", "trustedDocuments", g_variant_builder_end(&trusted));
  webkit_web_context_set_web_extensions_initialization_user_data(context, g_variant_builder_end(&builder));
}

bool WebKitEngine::RegisterSchemeHandlerFactory(const std::string& scheme,
                                                std::shared_ptr<SchemeHandlerFactory> factory) {
  if (context_ == nullptr || !factory) return false;
  RegisterWebKitScheme(context_, scheme, std::move(factory));
  return true;
}

void WebKitEngine::NoteLoadEvent(WebKitLoadEvent event) {
  if (pageLoaded_) return;
  if (event == WEBKIT_LOAD_STARTED) LogStartupPhase("load started");
  if (event == WEBKIT_LOAD_COMMITTED) LogStartupPhase("load committed");
  if (event == WEBKIT_LOAD_FINISHED) {
    pageLoaded_ = true;
    LogStartupPhase("page loaded");
  }
}

void WebKitEngine::RunMessageLoop() { gtk_main(); }

void WebKitEngine::QuitMessageLoop() {
  if (gtk_main_level() > 0) gtk_main_quit();
}

void WebKitEngine::Shutdown() {
  if (context_ != nullptr) {
    g_object_unref(context_);
    context_ = nullptr;
  }
  if (!runFolder_.empty()) {
    TreeRemovalOptions options;
    options.stopAtFirstFailure = false;
    RemoveTreeAt(AT_FDCWD, runFolder_.c_str(), options);
    runFolder_.clear();
  }
}

}  // namespace ostrel
