// KQTrackBar: a row of page dots with one highlighted dot. The highlight is
// a sprite of its own that stands in for the selected dot (which hides).
// A scroll layer keeps it in step with its current page. Owned by its
// parent; engine thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQSprite.h"

class KQTrackBar : public KQLayer {
 public:
  static constexpr int MARKER_TAG = -1;

  static KQTrackBar* create() { return engine::createDefault<KQTrackBar>(); }
  bool init() override;

  // Stores the pictures and the layout, then rebuilds.
  void setSpriteFile(const std::string& dotFile, const std::string& selectedDotFile, float scale, float spacing);
  // n > 0: n dots, rebuilt, with the second dot (index 1) highlighted.
  void setCount(int n);
  int getCount() const { return count_; }
  // Highlights dot `index`; out of range does nothing.
  void setSelectIndex(int index);
  int getSelectedIndex() const { return selectedIndex_; }
  // Rebuilds the dots; the selected dot stays selected.
  void recreateSprites();
  KQBase* clone(bool copyAll, bool deep) override;

 private:
  int count_ = 0;
  std::string dotFile_;
  std::string selectedDotFile_;
  float dotScale_ = 1.0f;
  float spacing_ = 0;
  int selectedIndex_ = -1;
  engine::RefPtr<KQSprite> marker_;
};
