#pragma once
// Everything the GL renderer keeps on the GPU, shared by its scene and interface passes.

#include <memory>
#include <string>

#include "engine/render/gl/gl_meshes.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_screen_target.h"
#include "engine/render/gl/gl_stream.h"
#include "engine/render/gl/gl_text.h"
#include "engine/render/gl/gl_textures.h"

namespace engine {

struct GlDevice {
  GlDevice(GlProgram lit_program, GlProgram flat_program, PictureResolver pictures,
           const std::optional<std::filesystem::path>& font_file)
      : lit(std::move(lit_program)),
        flat(std::move(flat_program)),
        textures(std::move(pictures)),
        text(font_file) {}

  GlProgram lit;   // meshes
  GlProgram flat;  // see-through world drawables and the interface
  GlMeshes meshes;
  GlTextures textures;
  GlText text;
  GlStream stream;
  GlScreenTarget target;
};

}  // namespace engine
