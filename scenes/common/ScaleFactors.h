// The art scale factors every scene reads: TO_SCALE_WIDTH is the visible
// width over the 768-point design width, set once at launch (1.0 before);
// TO_SCALE_HEIGHT stays 1.0.
#pragma once

extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;

// The design width the scale factors are measured against.
inline constexpr float DESIGN_WIDTH = 768.0f;
