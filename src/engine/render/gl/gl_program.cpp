/*
 * Turns vertex and fragment sources into a linked GL program and writes its uniforms. A build
 * gives either a whole program or an error text, and the shader objects are released on both
 * paths. Uniform writes look their location up in a cache kept per program and act on whichever
 * program GL has current, so use() must come before set().
 */
#include "engine/render/gl/gl_program.h"

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {
namespace {

// GL counts the closing zero in the log length and reports 0 when there is no log; the buffer has
// at least one zero byte, so that case gives an empty string.
std::string info_log(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (is_program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

// Returns the compiled shader, or 0 with the compiler's complaint in `error`.
GLuint compile(GLenum stage, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const GLchar* text = source.data();
  // The length goes along because a string_view need not end in a zero byte.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  error = info_log(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::optional<GlProgram> GlProgram::build(std::string_view name, std::string_view vertex_source,
                                          std::string_view fragment_source, std::string& error) {
  std::string stage_error;
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, stage_error);
  // Skipped when the vertex stage fails, so stage_error keeps that complaint and the single test
  // of `fragment` covers both stages.
  const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragment_source, stage_error) : 0;
  if (!fragment) {
    if (vertex) glDeleteShader(vertex);
    error = fmt::format("shader program '{}' does not compile: {}", name, stage_error);
    return std::nullopt;
  }
  GlProgramName program(glCreateProgram());
  glAttachShader(program.id(), vertex);
  glAttachShader(program.id(), fragment);
  glLinkProgram(program.id());
  // GL keeps a deleted shader alive while it is attached, so these go away together with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = fmt::format("shader program '{}' does not link: {}", name, info_log(program.id(), true));
    return std::nullopt;
  }
  return GlProgram(std::move(program));
}

GLint GlProgram::location(const char* name) const {
  // A name the program lacks is cached as well, as -1, which glUniform calls ignore without an
  // error.
  if (auto known = locations_.find(std::string_view(name)); known != locations_.end()) return known->second;
  const GLint found = glGetUniformLocation(program_.id(), name);
  locations_.emplace(name, found);
  return found;
}

void GlProgram::set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat3& value) const {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(const char* name, glm::vec4 value) const {
  glUniform4fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, glm::vec3 value) const {
  glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, int value) const { glUniform1i(location(name), value); }

}  // namespace engine
