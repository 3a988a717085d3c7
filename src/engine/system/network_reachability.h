#pragma once
// Whether the device can reach the network, and how: read from the machine's network interfaces,
// or set by the app and by tests.

#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
 public:
  /// The state in force: the one set, else what the interfaces say.
  [[nodiscard]] static NetworkReachability reachability();
  /// Fixes the state (nullopt: read the interfaces again). Safe from any thread.
  static void set_reachability(std::optional<NetworkReachability> state);
  /// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
  [[nodiscard]] static std::string_view name(NetworkReachability state) noexcept;
  /// True unless the state is NotReachable.
  [[nodiscard]] static bool reachable() { return reachability() != NetworkReachability::NotReachable; }
};

}  // namespace engine
