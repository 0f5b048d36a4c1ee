#include "app/WayHome.h"

#include <string_view>

#include "app/Welcome.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenes/common/RoomMenu.h"
#include "toolkit/KQBase.h"
#include "toolkit/KQSprite.h"
#include "ui/TNModalDialog.h"
#include "ui/TNPopupMenu.h"
#include "ui/TNSnapshotLayer.h"

namespace {

constexpr std::string_view kGameBackButton = "button/back.png";

bool shownInTree(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// The first node under `root` (itself included, depth first) that `match` accepts.
template <class Match>
engine::Node* findNode(engine::Node* root, const Match& match) {
  if (!root) return nullptr;
  if (match(root)) return root;
  for (const auto& child : root->getChildren()) {
    if (engine::Node* found = findNode(child.get(), match)) return found;
  }
  return nullptr;
}

template <class T>
T* findShown(engine::Node* root) {
  return dynamic_cast<T*>(findNode(root, [](engine::Node* n) { return dynamic_cast<T*>(n) && shownInTree(n); }));
}

bool tappable(engine::Node* node) {
  if (!node->isRunning() || !shownInTree(node)) return false;
  const KQBase* kq = KQBase::convertToKQBase(node);
  return kq && kq->clickAble && kq->isEnabled();
}

std::optional<engine::Vec2> centreOf(const engine::Node* node) {
  if (!node || !node->getParent()) return std::nullopt;
  return node->getParent()->convertToWorldSpace(node->getBoundingBox().center());
}

// A tappable node inside a dialog's content (the content itself takes taps too, to no end).
engine::Node* findButtonIn(KQBase* content) {
  if (!content) return nullptr;
  for (const auto& child : content->nodeInstance()->getChildren()) {
    if (engine::Node* found = findNode(child.get(), tappable)) return found;
  }
  return nullptr;
}

engine::Node* runningScene() {
  const engine::Director& director = engine::Director::shared();
  return director.isInTransition() ? nullptr : director.getRunningScene();
}

}  // namespace

bool titleShowing() {
  engine::Node* scene = runningScene();
  return findNode(scene, [](engine::Node* n) { return dynamic_cast<Welcome*>(n) && n->isRunning(); }) != nullptr;
}

std::optional<engine::Vec2> nextTapHome() {
  engine::Node* scene = runningScene();
  if (!scene) return std::nullopt;
  // An open dialog holds every touch: any of its buttons closes it or moves on.
  if (auto* dialog = findShown<TNModalDialog>(scene)) {
    if (!dialog->isShowing()) return std::nullopt;  // still opening or closing
    return centreOf(findButtonIn(dialog->getContent()));
  }
  if (auto* snapshot = findShown<TNSnapshotLayer>(scene)) {
    return centreOf(findNode(snapshot, [](engine::Node* n) { return n->getTag() == TNSnapshotLayer::TAG_CLOSE; }));
  }
  if (auto* menu = findShown<TNPopupMenu>(scene)) {
    return centreOf(menu->getItemByTag(menu->isOpened() ? RoomMenu::TAG_HOME : RoomMenu::TAG_MENU));
  }
  // A mini game's way out leads to the street, which has the menu.
  return centreOf(findNode(scene, [](engine::Node* n) {
    auto* sprite = dynamic_cast<KQSprite*>(n);
    return sprite && tappable(n) && std::string_view(sprite->getSpriteFileName()).ends_with(kGameBackButton);
  }));
}
