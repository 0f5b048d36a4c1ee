/*
 * Finds, reads, writes and lists files by name. Reading and listing resolve a relative name
 * against the search folders in order, while writing, removing and creating folders resolve it
 * against the single writable folder; absolute paths bypass both. A mutex guards these settings,
 * and stored folders end in a slash so that a name can simply be appended. A failed lookup yields
 * an empty path, which callers turn into a logged failure.
 */
#include "engine/files/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "FileUtils";

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// An empty folder stays empty: turning it into "/" would point at the root, and an empty writable
// path has to keep meaning that none is set.
std::string withTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

// stat follows symbolic links, so a link whose target is missing counts as absent.
bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// An empty suffix matches every text.
bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// write may accept only part of the data, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// The slash is kept: "a/b.txt" gives "a/", and "b.txt" gives an empty string.
std::string FileUtils::folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Leaves exactly one slash at the joint: "a//" and "/b" give "a/b", "/" and "b" give "/b". With an
// empty folder the name comes back unchanged, leading slashes included.
std::string FileUtils::joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const size_t end = folder.find_last_not_of('/');
  const size_t start = name.find_first_not_of('/');
  std::string path = end == std::string::npos ? std::string() : folder.substr(0, end + 1);
  path += '/';
  if (start != std::string::npos) path.append(name, start, std::string::npos);
  return path;
}

FileUtils& FileUtils::shared() {
  static FileUtils instance;
  return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
  for (std::string& folder : folders) folder = withTrailingSlash(std::move(folder));
  std::lock_guard lock(mutex_);
  searchPaths_ = std::move(folders);
}

void FileUtils::addSearchPath(std::string folder) {
  folder = withTrailingSlash(std::move(folder));
  std::lock_guard lock(mutex_);
  searchPaths_.push_back(std::move(folder));
}

std::vector<std::string> FileUtils::searchPaths() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can go through it without the lock.
  return searchPaths_;
}

void FileUtils::setWritablePath(std::string folder) {
  folder = withTrailingSlash(std::move(folder));
  std::lock_guard lock(mutex_);
  writablePath_ = std::move(folder);
}

std::string FileUtils::writablePath() const {
  std::lock_guard lock(mutex_);
  return writablePath_;
}

// The first folder holding the name wins, so the order of the search paths sets priority. Folders
// match as well as files; isFileExist and isDirectoryExist check the kind afterwards.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  if (isAbsolute(name)) return exists(name) ? name : std::string();
  std::lock_guard lock(mutex_);
  for (const std::string& folder : searchPaths_) {
    std::string candidate = folder + name;
    if (exists(candidate)) return candidate;
  }
  return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  return !path.empty() && isRegularFile(path);
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  return !path.empty() && isDirectory(path);
}

bool FileUtils::getFileData(const std::string& name, std::vector<unsigned char>& bytes) const {
  // Cleared up front so that a failed read does not leave the caller with old content.
  bytes.clear();
  const std::string path = fullPathForFilename(name);
  if (path.empty()) {
    logWarning(kTag, "file not found: %s", name.c_str());
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // Checking the open descriptor rather than the path ensures that the type and size belong to the
  // very file being read.
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    logWarning(kTag, "cannot open %s: %s", path.c_str(), fd < 0 ? std::strerror(errno) : "not a file");
    if (fd >= 0) ::close(fd);
    return false;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended early, for example because it shrank after fstat; the size
    // comparison below then reports failure.
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  ::close(fd);
  if (filled != bytes.size()) {
    bytes.clear();
    logWarning(kTag, "cannot read %s", path.c_str());
    return false;
  }
  return true;
}

// An empty file and a failed read both give an empty string; getFileData tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::vector<unsigned char> bytes;
  if (!getFileData(name, bytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::writableFullPath(const std::string& path) const {
  if (isAbsolute(path)) return path;
  const std::string folder = writablePath();
  return folder.empty() ? std::string() : folder + path;
}

// Writes a temporary file and renames it over the target, so a reader opening the target finds the
// old content or the new, not a half-written file. The target's folder must already exist.
bool FileUtils::writeFile(const std::string& path, const void* data, size_t size) const {
  const std::string target = writableFullPath(path);
  if (target.empty()) {
    logError(kTag, "cannot write %s: no writable folder set", path.c_str());
    return false;
  }
  // Placed beside the target because rename cannot cross file systems. mkostemp replaces the X's
  // in this string with a unique ending, and the later calls use the result.
  std::string temporary = target + ".tmpXXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    logError(kTag, "cannot create a temporary file for %s: %s", target.c_str(), std::strerror(errno));
    return false;
  }
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  // mkostemp creates the file readable by its owner only, so the mode is widened. fsync comes
  // before the rename so that the new name does not reach the disk ahead of its data.
  bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes, size) && ::fsync(fd) == 0;
  // Saved at once, since close and unlink may change errno; it has meaning only when `ok` is
  // false.
  int error = errno;
  // close can report a late write error. It counts only if nothing failed before, so the log shows
  // the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    logError(kTag, "cannot write %s: %s", target.c_str(), std::strerror(error));
  }
  return ok;
}

// Adds bare names to `names` without clearing it, in whatever order the system returns them. Only
// the first search folder that contains `folder` is read, and subfolders are not entered.
bool FileUtils::listFiles(const std::string& folder, const std::string& suffix,
                          std::vector<std::string>& names) const {
  const std::string path = fullPathForFilename(folder);
  DIR* directory = path.empty() ? nullptr : ::opendir(path.c_str());
  if (!directory) {
    logWarning(kTag, "cannot open folder %s", folder.c_str());
    return false;
  }
  const std::string prefix = withTrailingSlash(path);
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    // The leading dot covers "." and ".." as well as hidden files.
    if (name.front() == '.' || !endsWith(name, suffix)) continue;
    // Links and file systems without entry types need a stat to tell folders apart.
    const bool folderEntry = entry->d_type == DT_DIR ||
                             ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                              isDirectory(prefix + name));
    if (!folderEntry) names.push_back(name);
  }
  ::closedir(directory);
  return true;
}

bool FileUtils::removeFile(const std::string& path) const {
  const std::string target = writableFullPath(path);
  if (target.empty()) {
    logWarning(kTag, "cannot remove %s: no writable folder set", path.c_str());
    return false;
  }
  // std::remove also deletes an empty folder. A file that is already missing counts as a failure.
  if (std::remove(target.c_str()) != 0) {
    logWarning(kTag, "cannot remove %s: %s", target.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
  const std::string target = writableFullPath(path);
  if (target.empty()) {
    logError(kTag, "cannot create folder %s: no writable folder set", path.c_str());
    return false;
  }
  // Each missing level in turn, parents first.
  for (size_t slash = target.find('/', 1); ; slash = target.find('/', slash + 1)) {
    // The search starts at index 1 to pass over the root slash: "/data/a/b" yields "/data",
    // "/data/a" and finally, when no slash is left, the whole path.
    const std::string level = target.substr(0, slash);
    // EEXIST is accepted because upper levels usually exist and another thread or process may
    // create one in the meantime.
    if (!level.empty() && ::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) {
      logError(kTag, "cannot create folder %s: %s", level.c_str(), std::strerror(errno));
      return false;
    }
    if (slash == std::string::npos) break;
  }
  // mkdir reports EEXIST for a plain file too, so the loop alone does not prove that the target is
  // a folder.
  if (!isDirectory(target)) {
    logError(kTag, "cannot create folder %s: a file is in the way", target.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
