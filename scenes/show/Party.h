// Party: stage 2 of the show, the party hall with its pulsing chandelier
// light. Engine thread only.
#pragma once

#include "scenes/show/ShowStage.h"

class Party : public ShowStage {
 public:
  static constexpr const char* LAYOUT_FILE = "show/party/party_1.json";
  static constexpr const char* FLICKER_KEY = "flicker001_01";

  // Stops every effect as the hall comes in.
  void onEnter() override;

 protected:
  const char* layoutFile() const override { return LAYOUT_FILE; }
  void initDecorations() override;
};
