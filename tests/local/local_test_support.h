// Helpers for the local-service tests: a free port,
// raw HTTP exchanges on 127.0.0.1 and turns of GLib's main loop.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace local_test {

using ostrel_test::TempDir;

void WriteFile(const std::string& path, const std::string& bytes, int mode = 0644);
std::string ReadFile(const std::string& path);

// A port on 127.0.0.1 that nothing listened on a moment ago.
int FreePort();

// Connects to address:port, sends the bytes as they are and answers every
// byte received until the server closes the connection (at most 10 s).
// "" when the connection was refused.
std::string RawExchange(const std::string& address, int port, const std::string& request);

// Sends the request from another thread and runs GLib's main loop until the
// answer is in, as the shell's main thread would.
std::string ExchangeWhilePumping(const std::string& address, int port, const std::string& request);

// Runs GLib's default main context until `done` answers true or the time is
// up; answers `done`'s last answer.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
void PumpFor(std::chrono::milliseconds duration);

// Fills `root` with what a server of files must never run: executable CGI
// scripts (t.cgi, t.pl) and pages with server-side includes (x.shtml,
// sub/index.shtml) that would each create a file in `markers` and include
// `secretFile` from outside the folder. Also writes index.html.
void WriteRunnableFolder(const std::string& root, const std::string& markers, const std::string& secretFile);
// The names of the files in `markers`.
std::vector<std::string> MarkersMade(const std::string& markers);

// "POST <target> HTTP/1.1" with a loopback Host header.
std::string Request(const std::string& method, const std::string& target, int port,
                    const std::string& host = "");

}  // namespace local_test
