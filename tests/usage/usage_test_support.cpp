/*
 * Sets up a temporary bundle for a test and reads back what the frameworks recorded. The
 * constructor points OSTREL_USAGE_RECORD at a file in the scratch folder, the loaded frameworks
 * append their calls to it, and Calls parses it afresh each time. The variable belongs to the
 * whole process, so the scratch built last receives the calls.
 */
#include "usage_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ostrel::testing {
namespace fs = std::filesystem;

namespace {

// Replaces the whole file, so a choice stored for one tag is gone once another tag is written.
void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

}  // namespace

std::string BuiltTelvex() { return std::string(OSTREL_FRAMEWORKS_DIR) + "/Telvex.framework/Telvex"; }

std::string VariantTelvex(const std::string& variant) {
  return std::string(OSTREL_VARIANTS_DIR) + "/" + variant + "/Telvex.framework/Telvex";
}

// The initializers build on each other, so folder, root and preferences must stay declared in that
// order.
UsageScratch::UsageScratch()
    : root(folder.path()), preferences(root + "/etc/korvo/com.korvo.lumetry.telvex.conf",
                                    root + "/config/korvo/com.korvo.lumetry.conf") {
  setenv("OSTREL_USAGE_RECORD", (root + "/calls").c_str(), 1);
  fs::create_directories(root + "/Ostrel.app/Contents/MacOS");
  MakeFrameworks("Ostrel.app/Contents/Frameworks", BuiltTelvex());
}

UsageScratch::~UsageScratch() {
  // The variable is removed, not restored, so recording also ends for a scratch created earlier.
  unsetenv("OSTREL_USAGE_RECORD");
}

std::string UsageScratch::MakeFrameworks(const std::string& name, const std::string& telvex) const {
  const std::string folder = root + "/" + name;
  fs::create_directories(folder + "/Telvex.framework");
  fs::create_directories(folder + "/Trelis.framework");
  // Throws if the link already exists, so each name can be used once per scratch.
  fs::create_symlink(telvex, folder + "/Telvex.framework/Telvex");
  fs::create_symlink(std::string(OSTREL_FRAMEWORKS_DIR) + "/Trelis.framework/Trelis",
                     folder + "/Trelis.framework/Trelis");
  return folder;
}

void UsageScratch::SetEnabled(const std::string& text) const {
  WriteFile(preferences.MachineFile(), "[com.korvo.lumetry.telvex]\nEnabled=" + text + "\n");
}

void UsageScratch::SetOptIn(const std::string& tag, const std::string& text) const {
  WriteFile(preferences.UserFile(), "[" + tag + "]\nOptIn=" + text + "\n");
}

std::vector<std::vector<std::string>> UsageScratch::Calls() const {
  std::vector<std::vector<std::string>> calls;
  // Before the first call there is no file, and the result is an empty list.
  std::ifstream file(root + "/calls");
  std::string line;
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    calls.push_back(fields);
  }
  return calls;
}

std::vector<std::string> UsageScratch::CallNames() const {
  std::vector<std::string> names;
  for (const auto& call : Calls()) names.push_back(call.empty() ? "" : call[0]);
  return names;
}

}  // namespace ostrel::testing
