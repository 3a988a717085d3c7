#pragma once
// The executable's life: set-up from the options, the main loop (headless or windowed), the
// snapshot and the shutdown.

#include <memory>

#include "app/command_line.h"

class App {
 public:
  explicit App(Options options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Runs until the frame limit, the window closes or the game quits; returns the exit code.
  int run();

 private:
  void connect_services();
  [[nodiscard]] bool open_frontend();
  void assemble_scene();
  void run_frame();
  void settle_exchanges();

  struct State;
  std::unique_ptr<State> state_;
};
