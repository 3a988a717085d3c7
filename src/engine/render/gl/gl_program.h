#pragma once
// A linked GL shader program and its uniforms by name.

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_objects.h"

namespace engine {

class GlProgram {
 public:
  /// Compiles and links the two stages; nothing, with the driver's log in `error`, when that fails.
  [[nodiscard]] static std::optional<GlProgram> build(std::string_view name, std::string_view vertex_source,
                                                      std::string_view fragment_source, std::string& error);

  void use() const { glUseProgram(program_.id()); }
  void set(const char* name, const glm::mat4& value) const;
  void set(const char* name, const glm::mat3& value) const;
  void set(const char* name, glm::vec4 value) const;
  void set(const char* name, glm::vec3 value) const;
  void set(const char* name, int value) const;

 private:
  explicit GlProgram(GlProgramName program) : program_(std::move(program)) {}
  [[nodiscard]] GLint location(const char* name) const;

  GlProgramName program_;
  mutable std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine
