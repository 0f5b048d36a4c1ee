/*
 * Ties a slot to its setup data and bone by pointer, so both must outlive it, and starts it in the
 * setup colour.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

Slot::Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) { setColorToSetup(); }

void Slot::setColorToSetup() {
  r = data_->r;
  g = data_->g;
  b = data_->b;
  a = data_->a;
}

}  // namespace engine::skeleton
