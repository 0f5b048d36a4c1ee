/*
 * Storage and conversions for a tagged value and an insertion-ordered map. The type tag tells
 * which member holds the payload: the scalar union, the string or a heap container. Assignment
 * takes the new payload into a temporary, destroys the old one, then moves the temporary in. The
 * map pairs a vector of entries, which gives the order, with a hash index from key to vector
 * position, and the two must change together. Typed map reads go through `at`, so an absent key
 * acts as a null value and ends in the fallback.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // std::from_chars refuses a leading plus, so "+5" is handed on as "5"; a lone "+" stays and
  // fails to parse.
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  return text;
}

// Whole-text number parsing (int64_t or double), independent of the C locale.
template <class Number>
bool parseNumber(std::string_view text, Number& out) {
  text = trimmed(text);
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  // Stopping short of the end means trailing characters: "12px" stops at "p" and is refused. A
  // number out of range is reported through `ec`.
  return result.ec == std::errc() && result.ptr == end && !text.empty();
}

// Casting NaN or an out-of-range double to an integer is undefined behaviour, so those are
// answered before the cast.
int64_t truncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  // As a double this literal rounds up to 2^63, one more than int64_t can hold, hence `>=` in the
  // test below.
  constexpr double kMax = 9223372036854775807.0;
  if (value >= kMax) return std::numeric_limits<int64_t>::max();
  if (value <= -kMax) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Formats in the value's own type: 0.1f gives "0.1", but widened to double first it would give
// "0.10000000149011612".
template <class T>
std::string shortestText(T value) {
  // The shortest form of a double needs at most 24 characters, so the conversion cannot run out of
  // room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

const Value& nullValue() {
  static const Value value;
  return value;
}

}  // namespace

Value::Value(ValueVector vector)
    : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(vector))) {}

Value::Value(ValueMap map) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(map))) {}

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(std::move(other)); }
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    Value copy(other);  // `other` may live inside this value's own container
    destroy();
    moveFrom(std::move(copy));
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    Value taken;
    taken.moveFrom(std::move(other));  // as above: detach before destroying
    destroy();
    moveFrom(std::move(taken));
  }
  return *this;
}

// Freeing the containers also destroys the values nested in them, so an assignment must have
// detached its source by now.
void Value::destroy() {
  type_ = Type::Null;
  scalar_ = {};
  string_.clear();
  vector_.reset();
  map_.reset();
}

// Meant for a freshly constructed target: a container already held here would stay if `other` had
// none. Copying a container copies its nested values in the same way, which makes the copy deep.
void Value::copyFrom(const Value& other) {
  type_ = other.type_;
  scalar_ = other.scalar_;
  string_ = other.string_;
  if (other.vector_) vector_ = std::make_unique<ValueVector>(*other.vector_);
  if (other.map_) map_ = std::make_unique<ValueMap>(*other.map_);
}

// Resets the tag of `other` along with its payload, so that it does not claim a container it has
// given up; operator== dereferences on the tag alone.
void Value::moveFrom(Value&& other) noexcept {
  type_ = std::exchange(other.type_, Type::Null);
  scalar_ = std::exchange(other.scalar_, {});
  string_ = std::move(other.string_);
  // A moved-from std::string has unspecified content.
  other.string_.clear();
  vector_ = std::move(other.vector_);
  map_ = std::move(other.map_);
}

bool Value::asBool(bool fallback) const {
  switch (type_) {
    case Type::Bool: return scalar_.b;
    case Type::Int: return scalar_.i != 0;
    case Type::Float: return scalar_.f != 0;
    case Type::Double: return scalar_.d != 0;
    // The text is compared as it stands, without trimming or parsing, so "0.0" and " 0 " read as
    // true.
    case Type::String: return !(string_.empty() || string_ == "0" || string_ == "false");
    default: return fallback;
  }
}

int Value::asInt(int fallback) const {
  // Clamps rather than wraps: 3000000000 gives 2147483647.
  const int64_t wide = asInt64(fallback);
  if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(wide);
}

int64_t Value::asInt64(int64_t fallback) const {
  switch (type_) {
    case Type::Bool: return scalar_.b ? 1 : 0;
    case Type::Int: return scalar_.i;
    case Type::Float: return truncateToInt64(scalar_.f);
    case Type::Double: return truncateToInt64(scalar_.d);
    case Type::String: {
      int64_t integer = 0;
      // Integers go first because a double is exact only up to 2^53. "12.7" fails here at the
      // point, is read again as a double and gives 12; "99999999999999999999" overflows here and
      // ends at the int64_t maximum.
      if (parseNumber(string_, integer)) return integer;
      double real = 0;
      return parseNumber(string_, real) ? truncateToInt64(real) : fallback;
    }
    default: return fallback;
  }
}

float Value::asFloat(float fallback) const {
  return type_ == Type::Float ? scalar_.f : static_cast<float>(asDouble(fallback));
}

double Value::asDouble(double fallback) const {
  switch (type_) {
    case Type::Bool: return scalar_.b ? 1 : 0;
    case Type::Int: return static_cast<double>(scalar_.i);
    case Type::Float: return scalar_.f;
    case Type::Double: return scalar_.d;
    case Type::String: {
      double real = 0;
      // A number beyond the range of double, such as "1e999", gives the fallback too.
      return parseNumber(string_, real) ? real : fallback;
    }
    default: return fallback;
  }
}

std::string Value::asString(const std::string& fallback) const {
  switch (type_) {
    case Type::Bool: return scalar_.b ? "true" : "false";
    case Type::Int: return std::to_string(scalar_.i);
    case Type::Float: return shortestText(scalar_.f);
    case Type::Double: return shortestText(scalar_.d);
    case Type::String: return string_;
    default: return fallback;
  }
}

const ValueVector& Value::asVector() const {
  static const ValueVector empty;
  return vector_ ? *vector_ : empty;
}

const ValueMap& Value::asMap() const {
  static const ValueMap empty;
  return map_ ? *map_ : empty;
}

bool operator==(const Value& a, const Value& b) {
  // Nothing is converted: the integer 1 and the double 1.0 are unequal.
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case Value::Type::Null: return true;
    case Value::Type::Bool: return a.scalar_.b == b.scalar_.b;
    case Value::Type::Int: return a.scalar_.i == b.scalar_.i;
    case Value::Type::Float: return a.scalar_.f == b.scalar_.f;
    case Value::Type::Double: return a.scalar_.d == b.scalar_.d;
    case Value::Type::String: return a.string_ == b.string_;
    case Value::Type::Vector: return *a.vector_ == *b.vector_;
    // Entries are compared in order, so maps with the same pairs inserted in a different order are
    // unequal.
    case Value::Type::Map: return *a.map_ == *b.map_;
  }
  return false;
}

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
  // Going through `set` means a repeated key keeps its first position and takes its last value.
  for (const Entry& entry : entries) set(entry.first, entry.second);
}

// The pointer leads into the entry vector, so a later append or erase may invalidate it.
const Value* ValueMap::find(std::string_view key) const {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

Value* ValueMap::find(std::string_view key) {
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const Value& ValueMap::at(std::string_view key) const {
  const Value* value = find(key);
  return value ? *value : nullValue();
}

void ValueMap::set(std::string key, Value value) {
  if (Value* existing = find(key)) {
    *existing = std::move(value);
    return;
  }
  // Must come before the append: size() is still the new entry's position, and the next line moves
  // `key` away.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(value));
}

Value& ValueMap::operator[](const std::string& key) {
  if (Value* existing = find(key)) return *existing;
  set(key, Value());
  // `set` has just appended the entry, so it is the last one.
  return entries_.back().second;
}

bool ValueMap::erase(std::string_view key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return false;
  // Read first, because erasing the index entry invalidates the iterator.
  const size_t position = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  // Later entries have moved down by one: with a, b, c at 0, 1, 2, erasing b puts c at 1 while its
  // index still says 2. The cost grows with the number of entries behind the gap.
  reindexFrom(position);
  return true;
}

void ValueMap::clear() {
  entries_.clear();
  index_.clear();
}

void ValueMap::reindexFrom(size_t first) {
  for (size_t i = first; i < entries_.size(); ++i) index_[entries_[i].first] = i;
}

bool ValueMap::getBool(std::string_view key, bool fallback) const { return at(key).asBool(fallback); }
int ValueMap::getInt(std::string_view key, int fallback) const { return at(key).asInt(fallback); }
float ValueMap::getFloat(std::string_view key, float fallback) const { return at(key).asFloat(fallback); }
double ValueMap::getDouble(std::string_view key, double fallback) const { return at(key).asDouble(fallback); }
std::string ValueMap::getString(std::string_view key, const std::string& fallback) const {
  return at(key).asString(fallback);
}

}  // namespace engine
