// KQWheelItem: one spoke of a KQWheelLayer: the arm layer the wheel turns
// about its centre and the clickable node on it. Reference counted; keeps
// both nodes alive. Engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "toolkit/KQBase.h"
#include "toolkit/KQLayer.h"

class KQWheelItem : public engine::Ref {
 public:
  // Null when either node is missing.
  static KQWheelItem* create(KQLayer* layer, KQBase* content);
  bool initWithLayer(KQLayer* layer, KQBase* content);

  KQLayer* getLayer() const { return layer_.get(); }
  KQBase* getContent() const { return content_; }

 private:
  engine::RefPtr<KQLayer> layer_;
  engine::RefPtr<engine::Node> contentNode_;  // keeps `content_` alive
  KQBase* content_ = nullptr;
};
