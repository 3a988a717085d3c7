#pragma once
// The GLSL 3.30 sources of the GL renderer's two programs: lit meshes, and flat textured and
// vertex-coloured triangles (see-through world drawables and the interface).

#include <string_view>

namespace engine::gl_shaders {

// Vertex attributes: position 0, normal 1, uv 2.
inline constexpr std::string_view kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv;
  gl_Position = u_view_projection * u_model * vec4(a_position, 1.0);
}
)";

inline constexpr std::string_view kLitFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform int u_unlit;
uniform vec3 u_to_light;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
  vec4 base = u_color * texture(u_texture, v_uv);
  if (u_unlit != 0) {
    o_color = base;
    return;
  }
  float direct = max(dot(normalize(v_normal), u_to_light), 0.0);
  o_color = vec4(base.rgb * (u_ambient + u_light_color * direct), base.a);
}
)";

// Vertex attributes: position 0, uv 1, colour 2.
inline constexpr std::string_view kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// u_round turns each quad into a soft disc (particles).
inline constexpr std::string_view kFlatFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_round;
out vec4 o_color;
void main() {
  vec4 color = v_color * texture(u_texture, v_uv);
  if (u_round != 0) color.a *= 1.0 - smoothstep(0.6, 1.0, length(v_uv - 0.5) * 2.0);
  if (color.a <= 0.0) discard;
  o_color = color;
}
)";

}  // namespace engine::gl_shaders
