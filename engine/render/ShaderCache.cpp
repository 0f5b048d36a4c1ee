/*
 * Builds the default shader program on first request and keeps it in one shared cache. The vertex
 * source uses u_mvp without declaring it because ShaderProgram puts a header with that uniform in
 * front.
 */
#include "engine/render/ShaderCache.h"

namespace engine {

const char* ShaderCache::positionTextureColorVertexSource() {
  return R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_Position = u_mvp * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";
}

const char* ShaderCache::positionTextureColorFragmentSource() {
  return R"(varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";
}

ShaderCache& ShaderCache::shared() {
  static ShaderCache cache;
  return cache;
}

ShaderProgram* ShaderCache::positionTextureColor() {
  // A failed build leaves the pointer null, so the next call compiles again, as the first call
  // after purge() does.
  if (!positionTextureColor_) {
    positionTextureColor_ =
        ShaderProgram::createWithSource(positionTextureColorVertexSource(), positionTextureColorFragmentSource());
  }
  return positionTextureColor_.get();
}

void ShaderCache::purge() { positionTextureColor_ = nullptr; }

}  // namespace engine
