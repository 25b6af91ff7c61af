#include "webkit_sandbox.h"

#include <cstdio>

namespace ostrel {

bool SandboxCanRun() {
  // WebKit gives its own escape hatch; the shell honours it as well.
  if (g_getenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS") != nullptr) return false;
  gchar* bwrap = g_find_program_in_path("bwrap");
  gchar* proxy = g_find_program_in_path("xdg-dbus-proxy");
  const bool found = bwrap != nullptr && proxy != nullptr;
  g_free(proxy);
  if (!found) {
    g_free(bwrap);
    return false;
  }
  // The namespaces WebKit asks for, tried once.
  const gchar* argv[] = {bwrap,   "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/", "--proc", "/proc",
                         "--dev", "/dev",          "--",                "true",      nullptr};
  gint status = -1;
  const gboolean spawned =
      g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr,
                   static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                            G_SPAWN_STDERR_TO_DEV_NULL),
                   nullptr, nullptr, nullptr, nullptr, &status, nullptr);
  g_free(bwrap);
  return spawned && g_spawn_check_wait_status(status, nullptr);
}

void EnableSandbox(WebKitWebContext* context, const std::string& frameworksDirectory, bool inspectorServer) {
  if (inspectorServer) {
    std::fputs("ostrel: the inspector server is on; web pages run without a sandbox\n", stderr);
    return;
  }
  if (!SandboxCanRun()) {
    std::fputs("ostrel: bubblewrap cannot run here; web pages run without a sandbox\n", stderr);
    return;
  }
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  // The module and the scripts it reads live in the bundle.
  gchar* bundle = g_path_get_dirname(frameworksDirectory.c_str());
  if (g_path_is_absolute(bundle)) webkit_web_context_add_path_to_sandbox(context, bundle, TRUE);
  g_free(bundle);
}

}  // namespace ostrel
