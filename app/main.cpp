// The ostrel executable: puts the real platform together and runs the
// start-up sequence.
#include <glib.h>

#include <cstdio>
#include <memory>

#include "app/app_delegate.h"
#include "app/document_arguments.h"
#include "app/editing_shortcuts.h"
#include "app/help_and_version.h"
#include "app/startup_sequence.h"
#include "app/ui_app.h"
#include "client/shell_state.h"
#include "dispatcher/function_links.h"
#include "dispatcher/local_functions.h"
#include "dispatcher/native_function_dispatcher.h"
#include "archive_password.h"
#include "common/startup_values.h"
#include "local/archive_scheme.h"
#include "local/node_host.h"
#include "local/preview_web_server.h"
#include "platform/gtk/glib_main_loop.h"
#include "platform/gtk/gtk_application.h"
#include "platform/gtk/gtk_browser_factory.h"
#include "platform/gtk/gtk_desktop_services.h"
#include "platform/gtk/gtk_keyboard.h"
#include "platform/gtk/gtk_menu.h"
#include "platform/gtk/gtk_recent_documents.h"
#include "platform/gtk/gtk_window.h"
#include "platform/gtk/webkit_browser.h"
#include "platform/gtk/cookie_store.h"
#include "platform/gtk/webkit_engine.h"
#include "platform/linux/glib_debug_log.h"
#include "platform/linux/key_file_defaults.h"
#include "platform/linux/linux_applications.h"
#include "platform/linux/key_file_usage_preferences.h"
#include "platform/linux/linux_environment.h"
#include "platform/linux/single_instance.h"
#include "platform/linux/startup_timing.h"
#include "platform/linux/syslog_system_log.h"
#include "services/desktop_functions.h"
#include "services/live_browser.h"
#include "services/native_menus.h"
#include "usage/usage_logger.h"

