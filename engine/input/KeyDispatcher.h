// Hands the device's back and menu keys to every registered key delegate, in
// registration order. Layers with keys enabled register while running. The
// director owns the one dispatcher; the host injects keys between frames.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class KeyDelegate {
 public:
  virtual ~KeyDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

class KeyDispatcher {
 public:
  enum class Key { Back, Menu };

  // `owner` is retained while registered; adding during a dispatch takes
  // effect after it, removing skips the delegate at once.
  void addDelegate(KeyDelegate* delegate, Ref* owner);
  void removeDelegate(KeyDelegate* delegate);
  void removeAllDelegates();
  bool isRegistered(const KeyDelegate* delegate) const;

  void dispatchKey(Key key);

 private:
  struct Entry {
    KeyDelegate* delegate = nullptr;
    RefPtr<Ref> owner;
    bool removed = false;
  };
  // Drops removed entries, then releases their owners.
  void eraseRemoved();

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  std::vector<RefPtr<Ref>> released_;
  bool dispatching_ = false;
};

}  // namespace engine
