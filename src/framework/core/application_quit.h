#pragma once
// The application-quit mark read by kavo::SingletonComponent: once the application is quitting,
// the accessor creates nothing more (objects made while the scene is torn down would be lost).

namespace kavo {

/// Marks that the application is quitting; the app calls it before it tears the scene down.
void mark_application_quit() noexcept;
/// Clears the mark (a new run in the same process).
void clear_application_quit() noexcept;
/// True between mark_application_quit and clear_application_quit; safe from any thread.
[[nodiscard]] bool application_is_quitting() noexcept;

}  // namespace kavo
