#include "local/node_wrapper.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ostrel {
namespace {
// How long a child asked to end may keep writing before it is killed; its
// keeper gets the time to end the child's group first.
constexpr std::chrono::milliseconds kEndPatience = kKeeperPatience + std::chrono::milliseconds(1000);
// Input held for a child that does not read; more is dropped.
constexpr std::size_t kMaxPendingInput = 1 << 20;
}  // namespace

NodeLaunch BundledNodeLaunch(const std::string& bundlePath) {
  return {bundlePath + "/Contents/MacOS/node_installs/node_ostrel", {bundlePath + "/Contents/node-core"}};
}

std::chrono::milliseconds NodeRestartDelay(int restart) {
  std::chrono::milliseconds delay = kNodeFirstRestartDelay;
  for (int k = 0; k < restart && delay < kNodeLongestRestartDelay; ++k) delay *= 2;
  return std::min(delay, kNodeLongestRestartDelay);
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

NodeWrapper::NodeWrapper(MainLoop& loop, SystemLog& log, NodeLaunch launch, Clock clock, OutputSink sink)
    : loop_(loop), log_(log), launch_(std::move(launch)), clock_(std::move(clock)), sink_(std::move(sink)) {}

NodeWrapper::~NodeWrapper() { Shutdown(); }

bool NodeWrapper::Start() {
  state_ = static_cast<std::int32_t>(NodeHostState::Starting);
  lastStartTime_ = clock_();
  pendingInput_.clear();
  if (LaunchChild(launch_.executable, launch_.arguments, child_) != 0) {
    Stop();
    return true;
  }
  watch_ = loop_.WatchReadable(child_.output, [this] { ReceiveDataFromTask(); });
  watching_ = true;
  return true;
}

void NodeWrapper::ReceiveDataFromTask() {
  char buffer[65536];
  ssize_t got;
  do {
    got = read(child_.output, buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got < 0 && errno == EAGAIN) return;
  if (got <= 0) {
    // The child closed its output: it has ended.
    Stop();
    return;
  }
  sink_(std::string_view(buffer, static_cast<std::size_t>(got)));
}

void NodeWrapper::Stop() {
  state_ = static_cast<std::int32_t>(NodeHostState::Stopped);
  if (child_.pid > 0) {
    if (watching_) loop_.CancelWatch(watch_);
    watching_ = false;
    kill(child_.pid, SIGTERM);
    const std::string rest = DrainChildOutput(child_, kEndPatience);
    EndChild(child_, kEndPatience);
    if (!rest.empty()) sink_(rest);
    // A last "port" record may have come with the rest, but the child that
    // sent it is gone: the port is no longer served.
    if (state_ >= 0) state_ = static_cast<std::int32_t>(NodeHostState::Stopped);
  }
  const double ran = clock_() - lastStartTime_;
  if (ran <= kNodeMinimumRunSeconds) {
    log_.Write(kNodeFailedLogLine);
    return;
  }
  if (ran >= kNodeSteadyRunSeconds) restarts_ = 0;
  if (restarts_ >= kNodeMaxRestarts) {
    log_.Write(kNodeGaveUpLogLine);
    return;
  }
  restartPending_ = true;
  restartTimer_ = loop_.RunAfter(NodeRestartDelay(restarts_++), [this] {
    restartPending_ = false;
    Start();
  });
}

void NodeWrapper::Shutdown() {
  if (watching_) loop_.CancelWatch(watch_);
  watching_ = false;
  if (restartPending_) loop_.CancelWatch(restartTimer_);
  restartPending_ = false;
  EndChild(child_, kEndPatience);
  pendingInput_.clear();
  if (state_ != static_cast<std::int32_t>(NodeHostState::NotStarted)) {
    state_ = static_cast<std::int32_t>(NodeHostState::Stopped);
  }
}

void NodeWrapper::SendDataToTask(std::string_view text) {
  if (state_ <= 0 || child_.input < 0) return;
  if (pendingInput_.size() + text.size() > kMaxPendingInput) return;
  pendingInput_.append(text);
  FlushInput();
}

void NodeWrapper::FlushInput() {
  while (!pendingInput_.empty()) {
    const ssize_t sent = send(child_.input, pendingInput_.data(), pendingInput_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      pendingInput_.erase(0, static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else {
      // Full: the rest goes with the next write. Gone: nobody reads it.
      if (sent < 0 && errno != EAGAIN) pendingInput_.clear();
      return;
    }
  }
}

}  // namespace ostrel
