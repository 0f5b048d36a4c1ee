// The user-default store: the player's settings and the game's small
// persistent state (sound switches, first-run markers, daily duties), as
// typed values under string keys. It lives in memory and reaches the disk
// only on flush, as an XML property list written atomically.
// Engine thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class UserDefaults {
 public:
  // The store in the writable folder ("UserDefaults.plist"), loaded on first use.
  static UserDefaults& shared();
  // Drops the shared store without flushing; the next shared() loads again
  // from the then writable folder (for tests and a host that moves the folder).
  static void resetShared();

  // A store kept in `filePath` (absolute, or relative to the writable
  // folder), loaded at once. A missing file gives an empty store. A file that
  // cannot be read or parsed gives an empty store too, with an error line; its
  // bytes are first copied to `filePath` + ".corrupt" so the next flush does
  // not lose them.
  explicit UserDefaults(std::string filePath);

  // The stored value converted to the asked type, or `fallback` when the key
  // is absent or its value does not convert.
  bool getBool(const std::string& key, bool fallback = false) const;
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  bool contains(const std::string& key) const { return values_.contains(key); }

  void setBool(const std::string& key, bool value) { values_.set(key, Value(value)); }
  void setInt(const std::string& key, int value) { values_.set(key, Value(value)); }
  void setFloat(const std::string& key, float value) { values_.set(key, Value(value)); }
  void setDouble(const std::string& key, double value) { values_.set(key, Value(value)); }
  void setString(const std::string& key, const std::string& value) { values_.set(key, Value(value)); }

  // Writes every value to the file. On failure (logged) the file keeps its
  // previous contents and the values stay in memory for a later flush.
  bool flush();

  const std::string& filePath() const { return filePath_; }

 private:
  void load();
  void removeStaleTemporaries() const;

  std::string filePath_;
  ValueMap values_;
};

}  // namespace engine
