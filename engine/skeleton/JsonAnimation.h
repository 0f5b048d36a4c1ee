// Reads one animation of a skeleton JSON file against the bones, slots and
// events already read. Timelines naming a bone or slot the skeleton lacks are
// dropped with a log line. Any thread.
#pragma once

#include <memory>

#include <cjson/cJSON.h>

namespace engine::skeleton {

class Animation;
class SkeletonData;

// Null (with a log line) when the animation is malformed.
std::unique_ptr<Animation> readJsonAnimation(const cJSON* animation, const SkeletonData& data, float scale);

}  // namespace engine::skeleton
