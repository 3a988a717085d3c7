/*
 * One atomic flag, false at start, lets threads set and read the quit mark without a lock.
 */
#include "framework/core/application_quit.h"

#include <atomic>

namespace kavo {
namespace {
std::atomic<bool> quitting{false};
}  // namespace

void mark_application_quit() noexcept { quitting = true; }
void clear_application_quit() noexcept { quitting = false; }
bool application_is_quitting() noexcept { return quitting; }

}  // namespace kavo
