/*
 * Checks that RefVector owns a reference to each element it holds, also across copies, and stays
 * usable while an element's destructor runs. A test hands new items to the array and releases its
 * own references, so that removal destroys them and the static count shows it. The last test
 * covers a StringObject's text and its place in the autorelease pool.
 */
#include <gtest/gtest.h>

#include "engine/base/RefVector.h"
#include "engine/base/StringObject.h"

namespace engine {
namespace {

struct Item : Ref {
  static inline int destroyed = 0;
  RefVector<Item>* owner = nullptr;  // reached from the destructor
  ~Item() override {
    ++destroyed;
    if (owner) owner->size();  // must see a consistent array
  }
};

TEST(RefVectorTest, RetainsWhileHeldAndReleasesOnEveryRemoval) {
  Item::destroyed = 0;
  auto* a = new Item();
  auto* b = new Item();
  auto* c = new Item();
  {
    RefVector<Item> items;
    items.pushBack(a);
    items.pushBack(b);
    items.insert(0, c);
    // A null is ignored, so the size below is 3 and not 4.
    items.pushBack(nullptr);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at(0), c);
    EXPECT_EQ(items.at(9), nullptr);
    for (Item* item : {a, b, c}) {
      EXPECT_EQ(item->referenceCount(), 2);
      item->release();  // the array is now the only owner
    }
    EXPECT_EQ(items.indexOf(b), 2);

    // The copy retains each element again: a goes from 1 to 2, and back to 1 when the copy is
    // cleared.
    RefVector<Item> copy = items;
    EXPECT_EQ(a->referenceCount(), 2);
    copy.clear();
    EXPECT_EQ(a->referenceCount(), 1);

    EXPECT_TRUE(items.eraseObject(c));
    EXPECT_FALSE(items.eraseObject(c));
    EXPECT_EQ(Item::destroyed, 1);
    auto* d = new Item();
    items.replace(0, d);  // a goes, d stays
    d->release();
    EXPECT_EQ(Item::destroyed, 2);
    EXPECT_EQ(items.front(), d);
  }
  // c and a died inside the block; b and d go with the array at its end, which makes 4.
  EXPECT_EQ(Item::destroyed, 4);
}

TEST(RefVectorTest, DestructorOfAnElementMayInspectTheArray) {
  Item::destroyed = 0;
  RefVector<Item> items;
  for (int i = 0; i < 3; ++i) {
    auto* item = new Item();
    item->owner = &items;
    items.pushBack(item);
    item->release();
  }
  // The array holds the only reference to each item, so erase and clear run ~Item while they are
  // still at work.
  items.erase(1);
  items.clear();
  EXPECT_EQ(Item::destroyed, 3);
  EXPECT_TRUE(items.empty());
}

TEST(StringObjectTest, HoldsItsTextAndIsAutoreleased) {
  StringObject* text = StringObject::create("rose,1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->string(), "rose,1");
  EXPECT_TRUE(AutoreleasePool::shared().contains(text));
  AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace engine
