/*
 * Checks when counted objects die and what weak references and handlers see afterwards. Counter
 * adds up its destructions in a static, which can still be read once the objects are gone and has
 * to be zeroed by a test that counts from it.
 */
#include <gtest/gtest.h>

#include "engine/base/Handler.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace {

struct Counter : Ref {
  static inline int destroyed = 0;
  int calls = 0;
  bool init() { return true; }
  void hit(int n) { calls += n; }
  int twice(int n) { return 2 * n; }
  ~Counter() override { ++destroyed; }
};

TEST(RefTest, AutoreleasedObjectDiesAtDrainUnlessRetained) {
  Counter::destroyed = 0;
  Counter* kept = createDefault<Counter>();
  Counter* dropped = createDefault<Counter>();
  // createDefault leaves one reference for the pool to drop, and holder adds another: kept goes 2,
  // 1, 0, while dropped dies in the drain.
  RefPtr<Counter> holder(kept);
  EXPECT_EQ(kept->referenceCount(), 2);
  AutoreleasePool::shared().drain();
  EXPECT_EQ(Counter::destroyed, 1);
  EXPECT_EQ(kept->referenceCount(), 1);
  (void)dropped;
  holder.reset();
  EXPECT_EQ(Counter::destroyed, 2);
}

TEST(RefTest, WeakRefAndHandlerSeeDestruction) {
  auto* target = new Counter();
  WeakRef<Counter> weak(target);
  Handler<void(int)> hit(target, &Counter::hit);
  Handler<int(int)> twice(target, &Counter::twice);
  hit(3);
  EXPECT_EQ(target->calls, 3);
  EXPECT_EQ(twice(4), 8);
  EXPECT_TRUE(hit.sameAs(Handler<void(int)>(target, &Counter::hit)));
  target->release();
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(static_cast<bool>(hit));
  hit(1);  // skipped, no crash
  // With its target dead, a handler that returns a value gives 0 instead of 8.
  EXPECT_EQ(twice(4), 0);
}

}  // namespace
}  // namespace engine
