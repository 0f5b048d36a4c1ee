/*
 * Checks how CallFunc reaches its target: with no argument, with the node, or with the node and a
 * data pointer. Listener records what it was given, and the actions run on a plain node through
 * the fixture's run() and tick(). Instant actions need no time, so a tick of 0 is enough to run
 * them.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/actions/Sequence.h"

namespace engine::testing {
namespace {

class CallFuncTest : public ActionsTest {};

class Listener : public Ref {
 public:
  bool init() { return true; }
  void plain() { ++plainCalls; }
  void withNode(Node* node) { seenNode = node; }
  void withData(Node* node, void* data) {
    seenNode = node;
    seenData = data;
  }

  int plainCalls = 0;
  Node* seenNode = nullptr;
  void* seenData = nullptr;
};

TEST_F(CallFuncTest, EachFormGetsWhatItAsksFor) {
  RefPtr<Node> node = Node::create();
  RefPtr<Listener> plain = createDefault<Listener>();
  RefPtr<Listener> withNode = createDefault<Listener>();
  RefPtr<Listener> withData = createDefault<Listener>();
  int payload = 0;
  run(node.get(), Sequence::create({CallFunc::create(plain.get(), &Listener::plain),
                                    CallFunc::create(withNode.get(), &Listener::withNode),
                                    CallFunc::create(withData.get(), &Listener::withData, &payload)}));
  tick(0);
  EXPECT_EQ(plain->plainCalls, 1);
  EXPECT_EQ(withNode->seenNode, node.get());
  EXPECT_EQ(withData->seenNode, node.get());
  EXPECT_EQ(withData->seenData, &payload);
}

TEST_F(CallFuncTest, ACallBackWhoseTargetIsGoneIsSkipped) {
  RefPtr<Node> node = Node::create();
  RefPtr<Listener> listener = createDefault<Listener>();
  RefPtr<CallFunc> orphan = CallFunc::create(listener.get(), &Listener::withNode);
  // Drops references the pool may still hold, so that clearing the RefPtr below really frees the
  // listener. The node and the orphan survive because RefPtrs hold them.
  AutoreleasePool::shared().drain();
  listener = nullptr;  // the last reference: the listener is gone
  run(node.get(), Sequence::create({mark("before"), orphan.get(), mark("after")}));
  tick(0);
  // The marks on both sides show that the sequence carries on past the skipped call.
  EXPECT_EQ(joinedLog(), "before@1 after@1");
}

TEST_F(CallFuncTest, CloneCallsTheSameTarget) {
  RefPtr<Node> node = Node::create();
  RefPtr<Listener> listener = createDefault<Listener>();
  RefPtr<CallFunc> original = CallFunc::create(listener.get(), &Listener::plain);
  run(node.get(), original->clone());
  // Reversing a call gives the same call, so clone and reverse together make two.
  run(node.get(), original->reverse());
  tick(0);
  EXPECT_EQ(listener->plainCalls, 2);
}

}  // namespace
}  // namespace engine::testing
