#pragma once
// Owning wrappers of OpenGL ES 3.0 objects: each deletes its object when it goes, moves but
// never copies. They need the window's context current (they are made and used on the main
// thread only).
//
//   ShaderProgram   compiled and linked vertex and fragment sources, uniforms by name
//   GlBuffer        a vertex or index buffer
//   VertexArray     a vertex array object (the attribute layout of a mesh)
//   GlTexture       a 2D RGBA texture made from Pixels
//   RenderTarget    an offscreen colour + depth framebuffer (tests, screenshots at any size)

#include "engine/render/Pixels.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

struct GlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A GL object name that is deleted by Deleter when the owner goes.
template <void (*Deleter)(GLuint)> class GlName {
public:
  GlName() = default;
  explicit GlName(GLuint id) : id_(id) {}
  GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  ~GlName() { reset(); }
  GLuint id() const noexcept { return id_; }
  explicit operator bool() const noexcept { return id_ != 0; }
  void reset() {
    if (id_) Deleter(id_);
    id_ = 0;
  }

private:
  GLuint id_ = 0;
};

namespace gl {
void deleteProgram(GLuint id);
void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteTexture(GLuint id);
void deleteFramebuffer(GLuint id);
void deleteRenderbuffer(GLuint id);
} // namespace gl

class ShaderProgram {
public:
  // Compiles and links "#version 300 es" sources; throws GlError with the driver's log. The
  // attribute names in `attributes` are bound to locations 0, 1, 2 ... in that order.
  ShaderProgram(const char* vertexSource, const char* fragmentSource,
                std::span<const char* const> attributes = {});
  void use() const { glUseProgram(program_.id()); }
  // Location of a uniform, -1 when the program has none of that name (the set calls then do
  // nothing, as GL does).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }
  void set(GLint location, int value) const { glUniform1i(location, value); }
  void set(GLint location, float value) const { glUniform1f(location, value); }
  void set(GLint location, glm::vec2 value) const { glUniform2f(location, value.x, value.y); }
  void set(GLint location, glm::vec3 value) const {
    glUniform3f(location, value.x, value.y, value.z);
  }
  void set(GLint location, glm::vec4 value) const {
    glUniform4f(location, value.x, value.y, value.z, value.w);
  }
  void set(GLint location, const glm::mat4& value) const {
    glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]);
  }
  GLuint id() const noexcept { return program_.id(); }

private:
  GlName<gl::deleteProgram> program_;
};

class GlBuffer {
public:
  // target: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
  explicit GlBuffer(GLenum target);
  void bind() const { glBindBuffer(target_, buffer_.id()); }
  // Replaces the whole contents (usage GL_STATIC_DRAW or GL_STREAM_DRAW).
  void upload(const void* data, std::size_t bytes, GLenum usage = GL_STATIC_DRAW);
  // Streams new contents, growing the buffer when they do not fit (orphans the old storage).
  void stream(const void* data, std::size_t bytes);
  std::size_t size() const noexcept { return bytes_; }
  GLuint id() const noexcept { return buffer_.id(); }

private:
  GLenum target_;
  GlName<gl::deleteBuffer> buffer_;
  std::size_t bytes_ = 0;
  std::size_t capacity_ = 0;
};

class VertexArray {
public:
  VertexArray();
  void bind() const { glBindVertexArray(array_.id()); }
  static void unbind() { glBindVertexArray(0); }
  // With this array and `buffer` bound: attribute `index` reads `components` values of `type`
  // at `offset` of every `stride` bytes; `normalized` for colours in bytes; `divisor` 1 for
  // per-instance attributes.
  void attribute(const GlBuffer& buffer, GLuint index, GLint components, GLenum type,
                 bool normalized, GLsizei stride, std::size_t offset, GLuint divisor = 0) const;
  GLuint id() const noexcept { return array_.id(); }

private:
  GlName<gl::deleteVertexArray> array_;
};

struct TextureOptions {
  bool smooth = true;  // linear filtering (false: nearest, for pixel art and tests)
  bool repeat = false; // wrap (tiled ground textures) instead of clamping at the edges
  bool mipmaps = false;
};

class GlTexture {
public:
  GlTexture(const Pixels& pixels, TextureOptions options = {});
  // Storage of that size whose pixels are left undefined, for parts written later (the UI
  // atlas, which samples only the places it wrote): no picture is made in memory and uploaded,
  // which for 1024 x 1024 is several milliseconds of page faults on a software driver.
  GlTexture(glm::ivec2 size, TextureOptions options);
  // Replaces the pixels (same or different size).
  void update(const Pixels& pixels);
  // Replaces the pixels of a part, `at` its top-left (the part must lie inside).
  void updatePart(glm::ivec2 at, const Pixels& part);
  void bind(int unit = 0) const;
  glm::ivec2 size() const noexcept { return size_; }
  GLuint id() const noexcept { return texture_.id(); }

private:
  void make();

  GlName<gl::deleteTexture> texture_;
  glm::ivec2 size_{0};
  TextureOptions options_;
};

// An offscreen framebuffer with an RGBA colour texture and a depth buffer.
class RenderTarget {
public:
  explicit RenderTarget(glm::ivec2 size);
  // Draws go here (and the viewport covers it) until another target or the screen is bound.
  void bind() const;
  // Back to the window's own framebuffer.
  static void bindScreen(glm::ivec2 screenSize);
  glm::ivec2 size() const noexcept { return size_; }
  // The target's pixels, top row first.
  Pixels read() const;
  GLuint texture() const noexcept { return colour_.id(); }
  GLuint framebuffer() const noexcept { return framebuffer_.id(); }

private:
  glm::ivec2 size_;
  GlName<gl::deleteFramebuffer> framebuffer_;
  GlName<gl::deleteTexture> colour_;
  GlName<gl::deleteRenderbuffer> depth_;
};

// The pixels of the bound framebuffer's rectangle (GL's origin bottom-left), top row first.
Pixels readFramebuffer(glm::ivec2 size);

} // namespace engine
