// One JSON document from a whole text, for every reader of JSON files: the
// text must hold exactly one value, with nothing but whitespace after it and
// no NUL byte anywhere (a NUL would silently end the text for a C-string
// parser). The JSON library's own leniencies are kept: numbers with leading
// zeros ("01") or ending in a point ("1."), raw control characters such as
// tabs inside strings, and any byte up to the space counted as whitespace
// before the value.
#pragma once

#include <cstddef>
#include <string_view>

struct cJSON;

namespace engine {

// The document (free it with cJSON_Delete), or null for malformed text with
// `errorOffset` (when given) set to the byte where the text went wrong.
cJSON* parseJsonDocument(std::string_view text, size_t* errorOffset = nullptr);

}  // namespace engine
