// Carries page commands from the preview servers' worker threads to the main
// thread, where the main browser lives, and tells the worker whether a main
// browser took the command.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/desktop/main_loop.h"

namespace ostrel {

class CommandRelay {
 public:
  // Runs on the main thread: sends the command to the main browser without
  // a completion; false when there is no main browser.
  using Sender = std::function<bool(const std::string& command)>;

  CommandRelay(MainLoop& loop, Sender sender, std::chrono::milliseconds patience);

  // Any thread but the main one: posts the send to the main loop and waits
  // for it. False when no main browser took the command, when the main loop
  // did not get to it within the patience, or when `origin` is closed. A
  // command is either sent and answered true, or never sent.
  bool Send(const void* origin, const std::string& command);

  // Main thread. Ends the waits of every request from `origin` (false) and
  // refuses new ones until Reopen: the origin's threads are about to be
  // joined on the main thread, which therefore cannot run their sends.
  void Close(const void* origin);
  void Reopen(const void* origin);

 private:
  enum class Stage { Waiting, Sending, Done, Abandoned };
  struct Request {
    const void* origin;
    std::string command;
    Stage stage = Stage::Waiting;
    bool sent = false;
  };
  // Shared with posted tasks, which may outlive the relay.
  struct Shared {
    Sender sender;
    std::mutex mutex;
    std::condition_variable changed;
    std::multiset<const void*> closed;
    std::set<std::shared_ptr<Request>> waiting;
  };

  MainLoop& loop_;
  std::chrono::milliseconds patience_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace ostrel
