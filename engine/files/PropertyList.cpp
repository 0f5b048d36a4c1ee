/*
 * Converts between libplist trees and Values, in both directions. On reading, parseTree checks the
 * bytes and builds the tree, then toValue, toMap and toVector call one another to copy it level by
 * level into Values that no longer depend on it. On writing, toDictNode and toNode build a tree
 * from a ValueMap, toXml turns it into text, and FileUtils puts that text on disk. A Node holds
 * the root in either direction, so the tree is freed on each way out of a function.
 */
#include "engine/files/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/BinaryPListCheck.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "PropertyList";

// Freeing a node frees everything below it, so a Node may hold only a root. Items fetched from an
// array or dictionary stay plain plist_t, because their container still owns them.
struct NodeDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

Value toValue(plist_t node);

ValueVector toVector(plist_t node) {
  ValueVector vector;
  const uint32_t count = plist_array_get_size(node);
  vector.reserve(count);
  for (uint32_t i = 0; i < count; ++i) vector.push_back(toValue(plist_array_get_item(node, i)));
  return vector;
}

ValueMap toMap(plist_t node) {
  ValueMap map;
  // Must start as null: the check after the call relies on it to detect that no iterator was made.
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(node, &iterator);
  if (!iterator) return map;
  for (;;) {
    char* key = nullptr;
    plist_t item = nullptr;
    // The key is a copy that must be freed here, while the item still belongs to the dictionary. A
    // null item marks the end, so the loop needs no count.
    plist_dict_next_item(node, iterator, &key, &item);
    if (!item) {
      std::free(key);
      break;
    }
    map.set(key ? key : "", toValue(item));
    std::free(key);
  }
  std::free(iterator);
  return map;
}

Value toValue(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      return Value(flag != 0);
    }
    case PLIST_UINT: {
      // Negative integers come back as their two's-complement bit pattern.
      uint64_t bits = 0;
      plist_get_uint_val(node, &bits);
      // The cast restores the sign: the pattern 0xFFFFFFFFFFFFFFFF becomes -1.
      return Value(static_cast<int64_t>(bits));
    }
    case PLIST_UID: {
      uint64_t uid = 0;
      plist_get_uid_val(node, &uid);
      return Value(static_cast<int64_t>(uid));
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      return Value(real);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      // The pointer leads into the tree, which is gone once the reader returns, so the characters
      // are copied into the Value.
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return Value(std::string(text ? text : "", text ? length : 0));
    }
    case PLIST_DATA: {
      uint64_t length = 0;
      // The explicit length keeps zero bytes inside the data; building the string from the pointer
      // alone would cut it at the first one.
      const char* bytes = plist_get_data_ptr(node, &length);
      return Value(std::string(bytes ? bytes : "", bytes ? length : 0));
    }
    case PLIST_DATE: {
      int32_t seconds = 0;
      int32_t microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      // Dividing by 1e6 keeps the fraction: 10 seconds and 500000 microseconds give 10.5. The
      // count keeps libplist's own epoch and is not shifted to Unix time.
      return Value(seconds + microseconds / 1e6);
    }
    case PLIST_ARRAY:
      return Value(toVector(node));
    case PLIST_DICT:
      return Value(toMap(node));
    // A node of another kind, or a null node, becomes a null Value instead of failing the whole
    // conversion.
    default:
      return Value();
  }
}

// `key` serves only the warning about null values; elements of an array pass on the key of the
// array. A null result means "leave this out", and both callers skip it.
plist_t toNode(const Value& value, const std::string& key);

plist_t toDictNode(const ValueMap& map) {
  plist_t dict = plist_new_dict();
  for (const auto& [key, value] : map) {
    // The dictionary takes ownership of the item, so nothing is freed here.
    if (plist_t item = toNode(value, key)) plist_dict_set_item(dict, key.c_str(), item);
  }
  return dict;
}

