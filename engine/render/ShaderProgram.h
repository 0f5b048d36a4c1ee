// A GL program built from vertex and fragment source. Every source gets the
// standard header in front of it; the vertex attributes are bound to fixed
// indices before linking. Engine thread only; reference counted.
//
// Standard header (what the sources may rely on):
//   vertex shaders:   on GLES "precision highp float;"; uniform mat4 u_mvp
//                     (projection x model-view: quads arrive in world space,
//                     so this maps world points to clip space)
//   fragment shaders: on GLES "precision mediump float;" (a later precision
//                     statement in the source overrides it)
// Attributes: "a_position" (vec4, index 0), "a_color" (vec4, index 1, bytes
// normalised), "a_texCoord" (vec2, index 2). The engine's vertex program
// passes "v_color" (lowp vec4) and "v_texCoord" (vec2) on; the texture
// sampler is "u_texture" on unit 0.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

class ShaderProgram : public Ref {
 public:
  enum Attribute : GLuint { ATTRIB_POSITION = 0, ATTRIB_COLOR = 1, ATTRIB_TEXCOORD = 2 };

  ShaderProgram() = default;

  // Compiles and links; null with a log line (the compiler's message) on failure.
  static ShaderProgram* createWithSource(const char* vertexSource, const char* fragmentSource);

  GLuint getProgram() const { return program_; }
  // -1 when the program has no such active uniform.
  GLint getUniformLocation(const char* name) const;

  // Makes the program current (through the state cache) and sets a uniform.
  // (Uniforms are GL state: these do not change the C++ object.)
  void setUniform(GLint location, GLint value) const;
  void setUniform(GLint location, float value) const;
  void setUniform(GLint location, float x, float y, float z) const;
  void setUniform(GLint location, float x, float y, float z, float w) const;
  // Sets u_mvp (column-major 4x4) and u_texture = 0 when the program has them.
  void setBuiltins(const float* mvp) const;

  void use() const;

 protected:
  ~ShaderProgram() override;

 private:
  bool initWithSource(const char* vertexSource, const char* fragmentSource);

  GLuint program_ = 0;
  GLint mvpLocation_ = -1;
  GLint textureLocation_ = -1;
};

}  // namespace engine
