/*
 * Assembles the GLSL fragment programs from shared pieces of text and exports a pointer to each
 * result. A mask program is a prefix (the HSL functions or a precision block), MASK_SAMPLES, which
 * opens main, then a body and a tail that closes main. Several pieces are incomplete GLSL on their
 * own, so the order of the Joined arguments is part of the program. The joining happens at compile
 * time, and nothing is allocated or freed at run time.
 */
#include "toolkit/paint/KQSpriteShaderPrograms.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace {

// The texts of several pieces, joined at compile time.
template <const std::string_view&... Parts>
struct Joined {
  // The fold adds up the lengths of the pieces, plus one for the terminator. The views carry no
  // terminators of their own, so the pieces meet without a gap.
  static constexpr auto make() {
    std::array<char, (Parts.size() + ... + 0) + 1> out{};
    size_t i = 0;
    for (std::string_view part : {Parts...}) {
      for (char c : part) out[i++] = c;
    }
    // Here i equals the total length, the last index of the array. The terminator is needed
    // because the programs are handed out as plain C strings.
    out[i] = '\0';
    return out;
  }
  // A static member, so the pointers taken from it below stay valid for the whole run.
  static constexpr auto text = make();
};

// RGB <-> HSL with every component in 0..1; the hue wraps into [0, 1] once.
// The HSL programs leave the float precision to the engine's program header.
constexpr std::string_view HSL_FUNCTIONS = R"(
vec3 rgbToHsl(vec3 c) {
  float mn = min(min(c.r, c.g), c.b);
  float mx = max(max(c.r, c.g), c.b);
  float delta = mx - mn;
  float l = (mx + mn) / 2.0;
  if (delta == 0.0) return vec3(0.0, 0.0, l);
  float s = l < 0.5 ? delta / (mx + mn) : delta / (2.0 - mx - mn);
  float dR = ((mx - c.r) / 6.0 + delta / 2.0) / delta;
  float dG = ((mx - c.g) / 6.0 + delta / 2.0) / delta;
  float dB = ((mx - c.b) / 6.0 + delta / 2.0) / delta;
  float h;
  if (c.r == mx) h = dB - dG;
  else if (c.g == mx) h = 1.0 / 3.0 + dR - dB;
  else h = 2.0 / 3.0 + dG - dR;
  if (h < 0.0) h += 1.0;
  else if (h > 1.0) h -= 1.0;
  return vec3(h, s, l);
}
float hueToRGB(float f1, float f2, float h) {
  if (h < 0.0) h += 1.0;
  else if (h > 1.0) h -= 1.0;
  if (6.0 * h < 1.0) return f1 + (f2 - f1) * 6.0 * h;
  if (2.0 * h < 1.0) return f2;
  if (3.0 * h < 2.0) return f1 + (f2 - f1) * (2.0 / 3.0 - h) * 6.0;
  return f1;
}
vec3 hslToRgb(vec3 hsl) {
  if (hsl.y == 0.0) return vec3(hsl.z);
  float f2 = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : (hsl.z + hsl.y) - hsl.y * hsl.z;
  float f1 = 2.0 * hsl.z - f2;
  return vec3(hueToRGB(f1, f2, hsl.x + 1.0 / 3.0), hueToRGB(f1, f2, hsl.x), hueToRGB(f1, f2, hsl.x - 1.0 / 3.0));
}
)";

// The start of every mask program's main: t and m are the texture's and the
// mask's colours at the pixel.
constexpr std::string_view MASK_SAMPLES = R"(
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
void main() {
  vec4 t = texture2D(u_texture, v_texCoord);
  vec4 m = texture2D(u_mask, v_texCoord);
)";

// A mask mode in HSL: th and mh are the texture's and the mask's HSL; the
// texture passes unchanged where either alpha is 0.
constexpr std::string_view HSL_MASK_HEAD = R"(  if (m.a == 0.0 || t.a == 0.0) {
    gl_FragColor = t * v_color;
    return;
  }
  vec3 th = rgbToHsl(t.rgb);
  vec3 mh = rgbToHsl(m.rgb);
  gl_FragColor = vec4(hslToRgb()";
// The first bracket closes the hslToRgb( call that HSL_MASK_HEAD leaves open, the second closes
// vec4, and the brace closes main.
constexpr std::string_view HSL_MASK_TAIL = R"(), t.a) * v_color;
}
)";
// These four expressions are the argument of that open call: x is hue, y saturation, z lightness.
// A grey mask has hue 0, so this one turns a coloured texture red.
constexpr std::string_view HUE = "vec3(mh.x, th.y, th.z)";
// A grey texture also has hue 0: lightness 0.5 under a mask of saturation 1 gives f2 = 1 and f1 =
// 0, which is pure red.
constexpr std::string_view SATURATION = "vec3(th.x, mh.y, th.z)";
// A grey mask has saturation 0, so the pixel becomes a grey of the texture's lightness.
constexpr std::string_view COLOR = "vec3(mh.x, mh.y, th.z)";
constexpr std::string_view LUMINOSITY = "vec3(th.x, th.y, mh.z)";

