/*
 * Checks who is called by a post, in what order, and what happens when observers, senders or
 * targets vanish. Listeners append "label:text" to the shared g_calls, and a test compares that
 * list after a post. Some call-backs change the center or drop the posted object while the post is
 * still running, which is where order and lifetime matter. SetUp clears g_calls, because it
 * outlives a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/StringObject.h"
#include "engine/events/NotificationCenter.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

struct Listener : Ref {
  std::string label;
  NotificationCenter* center = nullptr;
  Listener* other = nullptr;  // a second observer this one adds or removes

  void onText(Ref* object) {
    auto* text = dynamic_cast<StringObject*>(object);
    // An object that is absent or not a StringObject is recorded as "-", since dynamic_cast gives
    // null for both.
    g_calls.push_back(label + ":" + (text ? text->string() : std::string("-")));
  }
  void onRemoveOther(Ref* object) {
    onText(object);
    center->removeAllObservers(other);
  }
  void onAddOther(Ref* object) {
    onText(object);
    center->addObserver({other, &Listener::onText}, "answer");
  }
  void onRemoveSelf(Ref* object) {
    onText(object);
    center->removeObserver(this, "answer");
  }
  // Needs a non-null object and a reference that the poster agreed to give up. Later observers can
  // read the object only if the center holds a reference of its own.
  void onDropObject(Ref* object) {
    onText(object);
    object->release();  // the poster's own reference, for the lifetime check
  }
};

RefPtr<Listener> makeListener(const std::string& label, NotificationCenter& center) {
  auto* listener = new Listener();
  listener->label = label;
  listener->center = &center;
  RefPtr<Listener> held(listener);
  // held has taken its own reference, so giving up the one from new leaves the RefPtr as sole
  // owner, and resetting it destroys the listener.
  listener->release();
  return held;
}

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    setLogQuiet(true);
  }
  void TearDown() override { setLogQuiet(false); }
  NotificationCenter center;
};

TEST_F(NotificationCenterTest, ObserversOfTheNameRunAtOnceInOrderAdded) {
  auto a = makeListener("a", center);
  auto b = makeListener("b", center);
  center.addObserver({a.get(), &Listener::onText}, "answer");
  center.addObserver({b.get(), &Listener::onText}, "answer");
  center.addObserver({a.get(), &Listener::onText}, "answer");  // duplicate: ignored
  center.addObserver({b.get(), &Listener::onText}, "other");
  center.postNotification("answer", StringObject::create("rose"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:rose", "b:rose"}));
  g_calls.clear();
  center.postNotification("nobody");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(center.observerCount("answer"), 2);

  center.removeObserver(a.get(), "answer");
  center.postNotification("answer");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:-"}));
  // b still has two entries, one for "answer" and one for "other", and both count.
  EXPECT_EQ(center.removeAllObservers(b.get()), 2);
  EXPECT_EQ(center.observerCount("other"), 0);
  AutoreleasePool::shared().drain();
}

TEST_F(NotificationCenterTest, SenderFilterPassesOnlyThatObject) {
  auto listener = makeListener("l", center);
  RefPtr<StringObject> mine(StringObject::create("mine"));
  RefPtr<StringObject> theirs(StringObject::create("theirs"));
  center.addObserver({listener.get(), &Listener::onText}, "answer", mine.get());
  center.postNotification("answer", theirs.get());
  // A post without an object does not match a sender filter either.
  center.postNotification("answer", nullptr);
  center.postNotification("answer", mine.get());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"l:mine"}));

  // Once the sender is gone nothing matches, even an object at its old address.
  mine.reset();
  // The pool still holds the reference from create, so mine dies only in this drain, before the
  // next object is made.
  AutoreleasePool::shared().drain();
  center.postNotification("answer", StringObject::create("new"));
  EXPECT_EQ(g_calls.size(), 1u);
  AutoreleasePool::shared().drain();
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
  auto remover = makeListener("remover", center);
  auto victim = makeListener("victim", center);
  auto adder = makeListener("adder", center);
  auto late = makeListener("late", center);
  auto quitter = makeListener("quitter", center);
  remover->other = victim.get();
  adder->other = late.get();
  // quitter removes itself from the list being walked, and the next entry, remover, must still get
  // its turn.
  center.addObserver({quitter.get(), &Listener::onRemoveSelf}, "answer");
  center.addObserver({remover.get(), &Listener::onRemoveOther}, "answer");
  // Registered after remover, so it is taken out before its turn comes.
  center.addObserver({victim.get(), &Listener::onText}, "answer");
  // 28 fillers bring the list to 32 entries, a full capacity: the observer
  // added during the post moves the list while a call-back runs.
  for (int i = 0; i < 28; ++i) center.addObserver({adder.get(), &Listener::onAddOther}, "filler" + std::to_string(i));
  center.addObserver({adder.get(), &Listener::onAddOther}, "answer");

  center.postNotification("answer");
  // The removed observer is skipped; the added one waits for the next post.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"quitter:-", "remover:-", "adder:-"}));
  g_calls.clear();
  // adder adds late once more during this post; late is still called only once.
  center.postNotification("answer");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"remover:-", "adder:-", "late:-"}));
}

TEST_F(NotificationCenterTest, DeadTargetsAreSkippedAndThePostedObjectOutlivesTheCalls) {
  auto first = makeListener("first", center);
  auto second = makeListener("second", center);
  auto doomed = makeListener("doomed", center);
  center.addObserver({first.get(), &Listener::onDropObject}, "answer");
  center.addObserver({doomed.get(), &Listener::onText}, "answer");
  center.addObserver({second.get(), &Listener::onText}, "answer");
  doomed.reset();  // destroyed without removing itself

  StringObject* text = StringObject::create("kept");
  // create leaves one pooled reference and this adds the poster's: the count is 2, then 1 after
  // the drain. The first observer's release would end the object mid-post if the center held no
  // reference.
  text->retain();
  AutoreleasePool::shared().drain();  // the poster's reference is now the only one
  WeakRef<StringObject> watch(text);
  center.postNotification("answer", text);  // the first observer drops it
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first:kept", "second:kept"}));
  EXPECT_EQ(watch.get(), nullptr);  // gone once the post is over
  // Only the two living targets count; the entry of doomed does not.
  EXPECT_EQ(center.observerCount("answer"), 2);
}

}  // namespace
}  // namespace engine
