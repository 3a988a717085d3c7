/*
 * Forces SDL's offscreen driver and loads the GL library once, through a static local, without
 * unloading it.
 */
#include "gl_driver.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::testing {

void keep_gl_driver_loaded() {
  static const bool loaded = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  (void)loaded;
}

}  // namespace engine::testing
