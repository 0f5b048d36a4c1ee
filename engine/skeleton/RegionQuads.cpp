/*
 * Walks a skeleton's draw order and writes one coloured, textured quad per visible region. Corner
 * positions come from the bone matrices, so the skeleton's updateWorldTransform must have run
 * after the last pose change.
 */
#include "engine/skeleton/RegionQuads.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

// Clamping comes first because a colour product may leave 0 to 1, and the cast would then wrap.
// 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void buildRegionQuad(const RegionAttachment& region, const Slot& slot, const Skeleton& skeleton,
                     bool premultipliedAlpha, Quad& quad) {
  float corners[8];
  region.computeWorldVertices(slot.bone(), corners);
  const float* uvs = region.uvs();
  const float a = skeleton.a * slot.a * region.a;
  // Only the colour channels take the tint. With full red and a combined alpha of 0.5, red is 128
  // when premultiplied and 255 otherwise; alpha is 128 both ways.
  const float tint = premultipliedAlpha ? a : 1;
  const uint8_t r = toByte(skeleton.r * slot.r * region.r * tint);
  const uint8_t g = toByte(skeleton.g * slot.g * region.g * tint);
  const uint8_t b = toByte(skeleton.b * slot.b * region.b * tint);
  const uint8_t alpha = toByte(a);
  // RegionCorner order to the quad's strip order.
  Vertex* targets[4] = {&quad.bl, &quad.tl, &quad.tr, &quad.br};
  // Positions and UVs share one corner order, so the same index serves both: corner 2 fills the
  // top-right vertex from elements 4 and 5.
  for (int corner = 0; corner < 4; ++corner) {
    Vertex& vertex = *targets[corner];
    vertex.x = corners[corner * 2];
    vertex.y = corners[corner * 2 + 1];
    vertex.z = 0;
    vertex.r = r;
    vertex.g = g;
    vertex.b = b;
    vertex.a = alpha;
    vertex.u = uvs[corner * 2];
    vertex.v = uvs[corner * 2 + 1];
  }
}

void collectRegionQuads(const Skeleton& skeleton, bool premultipliedAlpha, std::vector<SkeletonQuad>& out) {
  out.clear();
  for (const Slot* slot : skeleton.drawOrder()) {
    const Attachment* attachment = slot->attachment();
    // Skipped slots add nothing, so a quad's index in `out` is not a slot index. The type test is
    // what permits the cast below.
    if (!attachment || attachment->type() != AttachmentType::Region) continue;
    const auto& region = static_cast<const RegionAttachment&>(*attachment);
    // This reference holds only until the next emplace_back, which may move the elements.
    SkeletonQuad& quad = out.emplace_back();
    buildRegionQuad(region, *slot, skeleton, premultipliedAlpha, quad.quad);
    quad.page = region.page();
    quad.additive = slot->data().additive;
  }
}

}  // namespace engine::skeleton
