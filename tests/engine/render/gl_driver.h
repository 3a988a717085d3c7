#pragma once
// For the GL tests: keeps the GL driver loaded until the test process ends, as the game keeps its
// window until it exits. Mesa frees its one-time set-up only when the driver is unloaded, after
// which LeakSanitizer can no longer tell whose allocations those were and reports them as leaks.

namespace engine::testing {

/// Selects SDL's offscreen video driver and loads the GL library once for the rest of the process.
void keep_gl_driver_loaded();

}  // namespace engine::testing
