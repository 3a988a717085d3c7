#include "engine/system/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace engine {

namespace {

// -1: not set; otherwise the NetworkReachability value.
std::atomic<int> fixed_state{-1};

// A desktop has no carrier network: any interface that is up, running and not the loopback counts
// as a local network.
NetworkReachability from_interfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    found = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace

NetworkReachability Network::reachability() {
  const int fixed = fixed_state.load();
  return fixed < 0 ? from_interfaces() : static_cast<NetworkReachability>(fixed);
}

void Network::set_reachability(std::optional<NetworkReachability> state) {
  fixed_state.store(state ? static_cast<int>(*state) : -1);
}

std::string_view Network::name(NetworkReachability state) noexcept {
  switch (state) {
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
    case NetworkReachability::NotReachable:
      break;
  }
  return "NotReachable";
}

}  // namespace engine
