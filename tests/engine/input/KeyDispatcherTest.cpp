/*
 * Checks that back and menu keys reach the registered listeners in registration order, also when a
 * listener changes the registrations from inside its own callback. The listeners of a test write
 * to one log, and comparing that log proves both who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

struct Listener : Ref, KeyDelegate {
  std::string name;
  Log* log = nullptr;
  KeyDispatcher* dispatcher = nullptr;
  Listener* addOnBack = nullptr;
  bool removeSelfOnBack = false;

  void keyBackClicked() override {
    log->push_back(name + " back");
    if (addOnBack) dispatcher->addDelegate(addOnBack, addOnBack);
    if (removeSelfOnBack) dispatcher->removeDelegate(this);
  }
  void keyMenuClicked() override { log->push_back(name + " menu"); }
};

class KeyDispatcherTest : public ::testing::Test {
 protected:
  // A new object starts with one reference. The list takes its own and release() gives up the
  // first, so the list is then the only owner.
  Listener* make(const std::string& name) {
    auto* l = new Listener();
    l->name = name;
    l->log = &log;
    l->dispatcher = &dispatcher;
    held.emplace_back(l);
    l->release();
    return l;
  }

  KeyDispatcher dispatcher;
  Log log;
  std::vector<RefPtr<Listener>> held;
};

TEST_F(KeyDispatcherTest, EveryListenerGetsTheKeyInRegistrationOrder) {
  Listener* a = make("a");
  Listener* b = make("b");
  dispatcher.addDelegate(a, a);
  dispatcher.addDelegate(b, b);
  dispatcher.addDelegate(a, a);  // already registered: no second call
  dispatcher.dispatchKey(KeyDispatcher::Key::Back);
  dispatcher.dispatchKey(KeyDispatcher::Key::Menu);
  EXPECT_EQ(log, (Log{"a back", "b back", "a menu", "b menu"}));
}

TEST_F(KeyDispatcherTest, ChangesDuringADispatchAreSafe) {
  Listener* a = make("a");
  Listener* b = make("b");
  Listener* late = make("late");
  // late is not registered yet, so without this reference held.clear() would destroy it before a
  // adds it.
  RefPtr<Listener> keepLate(late);
  a->addOnBack = late;
  a->removeSelfOnBack = true;
  dispatcher.addDelegate(a, a);
  dispatcher.addDelegate(b, b);
  held.clear();  // the dispatcher keeps a and b alive while registered
  dispatcher.dispatchKey(KeyDispatcher::Key::Back);
  // a leaves and late joins during this key, yet b still gets its turn and late has to wait for
  // the next key.
  EXPECT_EQ(log, (Log{"a back", "b back"}));
  log.clear();
  dispatcher.dispatchKey(KeyDispatcher::Key::Menu);
  EXPECT_EQ(log, (Log{"b menu", "late menu"}));
}

TEST_F(KeyDispatcherTest, RemovedListenersHearNothing) {
  Listener* a = make("a");
  dispatcher.addDelegate(a, a);
  dispatcher.removeDelegate(a);
  EXPECT_FALSE(dispatcher.isRegistered(a));
  dispatcher.addDelegate(a, a);
  dispatcher.removeAllDelegates();
  dispatcher.dispatchKey(KeyDispatcher::Key::Back);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine
