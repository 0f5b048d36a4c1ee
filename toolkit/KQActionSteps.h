// Building the toolkit's little action chains: the steps, preceded by a
// delay when there is one.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

inline engine::Sequence* sequenceAfterDelay(float delay, std::initializer_list<engine::FiniteTimeAction*> steps) {
  std::vector<engine::FiniteTimeAction*> all;
  all.reserve(steps.size() + 1);
  if (delay > 0) all.push_back(engine::DelayTime::create(delay));
  all.insert(all.end(), steps);
  return engine::Sequence::create(all);
}
