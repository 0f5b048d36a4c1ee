// The preloader's worker side: collecting the pictures and skeletons that a
// layout or a skeleton atlas names. Reads files and parses only.
#include <cjson/cJSON.h>

#include <string_view>

#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/layout/KQLayerJsonPreload.h"

void KQLayerJsonPreload::addTexture(PreloadJsonResourceInfo& resources, const std::string& path) {
  // The length test comes first because path[1] is read after it. One-character names are dropped,
  // and so are rooted paths such as "/a.png" and drive paths such as "C:/a.png".
  if (path.size() <= 1 || path[0] == '/' || path[1] == ':') return;
  resources.textures.insert(path);
}

void KQLayerJsonPreload::parseJson(PreloadJsonResourceInfo& resources) {
  const std::string& file = resources.request->file;
  std::string text;
  // A file that cannot be read or parsed leaves the texture and skeleton sets as they were; no
  // error is reported from here.
  if (!tn::_Util_readFile(file, text)) return;
  tn::Json* root = tn::Json_create(std::string_view(text));
  if (!root) return;
  tn::Json* textures = tn::Json_getItem(root, "textures");
  tn::Json* pictures = tn::Json_getItem(root, "texturesPng");
  const int count = tn::Json_getSize(pictures);
  // Two "textures" and two "texturesPng" entries make the layout atlas-based; one and two do not,
  // and the pictures are then taken from the widgets. The count > 0 test keeps two empty lists (0
  // == 0) from passing as atlas-based.
  const bool atlasBased = count > 0 && tn::Json_getSize(textures) == count;
  if (atlasBased) {
    // These names are relative to the layout's folder, whereas the paths found in widgets are
    // added without a folder.
    const std::string folder = KQUtils::getFilePath(file);
    for (int i = 0; i < count; ++i) {
      tn::Json* picture = tn::Json_getItemAt(pictures, i);
      if (cJSON_IsString(picture)) addTexture(resources, folder + picture->valuestring);
    }
  }
  parseJsonNode(tn::Json_getItem(root, "widgetTree"), resources, atlasBased);
  tn::Json_dispose(root);
}

// Walks the widget tree depth first and hands atlasBased down unchanged. The flag silences the
// picture widgets but not the skeleton views, whose atlas pages the layout's own list does not
// replace.
void KQLayerJsonPreload::parseJsonNode(tn::Json* widget, PreloadJsonResourceInfo& resources, bool atlasBased) {
  if (!widget) return;
  tn::Json* options = tn::Json_getItem(widget, "options");
  const JsonNodeType type = KQLayerJson::getJsonNodeType(widget);
  auto addPath = [&](const char* key) {
    if (const char* path = KQLayerJson::getJsonOptionsPath(options, key)) addTexture(resources, path);
  };
  if (!atlasBased && type == JSON_NODE_IMAGE_VIEW) {
    addPath("fileNameData");
  } else if (!atlasBased && type == JSON_NODE_LABEL_BMFONT) {
    if (const char* font = KQLayerJson::getJsonOptionsPath(options, "fileNameData")) {
      // A bitmap font's picture is taken to lie beside it: "fonts/a.fnt" gives "fonts/a.png". A
      // name without ".fnt" is added as it stands.
      std::string picture = font;
      const size_t fnt = picture.rfind(".fnt");
      if (fnt != std::string::npos) picture.replace(fnt, 4, ".png");
      addTexture(resources, picture);
    }
  } else if (!atlasBased && type == JSON_NODE_BUTTON) {
    addPath("normalData");
    addPath("pressedData");
    addPath("disabledData");
  } else if (type == JSON_NODE_SKELETON_VIEW) {
    // The property is JSON text inside the JSON. Both file names point into this second tree, so
    // it may be disposed of only after they have been used.
    tn::Json* custom = tn::Json_create(tn::Json_getString(options, "customProperty", nullptr));
    const char* skeletonFile = tn::Json_getString(custom, "JsonFile", nullptr);
    const char* atlasFile = tn::Json_getString(custom, "AtlasFile", nullptr);
    if (skeletonFile && atlasFile) {
      parseAtlasFile(atlasFile, resources);
      // emplace keeps the first atlas when the same skeleton file is named twice.
      resources.skeletons.emplace(skeletonFile, atlasFile);
    }
    tn::Json_dispose(custom);
  }
  tn::Json* children = tn::Json_getItem(widget, "children");
  for (int i = 0; i < tn::Json_getSize(children); ++i) {
    parseJsonNode(tn::Json_getItemAt(children, i), resources, atlasBased);
  }
}

void KQLayerJsonPreload::parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& resources) {
  std::string text;
  if (!tn::_Util_readFile(atlasFile, text)) return;
  const std::string folder = KQUtils::getFilePath(atlasFile);
  // A page name is a non-empty line after an empty one; a last line counts
  // only when a line feed ends it.
  bool afterEmpty = false;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
    std::string_view line(text.data() + start, end - start);
    // With CR LF line ends an empty line arrives as "\r"; without this step it would not count as
    // empty and the page name after it would be missed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      afterEmpty = true;
      continue;
    }
    // In "\na.png\nsize: 8,8\n" the empty line sets the flag, "a.png" is added and clears it, and
    // the "size" line is passed over.
    if (afterEmpty) addTexture(resources, folder + std::string(line));
    afterEmpty = false;
  }
}

// The request already names both files, so no layout is read. The skeleton is recorded even when
// its atlas cannot be read, since parseAtlasFile just returns.
void KQLayerJsonPreload::parseSkeletonJson(PreloadJsonResourceInfo& resources) {
  const PreloadInfo& request = *resources.request;
  parseAtlasFile(request.atlasFile, resources);
  resources.skeletons.emplace(request.file, request.atlasFile);
}
