#pragma once
// What the trackers tell about the machine the game runs on.

#include <string>

namespace KavoGames::Tracking::device {

/// The hardware model ("x86_64").
[[nodiscard]] std::string model();
/// The operating system with its release ("Linux 6.1.0-18-amd64").
[[nodiscard]] std::string operating_system();

}  // namespace KavoGames::Tracking::device
