/*
 * Parses text into a cJSON tree and reads members from it with fallback values. The typed getters
 * go through Json_getItem and tell a missing member, which yields the caller's default, from one
 * of the wrong type, which yields null, 0 or false. The tree belongs to the caller, who passes its
 * root to Json_dispose; items and strings obtained from it die with it.
 */
#include "toolkit/layout/TNJson.h"

#include <cjson/cJSON.h>

#include "engine/files/FileUtils.h"
#include "engine/files/JsonDocument.h"

namespace tn {

namespace {
thread_local const char* t_error = nullptr;
}  // namespace

Json* Json_create(std::string_view text) {
  size_t errorOffset = 0;
  Json* json = engine::parseJsonDocument(text, &errorOffset);
  // The error points into the caller's text, so it may be read only while that buffer lives. A
  // successful parse resets it to null.
  t_error = json ? nullptr : text.data() + errorOffset;
  return json;
}

Json* Json_create(const char* text) {
  if (!text) {
    t_error = nullptr;
    return nullptr;
  }
  return Json_create(std::string_view(text));
}

void Json_dispose(Json* json) { cJSON_Delete(json); }

const char* Json_getError() { return t_error; }

Json* Json_getItem(Json* object, const char* name) {
  if (!object || !name || !cJSON_IsObject(object)) return nullptr;
  return cJSON_GetObjectItem(object, name);  // cJSON compares names ignoring case
}

int Json_getSize(Json* json) {
  if (!json || !(cJSON_IsArray(json) || cJSON_IsObject(json))) return 0;
  return cJSON_GetArraySize(json);
}

Json* Json_getItemAt(Json* json, int index) {
  if (index < 0 || !json || !(cJSON_IsArray(json) || cJSON_IsObject(json))) return nullptr;
  return cJSON_GetArrayItem(json, index);
}

const char* Json_getString(Json* object, const char* name, const char* def) {
  Json* item = Json_getItem(object, name);
  if (!item) return def;
  // A non-null `def` does not rule out a null result: a member holding a number yields null.
  return cJSON_IsString(item) ? item->valuestring : nullptr;
}

float Json_getFloat(Json* object, const char* name, float def) {
  Json* item = Json_getItem(object, name);
  if (!item) return def;
  return cJSON_IsNumber(item) ? static_cast<float>(item->valuedouble) : 0.0f;
}

int Json_getInt(Json* object, const char* name, int def) {
  Json* item = Json_getItem(object, name);
  if (!item) return def;
  if (!cJSON_IsNumber(item)) return 0;
  // Passing through float rounds large integers: 16777217 comes back as 16777216.
  const float value = static_cast<float>(item->valuedouble);
  // Out-of-range numbers would make the conversion undefined.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
  return static_cast<int>(value);
}

bool Json_getBool(Json* object, const char* name, bool def) {
  Json* item = Json_getItem(object, name);
  if (!item) return def;
  return cJSON_IsTrue(item);
}

bool _Util_readFile(const std::string& path, std::string& text) {
  engine::FileUtils& files = engine::FileUtils::shared();
  if (!files.isFileExist(path)) return false;
  text = files.getStringFromFile(path);
  return true;
}

}  // namespace tn