// Answers help and version requests, hands documents to a running instance when it can, and
// otherwise builds the services that the shell needs. The objects are wired to each other by
// reference and put into a MainPlatform, whose hooks RunMain calls in turn during start-up. The
// menus come last: their pointers stay empty until the createApp hook runs, so code that needs
// them must read the pointers late. Declaration order matters, since locals are destroyed in
// reverse and later objects refer to earlier ones.
int main(int argc, char** argv) {
  using namespace ostrel;
  // Answered before anything starts: no display, no settings file, no
  // running shell is needed or touched.
  if (const InformationRequest request = InformationRequestOf(argc, argv); request != InformationRequest::None) {
    const std::string text = request == InformationRequest::Help ? HelpText() : VersionText();
    // A short write or a failed flush gives exit status 1, so a caller that redirects the text to
    // a full disk sees the failure.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return written && std::fflush(stdout) == 0 ? 0 : 1;
  }
  LogStartupPhase("main");
  LinuxEnvironment environment;
  // Computed before the single-instance check because forwarding sends this same list; a launch
  // that is not forwarded opens it itself in createApp.
  const std::vector<std::string> documents =
      DocumentPathsFromArguments(argc, argv, environment.CurrentWorkingDirectory());

  // A shell already running takes this launch's documents.
  const bool sharesInstance = SharesTheRunningInstance(argc, argv);
  const std::string instanceSocket = SingleInstance::DefaultSocketPath();
  // Exits only when the forwarding succeeded. Otherwise start-up goes on here with the same
  // documents.
  if (sharesInstance && SingleInstance::ForwardToRunningInstance(instanceSocket, documents)) return 0;
  g_log("Ostrel", G_LOG_LEVEL_DEBUG, "starting as an instance of its own");
  LogStartupPhase("single-instance check");

  // Lives until the process exits: menu items registered in it are not
  // released during shutdown.
  ShellState& state = *new ShellState;
  // The local services are statics so that they also end when the process
  // ends through std::exit: the preview servers stop, the node child ends.
  static GlibMainLoop mainLoop;
  static SyslogSystemLog systemLog("ostrel");
  // Statics are destroyed in reverse order of construction, so the node host and the preview
  // servers end before the loop and the log they were given. Keep those two declared first.
  static NodeHost nodeHost(mainLoop, systemLog, BundledNodeLaunch(environment.BundlePath()));
  static PreviewWebServer previewServers(
      mainLoop, [shell = &state](const std::string& command) { return SendCommandToMainBrowser(*shell, command); });

  GlibDebugLog debugLog;
  KeyFileDefaults defaults("ostrel", argc, argv);
  LogStartupPhase("settings");
  GtkKeyboard keyboard;
  GtkApplicationObject application(environment.BundlePath() + "/Contents/Resources");
  GtkWindowSystem windows(defaults);
  GtkRecentDocuments recent;
  GtkDesktopServices desktopServices(windows);
  LinuxApplications applications;
  LiveBrowser liveBrowser(applications);
  WebKitEngine engine(environment.BundlePath() + "/Contents/Frameworks", environment.ExecutablePath());
  GtkBrowserFactory browsers(engine, &windows);
  KeyFileUsagePreferences usagePreferences;
  UsageLogger usage(usagePreferences, environment.ExecutablePath());

  // Menu items go to the key window's delegate.
  auto keyWindowTarget = [&windows]() -> MenuTarget* {
    auto window = windows.KeyWindow();
    // The cast yields null for a delegate that is no MenuTarget, so callers get null both then and
    // when there is no key window.
    return window ? dynamic_cast<MenuTarget*>(window->GetDelegate().get()) : nullptr;
  };
  // Declared in this order so that nativeMenus, which is built on *menus, is destroyed first.
  std::unique_ptr<GtkMenus> menus;
  std::unique_ptr<NativeMenus> nativeMenus;
  WebKitCookieStore cookies;
  auto delegate = std::make_shared<ClientAppDelegate>(application, windows, browsers, engine, environment, state,
                                                      mainLoop);
  delegate->SetUsageLogger(&usage);
  // The delegate lives until the process ends.
  ClientAppDelegate* appDelegate = delegate.get();
  // Each call builds a new dispatcher. nativeMenus is captured by reference and read at that
  // moment, because it is still empty when this factory is set; copying the pointer here would
  // link null for good. The delegate is captured as a raw pointer so that the factory holds no
  // share in its ownership.
  delegate->SetMessageHandlerFactory([&state, &nativeMenus, &desktopServices, &liveBrowser, &usage, &debugLog,
                                      appDelegate] {
    auto dispatcher = std::make_shared<NativeFunctionDispatcher>(&debugLog);
    LinkNativeFunctions(*dispatcher, {state, &desktopServices, nativeMenus.get(), ShowMainWindow, &previewServers,
                                      &nodeHost, &liveBrowser, &usage,
                                      [appDelegate] { appDelegate->SendWaitingFilesSoon(); }});
    return dispatcher;
  });
  application.SetDelegate(delegate);
  // The main window's close button shows whether its document is edited.
  desktopServices.AddObserver(desktop::kDocumentDirtyNotification, [&delegate] {
    if (WindowChrome* chrome = delegate->Chrome()) chrome->DocumentEditedChanged();
  });
  windows.SetEditingShortcuts(EditingActionForKey);
  windows.SetLastWindowClosedHandler([&application] { application.LastWindowClosed(); });
  SingleInstance instance;

  MainPlatform platform{environment, defaults, keyboard, application, engine, state.Startup()};
  platform.createUiApp = [&cookies] { return std::make_shared<UiApp>(cookies); };
  platform.phaseDone = LogStartupPhase;
  platform.startNodeHost = [] { nodeHost.StartNodeIfNeverStarted(); };
  platform.registerArchiveScheme = [&engine, &environment, &state] {
    std::string resources;
    if (!ResourcesDirectory(environment, resources)) resources.clear();
    // RunMain calls this hook before it assigns the trusted documents, so the factory gets their
    // address; a copy would hold the list as it was before that.
    engine.RegisterSchemeHandlerFactory(
        kArchiveScheme, std::make_shared<ArchiveSchemeHandlerFactory>(BundleArchiveSource(resources, kArchivePassword),
                                                                      &state.Startup().trustedDocuments));
  };
  platform.createApp = [&] {
    // GTK is up now: the menus can be made.
    menus = std::make_unique<GtkMenus>(environment.BundlePath() + "/Contents/Resources");
    menus->SetTargetProvider(keyWindowTarget);
    nativeMenus = std::make_unique<NativeMenus>(*menus, state.Menus(), keyWindowTarget);
    delegate->UseMenus(menus.get(), &recent);
    delegate->CreateApp();
    LogStartupPhase("main window set up");
    if (auto mainDelegate = delegate->MainWindowDelegate()) mainDelegate->SetBundlePath(environment.BundlePath());
    if (auto window = std::dynamic_pointer_cast<GtkAppWindow>(delegate->MainWindow())) {
      window->SetMenuBar(menus->MenuBarWidget(), menus->AccelGroup());
    }
    windows.SetPopupAccelerators(menus->AccelGroup());
    if (sharesInstance) {
      // Listening starts after the window set-up, so a later launch's documents reach a delegate
      // that already has its window. An empty list means a launch without documents, which just
      // brings the main window forward.
      instance.Listen(instanceSocket, [delegate](const std::vector<std::string>& paths) {
        if (!paths.empty()) {
          delegate->OpenFiles(paths);
        } else if (auto window = delegate->MainWindow()) {
          window->MakeKeyAndOrderFront();
        }
      });
    }
    // Posted so that the files are opened from the main loop, which RunMain enters after this hook
    // returns. Both captures are copies, since the lambda runs after this one has ended.
    if (!documents.empty()) mainLoop.Post([delegate, documents] { delegate->OpenFiles(documents); });
  };
  return RunMain(argc, argv, platform);
}
