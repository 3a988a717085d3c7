/*
 * Opens an SDL window with an OpenGL context and turns SDL events into engine input and callbacks.
 * create() acquires the video subsystem, window and context in that order and undoes what it has
 * on each failure; a finished Window owns all three and releases them in reverse. poll_events()
 * then drains the queue through handle(), where mouse and touch meet in feed_pointer() and focus
 * events in report_focus().
 */
#include "platform/window/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string_view>

#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/render/window_geometry.h"

namespace platform {
namespace {

WindowCreation fail(std::string reason) {
  engine::Log::error(reason);
  return {nullptr, std::move(reason)};
}

// SDL falls back to its offscreen driver when there is no display; a window nobody can see is
// only wanted when asked for by name.
bool invisible_driver_not_asked_for() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view current = driver ? driver : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Any non-empty SDL_VIDEODRIVER counts as asking; an empty one is treated as unset.
  return (current == "offscreen" || current == "dummy") && !(asked && *asked);
}

// Takes the first display's area without taskbars and the like. When SDL can't tell, the fallback
// is used, which create() sets to the screen size itself.
glm::ivec2 usable_desktop(glm::ivec2 fallback) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
    return {bounds.w, bounds.h};
  return fallback;
}

// SDL applies these attributes when it creates the window and context, so this must run before
// SDL_CreateWindow.
void ask_for_core_context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

WindowCreation Window::create(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(fmt::format("cannot open a display: {}", SDL_GetError()));
  if (invisible_driver_not_asked_for()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(
        "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
        "run headless, or set SDL_VIDEODRIVER=offscreen to draw without a display");
  }
  ask_for_core_context();
  // Raises each side to at least 1, so that the fitting below never gets an empty or negative
  // shape.
  const glm::ivec2 screen = glm::max(settings.screen_size, glm::ivec2(1));
  const glm::ivec2 size = engine::fit_window_size(screen, usable_desktop(screen), settings.desktop_fraction);
  SDL_Window* window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    // The message is copied before the cleanup, since further SDL calls may replace the error
    // text.
    const std::string reason = fmt::format("cannot create the window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(reason);
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    const std::string reason = fmt::format("cannot make an OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(reason);
  }
  // The swap interval belongs to the current context, so this has to follow SDL_GL_CreateContext,
  // which makes the new one current.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  SDL_StartTextInput();
  // From here the Window's destructor does the cleanup.
  auto made = std::make_unique<Window>(Key{}, window, context);
  // Measured in drawable pixels, which on a high-DPI display can exceed the window size in points.
  const glm::ivec2 drawn =
      settings.draw_at_window_size ? engine::letterbox(screen, made->drawable_size()).size : screen;
  engine::Screen::set_size(drawn);
  engine::Log::message(fmt::format("window {}x{} drawing a {}x{} screen of {}x{} (video driver {})", size.x,
                                   size.y, drawn.x, drawn.y, screen.x, screen.y,
                                   SDL_GetCurrentVideoDriver()));
  return {std::move(made), ""};
}

Window::~Window() {
  SDL_StopTextInput();
  // The context goes before the window it was made for, and the video subsystem last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::drawable_size() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::poll_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void Window::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Set before the callback, which therefore already sees quit_requested() as true.
      quit_requested_ = true;
      if (on_quit_) on_quit_();
      break;
    case SDL_WINDOWEVENT:
      // Focus changes of other SDL windows in the process are not this window's.
      if (event.window.windowID != SDL_GetWindowID(window_)) break;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) report_focus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) report_focus(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      report_focus(true);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      report_focus(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      handle_mouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      handle_touch(event);
      break;
    case SDL_TEXTINPUT:
      engine::Input::feed_text(event.text.text);
      break;
    case SDL_KEYDOWN:
      // Backspace and Enter produce no SDL_TEXTINPUT, so they are passed on as keys. SDL repeats
      // key-down events for a held key, and each repeat is fed too.
      if (event.key.keysym.sym == SDLK_BACKSPACE) engine::Input::feed_key(engine::EditKey::Backspace);
      if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
        engine::Input::feed_key(engine::EditKey::Enter);
      break;
    default:
      break;
  }
}

void Window::handle_mouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // Touches arrive again as mouse events; the touch handler already has them.
    if (event.motion.which != SDL_TOUCH_MOUSEID)
      feed_pointer(engine::PointerAction::Move, {event.motion.x, event.motion.y});
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  feed_pointer(event.type == SDL_MOUSEBUTTONDOWN ? engine::PointerAction::Down : engine::PointerAction::Up,
               {event.button.x, event.button.y});
}

void Window::handle_touch(const SDL_Event& event) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  // SDL gives touches as fractions of the window, so they are scaled to the points that mouse
  // events use: (0.5, 0.25) in a 540x960 window becomes (270, 240).
  const glm::vec2 point = glm::vec2(touch.x, touch.y) * glm::vec2(size());
  if (event.type == SDL_FINGERDOWN) {
    if (finger_ != -1) return;  // one pointer: later fingers are ignored until the first lifts
    finger_ = touch.fingerId;
    feed_pointer(engine::PointerAction::Down, point);
    return;
  }
  if (touch.fingerId != finger_) return;
  // Frees the pointer for the next finger; the Up is still fed below, so each Down gets its end.
  if (event.type == SDL_FINGERUP) finger_ = -1;
  feed_pointer(event.type == SDL_FINGERUP ? engine::PointerAction::Up : engine::PointerAction::Move, point);
}

void Window::feed_pointer(engine::PointerAction action, glm::vec2 window_point) const {
  // Both sizes are read at each event, so a resized window maps correctly from the next event on.
  engine::Input::feed({action, engine::window_to_screen(window_point, size(), engine::Screen::size())});
}

void Window::report_focus(bool focused) {
  // The empty optional equals neither value, so the first report always passes. Later repeats,
  // such as a window event and an app event for the same change, are dropped.
  if (focused == focused_) return;
  focused_ = focused;
  if (on_focus_) on_focus_(focused);
}

}  // namespace platform
