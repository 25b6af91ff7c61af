// A process command line with the engine's switch syntax: "--name=value",
// "--name" or "-name" are switches, "--" ends the switches, everything else
// is a plain argument. A repeated switch keeps its last value.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ostrel {

// The switch syntax read one argument at a time, the one walk of argv that
// both the command line and the shell's document arguments use: "--" ends
// the switches (it is itself neither), an argument of two or more
// characters starting with "-" before it is a switch, anything else (and
// everything after it) is plain. A caller that takes the next argument as a
// switch's value does not hand it in.
class SwitchSyntax {
 public:
  enum class Kind { EndOfSwitches, Switch, Plain };

  Kind Classify(const std::string& arg) {
    if (!switchesEnded_ && arg == "--") {
      switchesEnded_ = true;
      return Kind::EndOfSwitches;
    }
    return !switchesEnded_ && arg.size() > 1 && arg[0] == '-' ? Kind::Switch : Kind::Plain;
  }

 private:
  bool switchesEnded_ = false;
};

class CommandLine {
 public:
  static std::shared_ptr<CommandLine> CreateCommandLine() { return std::make_shared<CommandLine>(); }

  void InitFromArgv(int argc, const char* const* argv);

  const std::string& GetProgram() const { return program_; }
  bool HasSwitch(const std::string& name) const { return switches_.count(name) != 0; }
  // Empty when the switch is absent or has no value.
  std::string GetSwitchValue(const std::string& name) const;
  const std::vector<std::string>& GetArguments() const { return arguments_; }

  void AppendSwitchWithValue(const std::string& name, const std::string& value);
  void AppendArgument(const std::string& argument) { arguments_.push_back(argument); }

  // Program, switches in order of appearance, then arguments.
  std::vector<std::string> GetArgv() const;

 private:
  std::string program_;
  std::map<std::string, std::string> switches_;
  std::vector<std::string> switchOrder_;
  std::vector<std::string> arguments_;
};

}  // namespace ostrel
