/*
 * Checks the command line, then builds the App and returns what its run gives as the exit code.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedCommandLine parsed = parse_command_line(args);
  if (!parsed.options) {
    std::cerr << "zubrolo: " << parsed.error << "\n" << usage_text();
    return 2;
  }
  // Comes before the file check, so help is printed even when a named file is missing.
  if (parsed.options->help) {
    std::cout << usage_text();
    return 0;
  }
  if (const std::string error = check_named_files(*parsed.options); !error.empty()) {
    std::cerr << "zubrolo: " << error << "\n" << usage_text();
    return 2;
  }
  App app(*parsed.options);
  return app.run();
}
