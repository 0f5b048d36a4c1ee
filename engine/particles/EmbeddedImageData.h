// Unpacks the picture a particle definition may carry inside itself: base64
// text whose bytes are a picture file, often gzip- or zlib-compressed.
// Plain computation; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 (standard alphabet, whitespace ignored, padding optional) to bytes;
// false on any other character.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

// The picture file's bytes: the base64 payload, inflated when it is gzip or
// zlib data. False with a reason in `error` when the data is damaged.
bool unpackEmbeddedImage(std::string_view base64, std::vector<uint8_t>& out, std::string& error);

}  // namespace engine
