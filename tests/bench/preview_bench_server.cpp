// A preview server for the benchmark: serves ROOT on PORTS as a local-only
// server, exactly as "StartWebServer" would, until SIGTERM or SIGINT.
#include <signal.h>

#include <cstdio>

#include "local/preview_web_server.h"
#include "platform/gtk/glib_main_loop.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ROOT PORTS\n", argv[0]);
    return 2;
  }
  // Blocked before the server's threads exist, so only sigwait sees them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  ostrel::GlibMainLoop loop;
  ostrel::PreviewWebServer servers(loop, [](const std::string&) { return false; });
  servers.Start(argv[1], argv[2], true, "bench");
  if (servers.Servers().at(argv[2]).context == nullptr) {
    std::fprintf(stderr, "the server could not start on %s\n", argv[2]);
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stop, &signal);
  return 0;
}
