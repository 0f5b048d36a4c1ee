/*
 * Holds settings in a map that is filled once, when the store is constructed, and written out
 * whole by flush. The constructor fixes the path, and load then clears leftovers, tells a missing
 * file from a damaged one and fills the map. Getters and setters touch only memory. The shared
 * store sits in a slot that shared() fills on demand and resetShared() empties.
 */
#include "engine/files/UserDefaults.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

namespace engine {

namespace {

constexpr const char* kTag = "UserDefaults";
constexpr const char* kFileName = "UserDefaults.plist";

// A function-local static, built on first use, so it does not depend on the start-up order of
// other globals.
std::unique_ptr<UserDefaults>& sharedSlot() {
  static std::unique_ptr<UserDefaults> store;
  return store;
}

// Only ENOENT counts as missing. Another failure, such as a denied permission, counts as existing,
// so load goes on to report an unreadable file instead of a first run.
bool pathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

// The writable folder must be set before the first call: the path is resolved once, and a store
// made too early stays in memory only until resetShared().
UserDefaults& UserDefaults::shared() {
  std::unique_ptr<UserDefaults>& store = sharedSlot();
  if (!store) store = std::make_unique<UserDefaults>(kFileName);
  return *store;
}

// Destroys the store, so references obtained from shared() earlier must not be used afterwards.
void UserDefaults::resetShared() { sharedSlot().reset(); }

UserDefaults::UserDefaults(std::string filePath)
    : filePath_(FileUtils::shared().writableFullPath(filePath)) {
  if (filePath_.empty()) {
    logError(kTag, "no writable folder set: settings for %s live in memory only", filePath.c_str());
    return;
  }
  load();
}

void UserDefaults::removeStaleTemporaries() const {
  // A flush cut short (the process killed mid-write) leaves its temporary
  // file beside the store; the store itself is whole, the temporary is junk.
  const std::filesystem::path store(filePath_);
  const std::string prefix = store.filename().string() + ".tmp";
  std::error_code error;
  // Passing `error` turns a folder that cannot be opened into an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(store.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    // Matches the prefix plus exactly six characters: "UserDefaults.plist.tmpAb12Cd" goes, while
    // the store and its ".corrupt" copy stay. This must keep in step with the temporary names
    // FileUtils::writeFile uses.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

void UserDefaults::load() {
  removeStaleTemporaries();
  if (!pathExists(filePath_)) {
    logInfo(kTag, "no settings file yet at %s; starting with defaults", filePath_.c_str());
    return;
  }
  const FileUtils& files = FileUtils::shared();
  std::vector<unsigned char> bytes;
  if (!files.getFileData(filePath_, bytes)) {
    logError(kTag, "settings file %s cannot be read; starting with defaults", filePath_.c_str());
    return;
  }
  const Value root = PropertyList::parse(bytes.data(), bytes.size(), filePath_);
  // Malformed bytes give a null value and a list with another root gives a non-map, so both end in
  // the copy below.
  if (root.isMap()) {
    values_ = root.asMap();
    return;
  }
  const std::string keptAside = filePath_ + ".corrupt";
  // Writes the bytes already in memory and leaves the original in place until the next flush. An
  // earlier ".corrupt" copy is replaced.
  const bool kept = files.writeFile(keptAside, bytes.data(), bytes.size());
  logError(kTag, "settings file %s is corrupt; starting with defaults (%s %s)", filePath_.c_str(),
           kept ? "a copy is kept in" : "could not keep a copy in", keptAside.c_str());
}

bool UserDefaults::getBool(const std::string& key, bool fallback) const {
  return values_.getBool(key, fallback);
}
int UserDefaults::getInt(const std::string& key, int fallback) const { return values_.getInt(key, fallback); }
float UserDefaults::getFloat(const std::string& key, float fallback) const {
  return values_.getFloat(key, fallback);
}
double UserDefaults::getDouble(const std::string& key, double fallback) const {
  return values_.getDouble(key, fallback);
}
std::string UserDefaults::getString(const std::string& key, const std::string& fallback) const {
  return values_.getString(key, fallback);
}

bool UserDefaults::flush() {
  if (filePath_.empty()) {
    logError(kTag, "flush: no writable folder set; settings not saved");
    return false;
  }
  return PropertyList::writeDictionary(values_, filePath_);
}

}  // namespace engine
