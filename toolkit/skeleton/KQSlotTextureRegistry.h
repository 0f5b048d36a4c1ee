// The slot attachment texture registry: a process-wide map from a key to a
// texture that atlas pages of that name show instead of a picture file, so a
// texture that exists only in memory can be shown in a skeleton slot. The
// registry neither retains nor releases. Changed on the engine thread, read
// by atlas creation on any thread (a mutex guards the map).
#pragma once

#include <string>

namespace engine {
class Texture;
}

// Inserts the pair; a key already present keeps its texture.
void _addSlotAttachmentTexture(const std::string& key, engine::Texture* texture);
void _removeSlotAttachmentTexture(const std::string& key);
// The texture stored under the key, or null.
engine::Texture* _getSlotAttachmentTexture(const std::string& key);
void _clearSlotAttachmentTexture();
