/*
 * Makes, fills and binds the OpenGL objects that the rest of the renderer draws with. A fresh GL
 * name goes straight into a GlName member, so a constructor that throws later still frees it as
 * its members are destroyed. Data is passed by binding the object and then calling GL on that
 * binding, so these calls change the context's current buffer, texture, vertex array or
 * framebuffer, and some callers count on what stays bound. Shader and framebuffer failures surface
 * as GlError.
 */
#include "engine/render/GlObjects.h"

#include <vector>

namespace engine {

namespace gl {
// GlName takes its deleter as a template argument, which must be a function known at compile time;
// these wrappers give all the kinds of object the same one-name signature, although most GL calls
// want a count and an array.
void deleteProgram(GLuint id) {
  glDeleteProgram(id);
}
void deleteBuffer(GLuint id) {
  glDeleteBuffers(1, &id);
}
void deleteVertexArray(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
void deleteTexture(GLuint id) {
  glDeleteTextures(1, &id);
}
void deleteFramebuffer(GLuint id) {
  glDeleteFramebuffers(1, &id);
}
void deleteRenderbuffer(GLuint id) {
  glDeleteRenderbuffers(1, &id);
}
} // namespace gl

namespace {

// Returns a shader name the caller must delete. On failure the shader is deleted here, after its
// log has been copied out.
GLuint compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero, and may be 0 without a log; at least one
    // character keeps the string valid. Reading it back through c_str() leaves the terminator out
    // of the message.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw GlError(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  " shader does not compile: " + log.c_str());
  }
  return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource,
                             std::span<const char* const> attributes) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex shader is still a bare name with no owner, so it has to be deleted by hand before
    // the error goes on.
    glDeleteShader(vs);
    throw;
  }
  program_ = GlName<gl::deleteProgram>(glCreateProgram());
  glAttachShader(program_.id(), vs);
  glAttachShader(program_.id(), fs);
  // Locations take effect at link time, so binding them after glLinkProgram would leave this link
  // with the driver's own choice.
  for (std::size_t i = 0; i < attributes.size(); ++i)
    glBindAttribLocation(program_.id(), static_cast<GLuint>(i), attributes[i]);
  glLinkProgram(program_.id());
  // Attached shaders are only marked for deletion and go with the program. Doing this before the
  // link check covers the failure path too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_.id(), GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program_.id(), length, nullptr, log.data());
    throw GlError(std::string("shader program does not link: ") + log.c_str());
  }
}

GlBuffer::GlBuffer(GLenum target) : target_(target) {
  GLuint id = 0;
  glGenBuffers(1, &id);
  buffer_ = GlName<gl::deleteBuffer>(id);
}

void GlBuffer::upload(const void* data, std::size_t bytes, GLenum usage) {
  bind();
  glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage);
  bytes_ = capacity_ = bytes;
}

// Growth at least doubles, so a slowly rising size does not reallocate at a new size each time:
// with a capacity of 100, 150 bytes give 200, while 500 bytes give 500. size() reports the bytes
// written, not the capacity.
void GlBuffer::stream(const void* data, std::size_t bytes) {
  bind();
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphaning: the driver hands out fresh storage while the GPU still reads the old.
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
  bytes_ = bytes;
}

VertexArray::VertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  array_ = GlName<gl::deleteVertexArray>(id);
}

// GL records the buffer bound to GL_ARRAY_BUFFER when the pointer is set, hence both binds first.
// The vertex array is left bound on return, which GpuMesh relies on.
void VertexArray::attribute(const GlBuffer& buffer, GLuint index, GLint components, GLenum type,
                            bool normalized, GLsizei stride, std::size_t offset,
                            GLuint divisor) const {
  bind();
  buffer.bind();
  glEnableVertexAttribArray(index);
  // Integer types that are not normalized reach the shader as whole numbers and need an int or
  // uint input there. Normalized ones arrive as floats, a byte of 255 as 1.0.
  const bool integer = !normalized && (type == GL_UNSIGNED_BYTE || type == GL_INT ||
                                       type == GL_UNSIGNED_INT || type == GL_SHORT);
  const void* at = reinterpret_cast<const void*>(offset);
  if (integer)
    glVertexAttribIPointer(index, components, type, stride, at);
  else
    glVertexAttribPointer(index, components, type, normalized ? GL_TRUE : GL_FALSE, stride, at);
  glVertexAttribDivisor(index, divisor);
}

GlTexture::GlTexture(const Pixels& pixels, TextureOptions options) : options_(options) {
  make();
  update(pixels);
}

GlTexture::GlTexture(glm::ivec2 size, TextureOptions options) : options_(options) {
  make();
  // A side of 0 or less becomes 1, so (0, 5) is stored as (1, 5).
  size_ = glm::max(size, glm::ivec2(1));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// Reads options_, so that must be set first. Leaves the new texture bound, which the size
// constructor needs for its glTexImage2D.
void GlTexture::make() {
  GLuint id = 0;
  glGenTextures(1, &id);
  texture_ = GlName<gl::deleteTexture>(id);
  glBindTexture(GL_TEXTURE_2D, id);
  const GLint wrap = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = options_.smooth ? GL_LINEAR : GL_NEAREST;
  // GL's default minifying filter expects mipmaps, and a texture with only level 0 would then be
  // incomplete; without mipmaps the plain filter is set instead.
  const GLint min = options_.mipmaps
                        ? (options_.smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                        : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

void GlTexture::update(const Pixels& pixels) {
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // An empty picture becomes one white pixel, so a tint multiplied with it comes out unchanged.
  if (pixels.empty()) {
    const Rgba8 white(255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    size_ = {1, 1};
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    size_ = pixels.size();
  }
  // The smaller levels still hold the old picture until they are rebuilt from level 0.
  if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::updatePart(glm::ivec2 at, const Pixels& part) {
  if (part.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, part.width(), part.height(), GL_RGBA,
                  GL_UNSIGNED_BYTE, part.data());
  // Rebuilds the whole chain, however small the part, so many small updates of a mipmapped texture
  // add up.
  if (options_.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture_.id());
}

RenderTarget::RenderTarget(glm::ivec2 size) : size_(size) {
  GLuint fb = 0, tex = 0, rb = 0;
  glGenFramebuffers(1, &fb);
  framebuffer_ = GlName<gl::deleteFramebuffer>(fb);
  glGenTextures(1, &tex);
  colour_ = GlName<gl::deleteTexture>(tex);
  glGenRenderbuffers(1, &rb);
  depth_ = GlName<gl::deleteRenderbuffer>(rb);

  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);

  // Attaching and checking both act on the bound framebuffer. The window's framebuffer is bound
  // again before a possible throw, so a target that was bound earlier must be bound anew.
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw GlError("offscreen framebuffer incomplete (status " + std::to_string(status) + ")");
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::bindScreen(glm::ivec2 screenSize) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenSize.x, screenSize.y);
}

// Puts the caller's framebuffer back afterwards, so a read in the middle of drawing does not
// redirect later draws.
Pixels RenderTarget::read() const {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  Pixels pixels = readFramebuffer(size_);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return pixels;
}

Pixels readFramebuffer(glm::ivec2 size) {
  Pixels pixels(size.x, size.y);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL delivers the bottom row first, while Pixels are kept top row first.
  pixels.flipRows();
  return pixels;
}

} // namespace engine
