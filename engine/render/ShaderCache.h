// The engine's built-in programs: position-texture-colour, the one every
// quad draws with unless a node installs its own. Custom programs reuse its
// vertex source. Engine thread only; built on first use.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class ShaderCache {
 public:
  // Vertex source: u_mvp x a_position; passes v_color and v_texCoord on.
  static const char* positionTextureColorVertexSource();
  // Fragment source: v_color x texture2D(u_texture, v_texCoord).
  static const char* positionTextureColorFragmentSource();

  static ShaderCache& shared();
  // Null only when the program does not build (logged).
  ShaderProgram* positionTextureColor();
  // Drops the programs (a new GL context needs new ones); renderers made
  // before keep pointing at the old program, so make them anew too.
  void purge();

 private:
  ShaderCache() = default;
  RefPtr<ShaderProgram> positionTextureColor_;
};

}  // namespace engine
