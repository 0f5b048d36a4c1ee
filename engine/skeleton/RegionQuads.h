// Turns the region attachments a skeleton shows into textured quads in the
// renderer's vertex layout, in draw order, each tagged with its page and
// blend so a drawing node can batch runs of equal page and blend.
#pragma once

#include <vector>

#include "engine/render/Quad.h"

namespace engine::skeleton {

struct AtlasPage;
class RegionAttachment;
class Skeleton;
class Slot;

struct SkeletonQuad {
  Quad quad;
  const AtlasPage* page = nullptr;
  bool additive = false;
};

// Corners in skeleton space (z = 0) from the slot's bone world transform,
// UVs of the region, colour = skeleton × slot × attachment, with the colour
// channels multiplied by alpha when `premultipliedAlpha`.
void buildRegionQuad(const RegionAttachment& region, const Slot& slot, const Skeleton& skeleton,
                     bool premultipliedAlpha, Quad& quad);

// Replaces `out` with a quad per region attachment shown, in draw order;
// the vector's capacity is reused between frames.
void collectRegionQuads(const Skeleton& skeleton, bool premultipliedAlpha, std::vector<SkeletonQuad>& out);

}  // namespace engine::skeleton
