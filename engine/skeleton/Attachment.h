// Attachments: what a slot shows. Only region attachments (a textured quad cut
// from an atlas region) are drawn. Skins own the attachments they hold; a host
// may own extra ones it makes with AtlasAttachmentLoader. Any thread until
// shared with a drawing node, then the engine thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine::skeleton {

struct AtlasPage;
struct AtlasRegion;
class Atlas;
class Bone;

enum class AttachmentType { Region };

class Attachment {
 public:
  virtual ~Attachment() = default;
  AttachmentType type() const { return type_; }
  const std::string& name() const { return name_; }

 protected:
  Attachment(AttachmentType type, std::string name) : type_(type), name_(std::move(name)) {}

 private:
  AttachmentType type_;
  std::string name_;
};

// Corner order for offsets, world vertices and UVs.
enum RegionCorner { BOTTOM_LEFT = 0, TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT };

class RegionAttachment : public Attachment {
 public:
  RegionAttachment(std::string name, std::string path)
      : Attachment(AttachmentType::Region, std::move(name)), path(std::move(path)) {}

  // Takes the region's page, UVs, packing offsets and original size.
  void setRegion(const AtlasRegion& region);
  // Recomputes the corner offsets (in bone space) from x, y, scale, rotation,
  // width and height and the region's packing offsets; call after changing them.
  void updateOffset();
  // The four corners in skeleton space, as x, y pairs in RegionCorner order.
  void computeWorldVertices(const Bone& bone, float* vertices8) const;

  const AtlasPage* page() const { return page_; }
  const float* uvs() const { return uvs_; }  // u, v pairs in RegionCorner order
  const float* offsets() const { return offsets_; }

  std::string path;
  float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;
  float r = 1, g = 1, b = 1, a = 1;

 private:
  const AtlasPage* page_ = nullptr;
  float regionOffsetX_ = 0, regionOffsetY_ = 0;
  float regionWidth_ = 0, regionHeight_ = 0;
  float regionOriginalWidth_ = 0, regionOriginalHeight_ = 0;
  float uvs_[8] = {};
  float offsets_[8] = {};
};

// Makes region attachments whose path names a region of one atlas.
class AtlasAttachmentLoader {
 public:
  explicit AtlasAttachmentLoader(const Atlas& atlas) : atlas_(atlas) {}
  // Null (with a log line) when the atlas has no region called `path`.
  std::unique_ptr<RegionAttachment> newRegionAttachment(std::string_view name, std::string_view path) const;

 private:
  const Atlas& atlas_;
};

}  // namespace engine::skeleton
