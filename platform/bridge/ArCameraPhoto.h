// The desktop stand-in for the device's AR camera: it has no camera, so the
// "photo" it returns is the captured picture (the princess on a transparent
// ground) laid over a backdrop picture from the asset pack, as if she stood
// in the room the camera sees. Engine thread only.
#pragma once

#include <string>

namespace platform {

// Lays the picture `capture` (straight alpha) over `backdrop`, which is
// scaled to cover it, and writes the result as a JPEG at `photoFile`.
// False (logged) when a picture cannot be read or the photo written.
bool composeArCameraPhoto(const std::string& capture, const std::string& backdrop, const std::string& photoFile);

}  // namespace platform
