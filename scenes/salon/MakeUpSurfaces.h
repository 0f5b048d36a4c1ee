// What the make-up table's painting and its sponge share: the face's place in
// the model layer, the canvas blends, face-sized surfaces, and a node shown at
// another place for the length of one render.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/sprite/RenderTexture.h"

namespace makeup {

// The face rectangle's bottom-left corner in the model layer.
inline const engine::Vec2 FACE_ORIGIN(129, 158);
// The canvas keeps what lies below only where it holds paint...
inline constexpr engine::BlendFunc MASK_BLEND(GL_ZERO, GL_SRC_ALPHA);
// ...or removes it there.
inline constexpr engine::BlendFunc ERASE_BLEND(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);

// A surface of the face's size centred on the face, shown upright; null (logged) on failure.
engine::RenderTexture* makeFaceSurface();

// Shows a node at `at` until it goes out of scope, then puts it back.
class Borrowed {
 public:
  Borrowed(engine::Node& node, engine::Vec2 at)
      : node_(node), position_(node.getPosition()), visible_(node.isVisible()) {
    node.setPosition(at);
    node.setVisible(true);
  }
  ~Borrowed() {
    node_.setPosition(position_);
    node_.setVisible(visible_);
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;

 private:
  engine::Node& node_;
  engine::Vec2 position_;
  bool visible_;
};

// Draws `node` into `surface` placed at `at`.
void renderInto(engine::RenderTexture& surface, engine::Node& node, engine::Vec2 at);

}  // namespace makeup
