/*
 * Turns the child's output, received through the sink handed to the wrapper, into records, and
 * reacts to them with a pong sent back through that wrapper or a port stored as its state.
 */
#include "local/node_host.h"

#include <optional>

namespace ostrel {

NodeHost::NodeHost(MainLoop& loop, SystemLog& log, NodeLaunch launch, NodeWrapper::Clock clock)
    : wrapper_(loop, log, std::move(launch), std::move(clock),
               [this](std::string_view chunk) { FeedNodeOutput(chunk); }) {}

void NodeHost::StartNodeIfNeverStarted() {
  if (wrapper_.GetState() == static_cast<std::int32_t>(NodeHostState::NotStarted)) wrapper_.Start();
}

void NodeHost::SendToNode(std::string_view text) {
  // State 0 passes here, but the wrapper still drops the text unless its state is above 0.
  if (CurrentNodeState() >= 0) wrapper_.SendDataToTask(text);
}

void NodeHost::FeedNodeOutput(std::string_view chunk) {
  for (const std::string& record : framer_.Feed(chunk)) HandleNodeMessage(record);
}

void NodeHost::HandleNodeMessage(std::string_view record) {
  const std::vector<std::string> fields = SplitNodeFields(record);
  if (fields.size() < 2) return;
  std::optional<std::string> reply;
  if (fields[1] == "ping") {
    // The counter is used up whether or not the reply can go out.
    reply = PongRecord(pongCounter_, fields[0]);
    // Unsigned addition wraps 2147483647 to -2147483648, where signed overflow would be undefined.
    pongCounter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(pongCounter_) + 1);
  } else if (fields[1] == "port" && fields.size() >= 3) {
    wrapper_.SetState(ParseNodePort(fields[2]));
  }
  if (reply) SendToNode(*reply);
}

}  // namespace ostrel
