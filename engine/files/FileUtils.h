// Finding and reading the app's assets, and the files the game writes.
// Relative asset names are looked up in the search paths the host sets (the
// asset root first); absolute paths pass through. Paths the game writes,
// removes or creates are absolute or relative to the writable folder.
// Reads are safe from any thread (the layout preloader reads on its worker);
// the paths are set by the host at start-up.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& shared();

  // The folder part of a path, up to and including its last "/"; empty for a
  // bare file name. Files named inside another (atlas pages, fonts' pages,
  // particle pictures) are found beside it with this.
  static std::string folderOf(const std::string& path);
  // `folder` + "/" + `name` with exactly one "/" between them, however many
  // the folder ends or the name starts with; `name` alone when the folder is
  // empty. A folder of only slashes is the root ("/a.png").
  static std::string joinPath(const std::string& folder, const std::string& name);

  // Folders searched, in order, for relative names ("sound/button.mp3").
  void setSearchPaths(std::vector<std::string> folders);
  void addSearchPath(std::string folder);
  std::vector<std::string> searchPaths() const;

  // The folder the game may write to; always ends with "/" once set.
  // Empty until the host sets it (then nothing can be written).
  void setWritablePath(std::string folder);
  std::string writablePath() const;

  // The first existing match of a relative name in the search paths, the
  // name itself when absolute and existing; empty when nothing exists.
  std::string fullPathForFilename(const std::string& name) const;
  // A regular file (or a link to one), as an asset or an absolute path.
  bool isFileExist(const std::string& name) const;
  bool isDirectoryExist(const std::string& name) const;

  // The whole file into `bytes` (replacing what it held). A missing or
  // unreadable file answers false with a log line and leaves `bytes` empty.
  bool getFileData(const std::string& name, std::vector<unsigned char>& bytes) const;
  // The whole file as text; empty (and logged) when it cannot be read.
  std::string getStringFromFile(const std::string& name) const;

  // Writes a temporary file beside the target, flushes it to disk and renames
  // it over the target, so a crash or a full disk never leaves a half-written
  // file: the target holds either its old or its new contents.
  bool writeFile(const std::string& path, const void* data, size_t size) const;
  bool writeFile(const std::string& path, const std::string& text) const {
    return writeFile(path, text.data(), text.size());
  }

  // Names (not paths) of the entries of a folder that are not folders, do not
  // start with "." and end with `suffix`, in the order the system lists them.
  // A relative folder is an asset folder. False when it cannot be opened.
  bool listFiles(const std::string& folder, const std::string& suffix,
                 std::vector<std::string>& names) const;

  // Removes one file; false (logged) when it could not be removed.
  bool removeFile(const std::string& path) const;
  // Creates the folder and any missing parents with mode 0755; true when it
  // exists afterwards.
  bool createDirectory(const std::string& path) const;

  // An absolute path stays; a relative one is placed in the writable folder
  // (empty when the writable folder is not set).
  std::string writableFullPath(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace engine
