/*
 * Plays a skeleton as a scene node. Initialisation builds the skeleton instance and animation
 * state over borrowed data; each update then advances the state, applies it to the skeleton and
 * recomputes the world transforms. Drawing collects quads from that pose, moves them to world
 * space and submits them in runs that share page and blend mode. The state's notifications reach
 * subclasses through a virtual hook that does nothing here.
 */
#include "toolkit/skeleton/KQSkeletonNode.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Atlas.h"

namespace {

engine::Texture* pageTexture(const engine::skeleton::AtlasPage* page) {
  // The cast is unchecked and relies on pages holding engine::Texture objects, which is what
  // fillPage in KQSkeletonPageTextures gives them.
  return page ? static_cast<engine::Texture*>(page->texture.get()) : nullptr;
}

void toWorld(const engine::AffineTransform& m, engine::Vertex& v) {
  const engine::Vec2 p = m.apply(engine::Vec2(v.x, v.y));
  v.x = p.x;
  v.y = p.y;
}

}  // namespace

KQSkeletonNode::~KQSkeletonNode() = default;

// Has to succeed before the other methods are used, as they dereference skeleton_ and state_
// without a check. The state is built over stateData_, so that comes first, and the transforms are
// computed once so the node has a pose before its first update.
bool KQSkeletonNode::initWithRuntimeData(const engine::skeleton::SkeletonData* data) {
  if (!data) return false;
  data_ = data;
  skeleton_ = std::make_unique<engine::skeleton::Skeleton>(*data);
  stateData_ = std::make_unique<engine::skeleton::AnimationStateData>(*data);
  state_ = std::make_unique<engine::skeleton::AnimationState>(*stateData_);
  state_->setListener({this, &KQSkeletonNode::onStateNotification});
  skeleton_->updateWorldTransform();
  scheduleUpdate();
  return true;
}

bool KQSkeletonNode::setSkin(const std::string& name) { return skeleton_->setSkin(name); }

engine::Rect KQSkeletonNode::getSkeletonBoundingBox() const {
  return nodeToParentTransform().apply(skeleton_->boundingBox());
}

void KQSkeletonNode::update(float dt) {
  // A listener may release this node from inside the state's notifications.
  engine::RefPtr<KQSkeletonNode> keepAlive(this);
  state_->update(dt);
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
}

void KQSkeletonNode::onStateNotification(const engine::skeleton::StateNotification& notification) {
  onAnimationStateEvent(notification.trackIndex, notification.type, notification.event, notification.loopCount);
}

void KQSkeletonNode::onAnimationStateEvent(int, engine::skeleton::StateEventType, const engine::skeleton::Event*,
                                           int) {}

void KQSkeletonNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  // Written again on every draw, so a colour set directly on the skeleton does not last. A channel
  // of 51 becomes 0.2.
  skeleton_->r = color_.r / 255.0f;
  skeleton_->g = color_.g / 255.0f;
  skeleton_->b = color_.b / 255.0f;
  skeleton_->a = getDisplayedOpacity() / 255.0f;
  // Decoded pictures and render textures are premultiplied.
  engine::skeleton::collectRegionQuads(*skeleton_, true, quads_);
  // Keeps the same indices as quads_, so drawRun can read page and blend from one vector and
  // vertices from the other.
  worldQuads_.resize(quads_.size());
  for (size_t i = 0; i < quads_.size(); ++i) {
    engine::Quad& q = worldQuads_[i];
    q = quads_[i].quad;
    toWorld(nodeToWorld, q.bl);
    toWorld(nodeToWorld, q.br);
    toWorld(nodeToWorld, q.tl);
    toWorld(nodeToWorld, q.tr);
  }
  size_t begin = 0;
  // Runs one step past the last quad so that the final run is drawn too; the size test comes first
  // and keeps that step from reading beyond the end. Pages A, A, B give the runs [0, 2) and [2,
  // 3). Only neighbours are joined, which keeps the drawing order.
  for (size_t i = 1; i <= quads_.size(); ++i) {
    if (i == quads_.size() || quads_[i].page != quads_[begin].page || quads_[i].additive != quads_[begin].additive) {
      drawRun(renderer, begin, i);
      begin = i;
    }
  }
}

void KQSkeletonNode::drawRun(engine::Renderer& renderer, size_t begin, size_t end) {
  const engine::Texture* texture = pageTexture(quads_[begin].page);
  // A run whose page has no texture is skipped, and the others are still drawn.
  if (!texture || begin == end) return;
  // The colours are already multiplied by alpha, so additive quads use GL_ONE as the source factor
  // as well.
  const engine::BlendFunc blend =
      quads_[begin].additive ? engine::BlendFunc(GL_ONE, GL_ONE) : engine::BlendFunc::premultiplied();
  renderer.drawQuads(*texture, &worldQuads_[begin], end - begin, blend);
}
