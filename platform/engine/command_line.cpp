/*
 * Splits argv into program, switches and plain arguments, and joins them again. InitFromArgv
 * empties the old state, classifies each argument in turn and stores switches through
 * AppendSwitchWithValue. That method keeps the map and the order list in step, which GetArgv needs
 * because at() throws for a listed name missing from the map.
 */
#include "command_line.h"


namespace ostrel {

void CommandLine::InitFromArgv(int argc, const char* const* argv) {
  program_.clear();
  switches_.clear();
  switchOrder_.clear();
  arguments_.clear();
  if (argc <= 0 || argv == nullptr) return;
  program_ = argv[0] != nullptr ? argv[0] : "";
  SwitchSyntax syntax;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    const SwitchSyntax::Kind kind = syntax.Classify(arg);
    if (kind == SwitchSyntax::Kind::EndOfSwitches) continue;
    std::size_t prefix = 0;
    // A Switch has at least two characters, so arg[1] exists.
    if (kind == SwitchSyntax::Kind::Switch) prefix = arg[1] == '-' ? 2 : 1;
    if (prefix == 0 || arg.size() == prefix) {
      arguments_.push_back(arg);
      continue;
    }
    const std::string body = arg.substr(prefix);
    const std::size_t equals = body.find('=');
    // No name stands before the equals sign, as in "--=x", so the whole text stays an argument.
    if (equals == 0) {
      arguments_.push_back(arg);
      continue;
    }
    if (equals == std::string::npos) {
      AppendSwitchWithValue(body, "");
    } else {
      // Only the first equals sign splits: "--a=b=c" gives a the value "b=c".
      AppendSwitchWithValue(body.substr(0, equals), body.substr(equals + 1));
    }
  }
}

std::string CommandLine::GetSwitchValue(const std::string& name) const {
  auto it = switches_.find(name);
  return it != switches_.end() ? it->second : std::string();
}

void CommandLine::AppendSwitchWithValue(const std::string& name, const std::string& value) {
  // A repeat keeps its first place: "--a=1 --b --a=2" comes back as "--a=2 --b".
  if (switches_.count(name) == 0) switchOrder_.push_back(name);
  switches_[name] = value;
}

std::vector<std::string> CommandLine::GetArgv() const {
  std::vector<std::string> argv{program_};
  for (const std::string& name : switchOrder_) {
    const std::string& value = switches_.at(name);
    argv.push_back(value.empty() ? "--" + name : "--" + name + "=" + value);
  }
  argv.insert(argv.end(), arguments_.begin(), arguments_.end());
  return argv;
}

}  // namespace ostrel
