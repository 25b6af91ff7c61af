/*
 * Connects the page's file calls to the file system operations. The rows capture nothing, so no
 * service has to outlive them: what they need comes with the call, read by position from index 1.
 * A row returns its operation's error, and the reading rows append their results even when that
 * error is set, so the page finds the same number of values either way.
 */
#include "dispatcher/file_system_functions.h"

#include "dispatcher/native_function_dispatcher.h"
#include "services/file_system.h"
#include "services/text_encoding.h"

namespace ostrel {

void LinkFileSystemFunctions(NativeFunctionDispatcher& dispatcher) {
  namespace fs = file_system;
  dispatcher.Link("ReadDir", [](NativeCall& call) {
    std::vector<std::string> names;
    const BridgeError error = fs::ReadDir(call.arguments.GetString(1), names);
    // Built from whatever names were read, so a failed or empty folder read still answers with a
    // list.
    ListValue list;
    for (std::size_t i = 0; i < names.size(); ++i) list.SetString(i, names[i]);
    call.results.Append(Value::List(std::move(list)));
    return error;
  });
  dispatcher.Link("CreateDir", [](NativeCall& call) { return fs::CreateDir(call.arguments.GetString(1)); });
  dispatcher.Link("GetFileModificationTime", [](NativeCall& call) {
    std::int32_t time = 0;
    std::int32_t size = 0;
    bool isDirectory = false;
    const BridgeError error = fs::GetFileModificationTime(call.arguments.GetString(1), time, isDirectory, size);
    // The order of the answer is time, directory flag, size, which differs from the order of the
    // locals above; the page reads them by position.
    call.results.Append(Value::Int(time));
    call.results.Append(Value::Bool(isDirectory));
    call.results.Append(Value::Int(size));
    return error;
  });
  dispatcher.Link("ReadFile", [](NativeCall& call) {
    // "binary" text crosses as the file's bytes, a third smaller than its
    // UTF-8; the web process makes the page's string of them.
    if (call.arguments.GetStringRef(2) == kBinaryEncodingName) {
      std::string bytes;
      const BridgeError error = fs::ReadFileBytes(call.arguments.GetString(1), bytes);
      if (error != BridgeError::None) {
        // A failed binary read answers with an empty string, as a text read that produced nothing
        // does; only a successful one answers with bytes.
        call.results.Append(Value::String({}));
        return error;
      }
      // The same byte type on both sides: one block copy, not a loop.
      const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
      // An empty file makes an empty range here and is answered as zero bytes, not as an error.
      BinaryData data(begin, begin + bytes.size());
      // Assigning a new string gives the buffer back at once, where clear() could keep its
      // capacity; a large file is then not held twice while the answer is appended.
      bytes = std::string();
      call.results.Append(Value::Binary(std::move(data)));
      return error;
    }
    std::string contents;
    const BridgeError error = fs::ReadFile(call.arguments.GetString(1), call.arguments.GetStringRef(2), contents);
    call.results.Append(Value::String(std::move(contents)));
    return error;
  });
  dispatcher.Link("WriteFile", [](NativeCall& call) {
    return fs::WriteFile(call.arguments.GetString(1), call.arguments.GetStringRef(2),
                         call.arguments.GetStringRef(3));
  });
  dispatcher.Link("RenameFile", [](NativeCall& call) {
    return fs::RenameFile(call.arguments.GetString(1), call.arguments.GetString(2));
  });
  dispatcher.Link("SetPosixPermissions", [](NativeCall& call) {
    return fs::SetPosixPermissions(call.arguments.GetString(1), call.arguments.GetInt(2));
  });
  // DeleteFile and DeleteDir share one operation, and only the flag tells it which was asked for:
  // false here, true for a folder.
  dispatcher.Link("DeleteFile", [](NativeCall& call) { return fs::DeleteFile(call.arguments.GetString(1), false); });
  dispatcher.Link("DeleteDir", [](NativeCall& call) { return fs::DeleteFile(call.arguments.GetString(1), true); });
  dispatcher.Link("CopyFile", [](NativeCall& call) {
    return fs::CopyFile(call.arguments.GetString(1), call.arguments.GetString(2));
  });
  dispatcher.Link("GetHomeDir", [](NativeCall& call) {
    std::string home;
    const BridgeError error = fs::GetHomeDir(home);
    call.results.Append(Value::String(std::move(home)));
    return error;
  });
}

}  // namespace ostrel
