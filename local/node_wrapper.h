// Owns the node child: starts it, reads its output on the main loop, writes
// to its input, and restarts it when it ends after a reasonable run, waiting
// longer before each restart of a child that keeps ending.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "local/child_process.h"
#include "platform/desktop/main_loop.h"
#include "platform/desktop/system_log.h"

namespace ostrel {

// The host's state while it has no port; a value of 0 or more is the port.
enum class NodeHostState : std::int32_t { NotStarted = -1, Starting = -2, Stopped = -3 };

// What to run: the executable and its arguments.
struct NodeLaunch {
  std::string executable;
  std::vector<std::string> arguments;
};

// The bundle's node: Contents/MacOS/node_installs/node_ostrel with the
// folder Contents/node-core as its one argument.
NodeLaunch BundledNodeLaunch(const std::string& bundlePath);

inline constexpr char kNodeFailedLogLine[] = "Node process did not stay running long enough. Failing.";
// A child that ends sooner than this after its start is not started again.
inline constexpr double kNodeMinimumRunSeconds = 5.0;
// A child that ends after a longer run is started again after a delay: the
// first, then twice the one before, up to the longest.
inline constexpr std::chrono::milliseconds kNodeFirstRestartDelay{1000};
inline constexpr std::chrono::milliseconds kNodeLongestRestartDelay{60000};
// After this many restarts in a row, each ending before a steady run, the
// child is left stopped and the log says so once.
inline constexpr int kNodeMaxRestarts = 10;
inline constexpr char kNodeGaveUpLogLine[] = "Node process kept ending. Not restarting it.";
// A run this long is steady: the next restart waits the first delay again,
// and the count of restarts starts over.
inline constexpr double kNodeSteadyRunSeconds = 600.0;
// The delay before restart number `restart` (0 for the first in a row).
std::chrono::milliseconds NodeRestartDelay(int restart);

class NodeWrapper {
 public:
  // Seconds on a clock that does not jump.
  using Clock = std::function<double()>;
  // Receives each chunk of the child's output, on the main thread.
  using OutputSink = std::function<void(std::string_view)>;

  NodeWrapper(MainLoop& loop, SystemLog& log, NodeLaunch launch, Clock clock, OutputSink sink);
  // Ends the child without starting it again.
  ~NodeWrapper();
  NodeWrapper(const NodeWrapper&) = delete;
  NodeWrapper& operator=(const NodeWrapper&) = delete;

  // Launches the child; answers true. A child that cannot be launched counts
  // as one that ended at once.
  bool Start();
  // Ends the child, handles what it still wrote, then starts it again after
  // the restart delay when its run was long enough and the restarts in a
  // row are not used up; otherwise logs and leaves it stopped.
  void Stop();
  // Ends the child for good (the shell is quitting).
  void Shutdown();

  std::int32_t GetState() const { return state_; }
  void SetState(std::int32_t state) { state_ = state; }
  // Writes the text to the child's input once its port is known; otherwise
  // drops it.
  void SendDataToTask(std::string_view text);

  // The running child's process id, or -1.
  pid_t ChildPid() const { return child_.program; }
  // Whether a restart waits for its delay.
  bool RestartPending() const { return restartPending_; }

 private:
  void ReceiveDataFromTask();
  void FlushInput();

  MainLoop& loop_;
  SystemLog& log_;
  NodeLaunch launch_;
  Clock clock_;
  OutputSink sink_;
  ChildProcess child_;
  MainLoop::WatchId watch_ = 0;
  bool watching_ = false;
  double lastStartTime_ = 0;
  // Restarts since the last steady run, and the timer of the next one.
  int restarts_ = 0;
  MainLoop::WatchId restartTimer_ = 0;
  bool restartPending_ = false;
  std::int32_t state_ = static_cast<std::int32_t>(NodeHostState::NotStarted);
  // Input the child has not taken yet (its socket was full).
  std::string pendingInput_;
};

// Seconds since an arbitrary start, from the steady clock.
double SteadySeconds();

}  // namespace ostrel
