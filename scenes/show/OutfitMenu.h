// OutfitMenu: the category bar and thumbnail list of the dressing rooms (the
// wardrobe and the boyfriend's room). A horizontal strip of category buttons
// ends in a blinking "next" button; tapping a category opens the vertical
// list of its numbered thumbnails, tapping it again closes the list; a
// thumbnail tap reports the category and item number (1-based) to the room.
// Also the sparkle both rooms play on a garment just put on. The room keeps
// the menu (the strips' click target) and its strips are the room's children; the
// remembered first entry and first openings outlive the room
// (OutfitMenuMemory, one static per room). Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
class Touch;
}  // namespace engine
class KQHScrollLayer;
class KQVScrollLayer;

// One category: its thumbnails are `thumbFolder` + 001 … `count` + ".png".
struct OutfitCategory {
  const char* thumbFolder;
  int count;
  float rowHeight;
};

// What the rooms remember across visits.
struct OutfitMenuMemory {
  // The bar slides in from its end on the first entry only.
  bool firstEntry = true;
  // A category's first opening loads every thumbnail and scrolls from the end.
  std::vector<bool> firstOpen;
};

struct OutfitMenuDef {
  // Bar button i is `buttonFolder` + (i + 1) in three digits + ".png".
  std::string buttonFolder;
  std::vector<OutfitCategory> categories;
  std::string nextButton;
  // The bar: its window, the buttons' y and width, its own y, depth and
  // pressed look, and the first entry's slide time.
  engine::Rect barRect;
  float buttonY = 0;
  float nextButtonY = 0;
  float buttonWidth = 105;
  float buttonScale = 1;
  float barY = 0;
  int barZOrder = 0;
  unsigned char barPressedOpacity = 130;
  float slideSeconds = 0.3f;
  // The list: thumbnails at (thumbX, thumbY) in their rows, scaled; rows
  // are the category's row height times rowScale.
  float thumbX = 0;
  float thumbY = 0;
  float thumbScale = 1;
  float rowScale = 1;
  int listZOrder = 1;
};

// What the room does around its menu.
class OutfitMenuDelegate {
 public:
  virtual ~OutfitMenuDelegate() = default;
  // A category button was tapped, before the menu acts.
  virtual void onCategoryTapped() {}
  // The menu has opened or closed a list for the tap (not after "next").
  virtual void onCategoryDone() {}
  // The "next" button.
  virtual void onNextTapped() = 0;
  // The list of a category opened (true) or closed (false).
  virtual void onListShown(bool /*shown*/) {}
  // Thumbnail n (1-based) of `category` was tapped.
  virtual void onItemTapped(int category, int n) = 0;
};

class OutfitMenu : public engine::Ref {
 public:
  static constexpr const char* SPARKLE_FILE = "particles/dress.plist";
  static constexpr int SPARKLE_Z_ORDER = 100;

  // Builds the bar into `barParent`; lists go into `listParent` over
  // `listRect` (in that parent's space). On the first entry the bar waits at
  // its end until slideIn(). Null when no bar button can be made.
  static OutfitMenu* create(engine::Node* barParent, engine::Node* listParent, const engine::Rect& listRect,
                            const OutfitMenuDef& def, OutfitMenuMemory& memory, OutfitMenuDelegate* delegate);
  // On the first entry: the bar glides to its start.
  void slideIn();

  // The bar's click handler: open, close, or "next".
  void onClickScrollMenu(engine::Node* item, const engine::Touch& touch);
  // The list's click handler: reports the thumbnail.
  void onSideClick(engine::Node* item, const engine::Touch& touch);

  // Closes the open list and clears the bar's selection.
  void closeList();
  // The selected category, or -1 (none, or the "next" button).
  int selectedCategory() const;
  void clearSelection();

  KQHScrollLayer* bar() const { return bar_.get(); }
  KQVScrollLayer* list() const { return list_.get(); }
  int categoryCount() const { return static_cast<int>(def_.categories.size()); }

  // Plays the sparkle in `parent`: made on first use at `firstPosition`,
  // otherwise restarted where it is. The sparkle, or null without its file.
  static engine::ParticleSystem* sparkle(engine::RefPtr<engine::ParticleSystem>& sparkle, engine::Node* parent,
                                         engine::Vec2 firstPosition);


 private:
  bool init(engine::Node* barParent, engine::Node* listParent, const engine::Rect& listRect,
            const OutfitMenuDef& def, OutfitMenuMemory& memory, OutfitMenuDelegate* delegate);
  void openList(int category);
  void removeList();

  OutfitMenuDef def_;
  OutfitMenuMemory* memory_ = nullptr;
  OutfitMenuDelegate* delegate_ = nullptr;
  engine::WeakRef<engine::Node> listParent_;
  engine::Rect listRect_;
  engine::RefPtr<KQHScrollLayer> bar_;
  engine::RefPtr<KQVScrollLayer> list_;
};