// The per-channel mask modes run at low precision.
constexpr std::string_view LOWP = R"(#ifdef GL_ES
precision lowp float;
#endif)";
// Closes the main that MASK_SAMPLES opens; the three bodies below contain no brace of their own.
constexpr std::string_view LOWP_MASK_TAIL = "}\n";
// step() gives 1 from t = 0.5 upwards and so picks high; both formulas give m at t = 0.5, so there
// is no jump. With m = 0.25, t = 0.25 gives 0.125 and t = 0.75 gives 0.625.
constexpr std::string_view OVERLAY = R"(  vec3 low = 2.0 * t.rgb * m.rgb;
  vec3 high = 1.0 - 2.0 * (1.0 - t.rgb) * (1.0 - m.rgb);
  gl_FragColor = vec4(mix(low, high, step(0.5, t.rgb)), t.a) * v_color;
)";
constexpr std::string_view MULTIPLY = "  gl_FragColor = vec4(1.0 - (1.0 - t.rgb) * (1.0 - m.rgb), t.a) * v_color;\n";
// The alphas are multiplied too, so a mask pixel of alpha 0 makes the result fully transparent.
constexpr std::string_view SCREEN = "  gl_FragColor = t * m * v_color;\n";

// A tint of saturation 1 and lightness 0.5 over a texel of saturation 0.5 and lightness 0.5 gives
// 0.5 and 0.25 at scales of 1; an l_scale of 2 brings the lightness back to 0.5.
constexpr std::string_view COLOR_HSL = R"(
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float s_scale;
uniform float l_scale;
uniform vec3 c_mask;
void main() {
  vec4 t = texture2D(u_texture, v_texCoord);
  vec3 th = rgbToHsl(t.rgb);
  vec3 ch = rgbToHsl(c_mask);
  gl_FragColor = vec4(hslToRgb(vec3(ch.x, ch.y * th.y * s_scale, th.z * ch.z * l_scale)), t.a) * v_color;
}
)";

}  // namespace

// The functions come first because GLSL needs them declared before main calls them.
const char* const kqshader_sprite_hue_frag =
    Joined<HSL_FUNCTIONS, MASK_SAMPLES, HSL_MASK_HEAD, HUE, HSL_MASK_TAIL>::text.data();
const char* const kqshader_sprite_saturation_frag =
    Joined<HSL_FUNCTIONS, MASK_SAMPLES, HSL_MASK_HEAD, SATURATION, HSL_MASK_TAIL>::text.data();
const char* const kqshader_sprite_color_frag =
    Joined<HSL_FUNCTIONS, MASK_SAMPLES, HSL_MASK_HEAD, COLOR, HSL_MASK_TAIL>::text.data();
const char* const kqshader_sprite_luminosity_frag =
    Joined<HSL_FUNCTIONS, MASK_SAMPLES, HSL_MASK_HEAD, LUMINOSITY, HSL_MASK_TAIL>::text.data();
// LOWP ends right after #endif; the line break that directive needs is the one MASK_SAMPLES starts
// with.
const char* const kqshader_sprite_overlay_frag = Joined<LOWP, MASK_SAMPLES, OVERLAY, LOWP_MASK_TAIL>::text.data();
const char* const kqshader_sprite_multiply_frag = Joined<LOWP, MASK_SAMPLES, MULTIPLY, LOWP_MASK_TAIL>::text.data();
const char* const kqshader_sprite_screen_frag = Joined<LOWP, MASK_SAMPLES, SCREEN, LOWP_MASK_TAIL>::text.data();
const char* const kqshader_sprite_color_hsl_frag = Joined<HSL_FUNCTIONS, COLOR_HSL>::text.data();
