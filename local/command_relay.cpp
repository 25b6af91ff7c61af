/*
 * Hands a command from a worker thread to the main loop and blocks the worker until the outcome is
 * settled. Send registers a request and posts a task for it; both sides then work on the request's
 * stage under the shared mutex. The task moves it from Waiting to Sending, while a timeout or
 * Close moves it from Waiting to Abandoned, so whichever comes first decides whether the sender
 * runs.
 */
#include "local/command_relay.h"

namespace ostrel {

CommandRelay::CommandRelay(MainLoop& loop, Sender sender, std::chrono::milliseconds patience)
    : loop_(loop), patience_(patience), shared_(std::make_shared<Shared>()) {
  shared_->sender = std::move(sender);
}

bool CommandRelay::Send(const void* origin, const std::string& command) {
  auto request = std::make_shared<Request>();
  request->origin = origin;
  request->command = command;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->closed.count(origin) != 0) return false;
    shared_->waiting.insert(request);
  }

  loop_.Post([shared = shared_, request] {
    {
      std::lock_guard lock(shared->mutex);
      if (request->stage != Stage::Waiting) return;
      request->stage = Stage::Sending;
    }
    // Called without the mutex, so a slow sender does not block other workers or Close; the
    // Sending stage already keeps both from abandoning this request.
    const bool sent = shared->sender(request->command);
    {
      std::lock_guard lock(shared->mutex);
      request->sent = sent;
      request->stage = Stage::Done;
    }
    shared->changed.notify_all();
  });

  std::unique_lock lock(shared_->mutex);
  const auto deadline = std::chrono::steady_clock::now() + patience_;
  shared_->changed.wait_until(lock, deadline, [&] {
    return request->stage == Stage::Done || request->stage == Stage::Abandoned;
  });
  // A send under way on the main thread is finished, not abandoned.
  if (request->stage == Stage::Sending) {
    shared_->changed.wait(lock, [&] { return request->stage == Stage::Done; });
  }
  // The lock is still held since the last wait, so the task cannot start sending in between; when
  // it runs later it finds Abandoned and returns.
  if (request->stage == Stage::Waiting) request->stage = Stage::Abandoned;
  shared_->waiting.erase(request);
  return request->stage == Stage::Done && request->sent;
}

void CommandRelay::Close(const void* origin) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->closed.insert(origin);
    for (const auto& request : shared_->waiting) {
      if (request->origin == origin && request->stage == Stage::Waiting) request->stage = Stage::Abandoned;
    }
  }
  shared_->changed.notify_all();
}

void CommandRelay::Reopen(const void* origin) {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->closed.find(origin);
  // Erases one entry, not all equal ones: an origin closed twice stays closed until the second
  // Reopen.
  if (found != shared_->closed.end()) shared_->closed.erase(found);
}

}  // namespace ostrel
