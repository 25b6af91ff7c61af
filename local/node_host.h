// The shell's side of the node child's protocol around one NodeWrapper:
// start-up, the state the page asks for, the record reader and the pongs.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "local/node_records.h"
#include "local/node_wrapper.h"

namespace ostrel {

class NodeHost {
 public:
  NodeHost(MainLoop& loop, SystemLog& log, NodeLaunch launch, NodeWrapper::Clock clock = SteadySeconds);

  // Starts the child unless it was ever started.
  void StartNodeIfNeverStarted();
  // The wrapper's state: the port, or a NodeHostState.
  std::int32_t CurrentNodeState() const { return wrapper_.GetState(); }
  // Hands the text to the child unless the state is negative.
  void SendToNode(std::string_view text);
  // Takes a chunk of the child's output and handles every record it ends.
  void FeedNodeOutput(std::string_view chunk);
  // One record: "ping" is answered with a pong, "port" sets the state.
  void HandleNodeMessage(std::string_view record);

  // Ends the child for good; the shell is quitting.
  void Shutdown() { wrapper_.Shutdown(); }

  NodeWrapper& Wrapper() { return wrapper_; }
  std::int32_t PongCounter() const { return pongCounter_; }

 private:
  NodeRecordFramer framer_;
  std::int32_t pongCounter_ = 0;
  NodeWrapper wrapper_;
};

}  // namespace ostrel
