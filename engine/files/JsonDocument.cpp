#include "engine/files/JsonDocument.h"

#include <cjson/cJSON.h>

namespace engine {

namespace {

bool isJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

cJSON* refuse(size_t offset, size_t* errorOffset) {
  if (errorOffset) *errorOffset = offset;
  return nullptr;
}

}  // namespace

cJSON* parseJsonDocument(std::string_view text, size_t* errorOffset) {
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) return refuse(nul, errorOffset);
  // The "with options" form reports where parsing stopped, so no reader
  // depends on the library's process-wide error position.
  const char* end = nullptr;
  cJSON* root = cJSON_ParseWithLengthOpts(text.data(), text.size(), &end, false);
  const size_t stop = end ? static_cast<size_t>(end - text.data()) : 0;
  if (!root) return refuse(stop, errorOffset);
  size_t rest = stop;
  while (rest < text.size() && isJsonWhitespace(text[rest])) ++rest;
  if (rest == text.size()) return root;
  cJSON_Delete(root);
  return refuse(rest, errorOffset);
}

}  // namespace engine
