// Property lists (XML or binary) read into Values, and dictionaries written
// back as XML. Layouts, menu lists, particle definitions, sprite-frame atlases
// and the settings store use it. Dictionaries keep the file's order.
// Stateless; safe from any thread.
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

class PropertyList {
 public:
  // Booleans, integers, reals and strings keep their kinds (Value converts
  // between them: <true/> reads as the string "true"); data reads as a string
  // of its bytes, dates as seconds. Malformed input gives a null value and a
  // log line naming `source`.
  static Value parse(const void* data, size_t size, const std::string& source);
  // An asset or absolute path; null (logged) when missing or malformed.
  static Value readFile(const std::string& name);
  // The root dictionary; empty (logged) when the file is missing, malformed
  // or holds something else.
  static ValueMap readDictionary(const std::string& name);
  static ValueVector readArray(const std::string& name);

  // An XML property list of the dictionary. Null values have no property-list
  // form and are left out (logged).
  static std::string toXml(const ValueMap& dictionary);
  // toXml written with FileUtils::writeFile (atomic; relative paths go to the
  // writable folder).
  static bool writeDictionary(const ValueMap& dictionary, const std::string& path);
};

}  // namespace engine
