// Typed reads of cJSON members with defaults, shared by the skeleton JSON
// readers. A member of the wrong type counts as missing. Any thread.
#pragma once

#include <string_view>

#include <cjson/cJSON.h>

namespace engine::skeleton {

float jsonFloat(const cJSON* object, const char* key, float fallback);
int jsonInt(const cJSON* object, const char* key, int fallback);
bool jsonBool(const cJSON* object, const char* key, bool fallback);
// The member's text, or `fallback` when it is missing or not a string.
const char* jsonString(const cJSON* object, const char* key, const char* fallback);
// Reads "RRGGBBAA" (hex) into four values in [0, 1]; false when malformed.
bool parseHexColor(std::string_view text, float* rgba);

}  // namespace engine::skeleton
