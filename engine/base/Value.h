// A dynamically typed value (null, bool, integer, float, double, string,
// ordered map, vector): what property lists and the settings store hold.
// Plain value semantics (copies are deep); no threading of its own.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;

class Value {
 public:
  enum class Type { Null, Bool, Int, Float, Double, String, Vector, Map };

  Value() = default;
  Value(bool value) : type_(Type::Bool) { scalar_.b = value; }
  Value(int value) : Value(static_cast<int64_t>(value)) {}
  Value(int64_t value) : type_(Type::Int) { scalar_.i = value; }
  Value(float value) : type_(Type::Float) { scalar_.f = value; }
  Value(double value) : type_(Type::Double) { scalar_.d = value; }
  Value(const char* text) : type_(Type::String), string_(text ? text : "") {}
  Value(std::string text) : type_(Type::String), string_(std::move(text)) {}
  Value(ValueVector vector);
  Value(ValueMap map);

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNumber() const { return type_ == Type::Int || type_ == Type::Float || type_ == Type::Double; }
  bool isString() const { return type_ == Type::String; }
  bool isVector() const { return type_ == Type::Vector; }
  bool isMap() const { return type_ == Type::Map; }

  // Conversions between the scalar kinds. Numbers and booleans convert to
  // each other; a string reads as a number when all of it is one ("12",
  // " 0.5 "), and as a boolean it is false when empty, "0" or "false".
  // Booleans read as the strings "true" and "false". `fallback` is the answer
  // for null, containers and strings that are not numbers.
  bool asBool(bool fallback = false) const;
  int asInt(int fallback = 0) const;
  int64_t asInt64(int64_t fallback = 0) const;
  float asFloat(float fallback = 0) const;
  double asDouble(double fallback = 0) const;
  std::string asString(const std::string& fallback = {}) const;

  // The container, or an empty one when the value is not of that kind.
  const ValueVector& asVector() const;
  const ValueMap& asMap() const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  void destroy();
  void copyFrom(const Value& other);
  void moveFrom(Value&& other) noexcept;

  Type type_ = Type::Null;
  union {
    bool b;
    int64_t i;
    float f;
    double d;
  } scalar_{};
  std::string string_;
  std::unique_ptr<ValueVector> vector_;
  std::unique_ptr<ValueMap> map_;
};

// A string-keyed map that keeps insertion (file) order when enumerated,
// with constant-time lookup by key.
class ValueMap {
 public:
  using Entry = std::pair<std::string, Value>;

  ValueMap() = default;
  ValueMap(std::initializer_list<Entry> entries);

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // The value under `key`, or null when absent.
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  // The value under `key`, or a null value when absent.
  const Value& at(std::string_view key) const;
  // Replaces an existing value in place (keeping its position) or appends.
  void set(std::string key, Value value);
  // Inserts a null value when absent.
  Value& operator[](const std::string& key);
  bool erase(std::string_view key);
  void clear();

  // Typed reads: `fallback` when the key is absent or the value does not
  // convert (see Value's conversions).
  bool getBool(std::string_view key, bool fallback = false) const;
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  double getDouble(std::string_view key, double fallback = 0) const;
  std::string getString(std::string_view key, const std::string& fallback = {}) const;
  // The nested container, or an empty one.
  const ValueMap& getMap(std::string_view key) const { return at(key).asMap(); }
  const ValueVector& getVector(std::string_view key) const { return at(key).asVector(); }

  // Entries in insertion order.
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  friend bool operator==(const ValueMap& a, const ValueMap& b) { return a.entries_ == b.entries_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  void reindexFrom(size_t first);

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace engine
