// The fragment programs of the shader sprites. All run after the engine's
// position-texture-colour vertex program (v_color, v_texCoord) and sample
// the sprite's texture as "u_texture"; the mask modes sample "u_mask" at
// the same coordinates. Every result is multiplied by the vertex colour.
#pragma once

// HSL(hue of mask, saturation and lightness of texture), alpha of texture.
extern const char* const kqshader_sprite_hue_frag;
// HSL(hue of texture, saturation of mask, lightness of texture).
extern const char* const kqshader_sprite_saturation_frag;
// HSL(hue and saturation of mask, lightness of texture).
extern const char* const kqshader_sprite_color_frag;
// HSL(hue and saturation of texture, lightness of mask).
extern const char* const kqshader_sprite_luminosity_frag;
// Per channel t < 0.5 ? 2tm : 1 - 2(1 - t)(1 - m); alpha of texture.
extern const char* const kqshader_sprite_overlay_frag;
// Per channel 1 - (1 - t)(1 - m); alpha of texture.
extern const char* const kqshader_sprite_multiply_frag;
// t x m, alpha included.
extern const char* const kqshader_sprite_screen_frag;
// HSL(hue of c_mask, saturation of c_mask x texture x s_scale, lightness of
// texture x c_mask x l_scale); no mask texture.
extern const char* const kqshader_sprite_color_hsl_frag;
