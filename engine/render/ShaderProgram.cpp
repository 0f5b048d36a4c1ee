/*
 * Turns a pair of GLSL sources into a linked GL program and sets its uniforms. Each stage is
 * compiled with a fixed header in front, then both are linked and the locations of the two
 * built-in uniforms are looked up once and kept. Switching programs goes through the shared
 * GLStateCache, which therefore has to hear when a program is deleted.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"

namespace engine {

namespace {
constexpr const char* TAG = "ShaderProgram";

// The #line directive restarts the numbering, so header lines do not shift the line numbers in
// compile messages. As the header comes first, a source cannot carry a #version directive, which
// GLSL wants ahead of other code.
constexpr const char* VERTEX_HEADER =
    "#ifdef GL_ES\n"
    "precision highp float;\n"
    "#endif\n"
    "uniform mat4 u_mvp;\n"
    "#line 1\n";
constexpr const char* FRAGMENT_HEADER =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "#line 1\n";

GLuint compile(GLenum type, const char* header, const char* source) {
  const GLuint shader = glCreateShader(type);
  const char* parts[] = {header, source};
  // Null lengths mean both strings must be null-terminated; GL joins them in array order.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    logError(TAG, "%s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    glDeleteShader(shader);
    // GL never uses 0 as a shader name, so it can stand for failure.
    return 0;
  }
  return shader;
}
}  // namespace

ShaderProgram* ShaderProgram::createWithSource(const char* vertexSource, const char* fragmentSource) {
  return createWith<ShaderProgram>([&](ShaderProgram& p) { return p.initWithSource(vertexSource, fragmentSource); });
}

bool ShaderProgram::initWithSource(const char* vertexSource, const char* fragmentSource) {
  if (!vertexSource || !fragmentSource) {
    logError(TAG, "a program needs both a vertex and a fragment source");
    return false;
  }
  const GLuint vertex = compile(GL_VERTEX_SHADER, VERTEX_HEADER, vertexSource);
  const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, FRAGMENT_HEADER, fragmentSource) : 0;
  // Zero here covers both failures, as the fragment stage is not compiled once the vertex stage
  // has failed.
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  // Attribute bindings take effect only at the next link, so they must come before glLinkProgram.
  glBindAttribLocation(program_, ATTRIB_POSITION, "a_position");
  glBindAttribLocation(program_, ATTRIB_COLOR, "a_color");
  glBindAttribLocation(program_, ATTRIB_TEXCOORD, "a_texCoord");
  glLinkProgram(program_);
  // The program keeps the compiled stages; the shader objects go now.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char message[1024] = {};
    glGetProgramInfoLog(program_, sizeof message, nullptr, message);
    logError(TAG, "program does not link: %s", message);
    return false;  // the destructor deletes the program
  }
  mvpLocation_ = glGetUniformLocation(program_, "u_mvp");
  textureLocation_ = glGetUniformLocation(program_, "u_texture");
  return true;
}

ShaderProgram::~ShaderProgram() {
  if (!program_) return;
  // GL may give a deleted name to a later program, so the cache has to drop it first.
  GLStateCache::shared().forgetProgram(program_);
  glDeleteProgram(program_);
}

GLint ShaderProgram::getUniformLocation(const char* name) const {
  return glGetUniformLocation(program_, name);
}

void ShaderProgram::use() const { GLStateCache::shared().useProgram(program_); }

void ShaderProgram::setUniform(GLint location, GLint value) const {
  // A missing uniform returns before use(), leaving the current program as it was.
  if (location < 0) return;
  use();
  glUniform1i(location, value);
}

void ShaderProgram::setUniform(GLint location, float value) const {
  if (location < 0) return;
  use();
  glUniform1f(location, value);
}

void ShaderProgram::setUniform(GLint location, float x, float y, float z) const {
  if (location < 0) return;
  use();
  glUniform3f(location, x, y, z);
}

void ShaderProgram::setUniform(GLint location, float x, float y, float z, float w) const {
  if (location < 0) return;
  use();
  glUniform4f(location, x, y, z, w);
}

void ShaderProgram::setBuiltins(const float* mvp) const {
  use();
  if (mvpLocation_ >= 0) glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp);
  // The value is a texture unit, not a texture name.
  if (textureLocation_ >= 0) glUniform1i(textureLocation_, 0);
}

}  // namespace engine
