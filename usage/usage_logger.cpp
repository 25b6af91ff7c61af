/*
 * Loads two frameworks at run time and forwards usage calls to them. Initialize settles the
 * folder, edition tag and start mode, then opens Telvex unless the preferences hold it back. The
 * logging methods first ask Telvex for a handle and do nothing when it is 0; only then is Trelis
 * opened, on first need. SetOptIn goes to Trelis without a handle, and GetOptIn reads only the
 * preferences.
 */
#include "usage/usage_logger.h"

#include <dlfcn.h>

#include "usage/frameworks_directory.h"

namespace ostrel {
namespace {

// Opened libraries stay loaded for the life of the process.
void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

// Leaves out null when the library lacks the name, so callers test the pointer before using it.
template <typename Function>
void Resolve(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

int UsageLogger::Initialize(const UsageProduct& product) {
  if (!product.productName) return kUsageNoProductName;
  if (!product.secondProductName) return kUsageNoSecondProductName;

  std::optional<std::string> directory = product.frameworksDirectory;
  if (!directory) directory = FrameworksDirectoryFromExecutable(executablePath_);
  if (!directory) return kUsageNoFrameworksDirectory;
  frameworksDirectory_ = WithoutTrailingSlashes(*directory);

  editionTag_ = product.editionTag.value_or(*product.productName);
  // Replaced before any preference is read, so the stored choice is looked up under the successor
  // tag.
  if (editionTag_ == kLegacyEditionTag) editionTag_ = kSuccessorEditionTag;
  startMode_ = product.startMode;

  const std::optional<long long> enabled = preferences_.MachineEnabled();
  // An absent value lets tracking start; only a readable 0 stops it. The tag and start mode are
  // already stored, so GetOptIn still works.
  if (enabled && *enabled == 0) return kUsageStarted;
  // Reads the choice under editionTag_, which must be set by now.
  if (product.startMode == 1 && ReadOptInPreference() != 1) return kUsageStarted;

  bool opened = OpenTelvex(frameworksDirectory_);
  if (!opened) {
    if (const auto derived = FrameworksDirectoryFromExecutable(executablePath_)) {
      opened = OpenTelvex(*derived);
      if (opened) frameworksDirectory_ = *derived;
    }
  }
  // One missing function fails the start, but the pointers that were found stay set, so LogHandle
  // can still answer afterwards.
  if (!opened || !telvex_.initialize || !telvex_.setProductDisplayName || !telvex_.terminate ||
      !telvex_.getLogHandle || !telvex_.displayOptInOutDialog || !telvex_.enableCrashDetection) {
    return kUsageFrameworkMissing;
  }

  // These pointers borrow the text of displayNames, which must stay unchanged during the call.
  std::vector<const char*> names;
  for (const std::string& name : displayNames) names.push_back(name.c_str());
  if (telvex_.setProductDisplayName(displayNameCode, names.empty() ? nullptr : names.data()) != 0) {
    return kUsageDisplayNameFailed;
  }
  telvex_.enableCrashDetection(crashDetection);
  telvex_.initialize(product.productName->c_str(), product.secondProductName->c_str(), product.version.c_str(),
                     product.secondVersion.c_str(), product.locale.c_str(), product.startMode, product.further,
                     frameworksDirectory_.c_str(), editionTag_.c_str());
  return kUsageStarted;
}

// Overwrites all six pointers, including with null, so entry points from two folders are not
// mixed.
bool UsageLogger::OpenTelvex(const std::string& directory) {
  void* library = OpenLibrary(directory + kTelvexLibrary);
  if (library == nullptr) return false;
  Resolve(library, "TelvexInitialize", telvex_.initialize);
  Resolve(library, "TelvexSetProductDisplayName", telvex_.setProductDisplayName);
  Resolve(library, "TelvexTerminate", telvex_.terminate);
  Resolve(library, "TelvexGetLogHandle", telvex_.getLogHandle);
  Resolve(library, "TelvexDisplayOptInOutDialog", telvex_.displayOptInOutDialog);
  Resolve(library, "TelvexEnableCrashDetection", telvex_.enableCrashDetection);
  return true;
}

// Keeps the entry points after the first success. A failure is not remembered, so the next call
// tries again.
const UsageLogger::Trelis* UsageLogger::TrelisEntryPoints() {
  if (trelis_) return &*trelis_;
  std::optional<std::string> directory;
  if (!frameworksDirectory_.empty()) directory = frameworksDirectory_;
  if (!directory) directory = FrameworksDirectoryFromExecutable(executablePath_);
  if (!directory) return nullptr;
  void* library = OpenLibrary(*directory + kTrelisLibrary);
  if (library == nullptr) return nullptr;
  Trelis entryPoints;
  Resolve(library, "UTSetOptIn", entryPoints.setOptIn);
  Resolve(library, "UTLogEvent", entryPoints.logEvent);
  Resolve(library, "UTNewDataGroup", entryPoints.newDataGroup);
  Resolve(library, "UTAddToGroup", entryPoints.addToGroup);
  trelis_ = entryPoints;
  return &*trelis_;
}

void UsageLogger::Terminate() {
  if (!telvex_.terminate) return;
  auto terminate = telvex_.terminate;
  // Cleared before the call, so a second or nested Terminate does nothing.
  telvex_.terminate = nullptr;
  terminate();
}

std::uintptr_t UsageLogger::LogHandle() const { return telvex_.getLogHandle ? telvex_.getLogHandle() : 0; }

int UsageLogger::ReadOptInPreference() const {
  const std::optional<long long> optIn = preferences_.UserOptIn(editionTag_);
  // -1 stands for no stored choice; it differs from both 0 and 1, the values GetOptIn compares
  // with.
  return optIn ? static_cast<int>(*optIn) : -1;
}

bool UsageLogger::GetOptIn() const {
  if (startMode_ != 0) return ReadOptInPreference() == 1;
  // At start mode 0 users are in until they store a 0, so an absent choice, read as -1, answers
  // true.
  return ReadOptInPreference() != 0;
}

int UsageLogger::SetOptIn(bool optIn) {
  const Trelis* trelis = TrelisEntryPoints();
  if (trelis != nullptr && trelis->setOptIn) trelis->setOptIn(optIn);
  return 0;
}

int UsageLogger::LogEvent(const std::string& category, const std::string& subcategory, const std::string& event) {
  const std::uintptr_t handle = LogHandle();
  // Without a handle Trelis is not even loaded.
  if (handle == 0) return 0;
  const Trelis* trelis = TrelisEntryPoints();
  if (trelis != nullptr && trelis->logEvent) {
    trelis->logEvent(handle, category.c_str(), subcategory.c_str(), event.c_str(), 0, 0);
  }
  return 0;
}

int UsageLogger::NewDataGroup(const std::string& category, const std::string& subcategory,
                              const std::string& event, int& groupId) {
  const std::uintptr_t handle = LogHandle();
  if (handle == 0) return 0;
  const Trelis* trelis = TrelisEntryPoints();
  if (trelis != nullptr && trelis->newDataGroup) {
    // The framework writes the new id into the caller's variable; on the early return it keeps its
    // old value, and the answer is 0 either way.
    trelis->newDataGroup(handle, category.c_str(), subcategory.c_str(), event.c_str(), &groupId, 0, 0);
  }
  return 0;
}

int UsageLogger::AddToGroup(int groupId, const std::string& key, const std::string& value) {
  const std::uintptr_t handle = LogHandle();
  if (handle == 0) return 0;
  const Trelis* trelis = TrelisEntryPoints();
  if (trelis != nullptr && trelis->addToGroup) trelis->addToGroup(handle, groupId, key.c_str(), value.c_str());
  return 0;
}

}  // namespace ostrel