plist_t toNode(const Value& value, const std::string& key) {
  switch (value.type()) {
    case Value::Type::Null:
      logWarning(kTag, "left out %s: a null value has no property-list form", key.c_str());
      return nullptr;
    case Value::Type::Bool:
      return plist_new_bool(value.asBool());
    case Value::Type::Int:
      // Mirrors the cast in toValue: -1 is handed over as 2^64 - 1 and becomes -1 again when cast
      // back.
      return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
    case Value::Type::Float:
    case Value::Type::Double:
      return plist_new_real(value.asDouble());
    case Value::Type::String:
      return plist_new_string(value.asString().c_str());
    case Value::Type::Vector: {
      plist_t array = plist_new_array();
      for (const Value& item : value.asVector()) {
        // A null element is dropped and later ones move down: [1, null, 3] is stored as [1, 3], so
        // indexes can change.
        if (plist_t node = toNode(item, key)) plist_array_append_item(array, node);
      }
      return array;
    }
    case Value::Type::Map:
      return toDictNode(value.asMap());
  }
  return nullptr;
}

// The libplist tree of the bytes; null (logged) when they are not a property list.
Node parseTree(const void* data, size_t size, const std::string& source) {
  // plist_from_memory takes a 32-bit length. Without the upper limit the cast below would wrap,
  // and a buffer of 2^32 + 1 bytes would be parsed as a single byte.
  if (size == 0 || size > std::numeric_limits<uint32_t>::max()) {
    logError(kTag, "%s: not a property list (%zu bytes)", source.c_str(), size);
    return nullptr;
  }
  // Has to look at the raw bytes: toMap receives keys as C strings, where anything after a NUL can
  // no longer be seen.
  if (binaryPListHasNulInString(static_cast<const uint8_t*>(data), size)) {
    logError(kTag, "%s: corrupt property list (a string holds a NUL character)", source.c_str());
    return nullptr;
  }
  plist_t raw = nullptr;
  plist_from_memory(static_cast<const char*>(data), static_cast<uint32_t>(size), &raw);
  // Success is judged by the tree pointer, not by a return code; `raw` starts as null, so a parse
  // that yields no tree ends in the error line.
  Node root(raw);
  if (!root) logError(kTag, "%s: malformed property list", source.c_str());
  return root;
}

Node readTree(const std::string& name) {
  std::vector<unsigned char> bytes;
  // No log line here, since getFileData has already written one.
  if (!FileUtils::shared().getFileData(name, bytes)) return nullptr;
  return parseTree(bytes.data(), bytes.size(), name);
}

}  // namespace

Value PropertyList::parse(const void* data, size_t size, const std::string& source) {
  const Node root = parseTree(data, size, source);
  return root ? toValue(root.get()) : Value();
}

Value PropertyList::readFile(const std::string& name) {
  const Node root = readTree(name);
  return root ? toValue(root.get()) : Value();
}

// The two readers below convert the root straight into the result, so a large
// atlas is not converted and then copied.
ValueMap PropertyList::readDictionary(const std::string& name) {
  const Node root = readTree(name);
  if (!root) return {};
  // Checked before converting, since toMap expects a dictionary node; a valid list with another
  // root is logged and gives an empty map.
  if (plist_get_node_type(root.get()) != PLIST_DICT) {
    logError(kTag, "%s: the root is not a dictionary", name.c_str());
    return {};
  }
  return toMap(root.get());
}

ValueVector PropertyList::readArray(const std::string& name) {
  const Node root = readTree(name);
  if (!root) return {};
  if (plist_get_node_type(root.get()) != PLIST_ARRAY) {
    logError(kTag, "%s: the root is not an array", name.c_str());
    return {};
  }
  return toVector(root.get());
}

std::string PropertyList::toXml(const ValueMap& dictionary) {
  const Node root(toDictNode(dictionary));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  // The text is copied before libplist's buffer is released. A failed encoding leaves `xml` null
  // and gives an empty string.
  std::string text(xml ? xml : "", xml ? length : 0);
  plist_to_xml_free(xml);
  return text;
}

bool PropertyList::writeDictionary(const ValueMap& dictionary, const std::string& path) {
  const std::string xml = toXml(dictionary);
  // Even an empty dictionary encodes to an XML header and root element, so empty text can only
  // mean that encoding failed.
  if (xml.empty()) {
    logError(kTag, "%s: could not encode the dictionary", path.c_str());
    return false;
  }
  return FileUtils::shared().writeFile(path, xml);
}

}  // namespace engine
