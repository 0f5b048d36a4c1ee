// The layouts' JSON reader: a document tree (cJSON underneath) with member
// lookup that ignores ASCII letter case, single-precision numbers, a bool
// that is true only for the literal true, and typed getters with defaults.
// Any thread; the parse error is kept per thread. The whole text must be one
// document (see engine/files/JsonDocument.h for what that refuses and which
// leniencies of the JSON library remain).
#pragma once

#include <string>
#include <string_view>

struct cJSON;

namespace tn {

using Json = cJSON;

// The document of `text`, or null for malformed text (see Json_getError).
Json* Json_create(std::string_view text);
// The same for a C string; null for a null text.
Json* Json_create(const char* text);
void Json_dispose(Json* json);
// The error position of this thread's last failed Json_create, or null.
const char* Json_getError();

// The first member whose name equals `name` ignoring case; null when the
// member or the object is missing.
Json* Json_getItem(Json* object, const char* name);
// Elements of an array or members of an object: count, and the i-th (or null).
int Json_getSize(Json* json);
Json* Json_getItemAt(Json* json, int index);

// The member's string; null when it is not a string; `def` when missing.
const char* Json_getString(Json* object, const char* name, const char* def);
// The member's number; 0 when it is not a number; `def` when missing.
float Json_getFloat(Json* object, const char* name, float def);
// The number truncated toward zero, or `def` when missing.
int Json_getInt(Json* object, const char* name, int def);
// True only for the literal true; any other present value is false.
bool Json_getBool(Json* object, const char* name, bool def);

// Reads a whole asset file through the engine's file utilities; false when
// it cannot be read.
bool _Util_readFile(const std::string& path, std::string& text);

}  // namespace tn
