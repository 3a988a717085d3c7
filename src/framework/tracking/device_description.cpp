/*
 * Reads the machine and system names from uname and gives "unknown" for an empty one.
 */
#include "framework/tracking/device_description.h"

#include <sys/utsname.h>

namespace KavoGames::Tracking::device {
namespace {

struct utsname read_uname() {
  struct utsname names {};
  // A failed call gives a zeroed struct, whose empty names both callers turn into "unknown".
  if (uname(&names) != 0) return {};
  return names;
}

}  // namespace

std::string model() {
  const struct utsname names = read_uname();
  return names.machine[0] ? names.machine : "unknown";
}

std::string operating_system() {
  const struct utsname names = read_uname();
  if (!names.sysname[0]) return "unknown";
  return std::string(names.sysname) + " " + names.release;
}

}  // namespace KavoGames::Tracking::device
