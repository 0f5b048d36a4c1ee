/*
 * Looks up a member by exact, case-sensitive name and falls back when it is absent or of another
 * type. The cJSON type checks return false for null, so one test covers both cases.
 */
#include "engine/skeleton/JsonValues.h"

namespace engine::skeleton {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

float jsonFloat(const cJSON* object, const char* key, float fallback) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
  return cJSON_IsNumber(item) ? static_cast<float>(item->valuedouble) : fallback;
}

int jsonInt(const cJSON* object, const char* key, int fallback) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
  // cJSON's integer value drops the fraction, so 2.7 reads as 2.
  return cJSON_IsNumber(item) ? item->valueint : fallback;
}

bool jsonBool(const cJSON* object, const char* key, bool fallback) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
  return cJSON_IsBool(item) ? cJSON_IsTrue(item) != 0 : fallback;
}

// The text is not copied: it belongs to the JSON tree, or to whoever supplied the fallback.
const char* jsonString(const cJSON* object, const char* key, const char* fallback) {
  const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
  return cJSON_IsString(item) && item->valuestring ? item->valuestring : fallback;
}

bool parseHexColor(std::string_view text, float* rgba) {
  if (text.size() != 8) return false;
  for (int i = 0; i < 4; ++i) {
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, giving 128 / 255, about 0.502. A bad
    // digit stops the loop with earlier channels already written, so `rgba` is usable only on
    // true.
    const int high = hexDigit(text[i * 2]), low = hexDigit(text[i * 2 + 1]);
    if (high < 0 || low < 0) return false;
    rgba[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return true;
}

}  // namespace engine::skeleton
