// KQUtils: files and folders, and the local date stamp.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/platform/BridgeActions.h"
#include "engine/platform/Clock.h"
#include "toolkit/KQUtils.h"

namespace {

constexpr const char* kAppDataPrefix = "/data/data/";

// Asset folders are listed by the companion part: names each followed by "|";
// text after the last "|" is an incomplete name and is ignored.
void appendAssetFolderFiles(const std::string& folder, const std::string& suffix, std::vector<std::string>& list) {
  const std::string answer = KQUtils::callaction_retstr(engine::bridge::FOLDER_FILES, (folder + "|" + suffix).c_str());
  size_t begin = 0;
  for (size_t bar = answer.find('|'); bar != std::string::npos; bar = answer.find('|', begin)) {
    list.push_back(engine::FileUtils::joinPath(folder, answer.substr(begin, bar - begin)));
    begin = bar + 1;
  }
}

// App data folders are read directly; false when the folder cannot be opened.
bool appendDirectoryFiles(const std::string& folder, const std::string& suffix, std::vector<std::string>& list) {
  std::vector<std::string> names;
  if (!engine::FileUtils::shared().listFiles(folder, suffix, names)) return false;
  for (const std::string& name : names) list.push_back(engine::FileUtils::joinPath(folder, name));
  return true;
}

// The app's own data: "/data/data/" on the device, and the writable folder,
// which is where the app's data lives on a desktop.
bool isAppDataFolder(const std::string& folder) {
  const std::string writable = engine::FileUtils::shared().writablePath();
  return KQUtils::startWith(folder, kAppDataPrefix) || (!writable.empty() && KQUtils::startWith(folder + "/", writable));
}

}  // namespace

std::string KQUtils::getSystemYMD() {
  const engine::LocalDateTime now = engine::clock().localDateTime();
  char text[16];
  std::snprintf(text, sizeof(text), "%04d%02d%02d", now.year, now.month, now.day);
  return text;
}

bool KQUtils::fileExists(const std::string& path) { return engine::FileUtils::shared().isFileExist(path); }

int KQUtils::deleteFile(const std::string& path) { return std::remove(path.c_str()); }

bool KQUtils::copyFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return false;
  }
  char buffer[64 * 1024];
  bool ok = true;
  for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), in)) > 0;) {
    if (std::fwrite(buffer, 1, n, out) != n) {
      ok = false;
      break;
    }
  }
  ok = ok && !std::ferror(in);
  std::fclose(in);
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

std::string KQUtils::getWritableFolderPath(const std::string& sub) {
  engine::FileUtils& files = engine::FileUtils::shared();
  const std::string path = files.writablePath() + sub;
  if (!sub.empty() && !files.isDirectoryExist(path)) files.createDirectory(path);
  return path;
}

std::string KQUtils::getCachesFolderPath(const std::string& sub) { return getWritableFolderPath(sub); }

std::string KQUtils::getTemporaryFolderPath() { return callaction_retstr(engine::bridge::TEMPORARY_FOLDER, ""); }

bool KQUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& list, const std::string& suffix,
                             int order) {
  if (isAppDataFolder(folder)) {
    if (!appendDirectoryFiles(folder, suffix, list)) return false;  // logged by the file utilities
  } else {
    appendAssetFolderFiles(folder, suffix, list);
  }
  if (order == 1) std::sort(list.begin(), list.end());
  else if (order == 2) std::reverse(list.begin(), list.end());
  return true;
}
