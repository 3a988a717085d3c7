/*
 * Pushes hand-made SDL events at a real window and checks what reaches engine::Input,
 * engine::Screen and the window's callbacks. An event goes from SDL's queue through
 * Window::poll_events into Input, and begin_frame opens the frame whose state the checks read.
 * Input is static, so the fixture resets it before and after each test. A derived fixture repeats
 * the size and mouse checks for drawing at the window's own size, and the last test creates a
 * window with no display to open it on.
 */
#include "platform/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/screen.h"
#include "engine/ui/input.h"
#include "support/screenshot.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  // Virtual so that a derived fixture can change the settings. SetUp calls it because a call from
  // the base constructor would not reach the override.
  virtual platform::WindowSettings settings() const {
    platform::WindowSettings settings;
    settings.screen_size = {1080, 1920};
    settings.vsync = false;
    return settings;
  }

  void SetUp() override {
    test_support::keep_gl_driver_loaded();
    platform::WindowCreation created = platform::Window::create(settings());
    // Skipping returns from SetUp and leaves out the test body, but TearDown still runs. There
    // window is null, so TearDown must not use it.
    if (!created.window) GTEST_SKIP() << "no offscreen GL window here: " << created.error;
    window = std::move(created.window);
    // Drained before the reset below, or SDL's opening events would turn up in the test's first
    // frame.
    window->poll_events();  // whatever SDL posts on opening
    engine::Input::reset();
  }
  void TearDown() override { engine::Input::reset(); }

  // A failed ASSERT returns from this helper only; the calling test goes on with the failure
  // noted. SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
  // negative number on error.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // Positions are window pixels counted from the top-left. Passing SDL_TOUCH_MOUSEID as which
  // marks the event as one SDL derived from a touch.
  void push_mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    push(event);
  }

  // Finger positions are fractions of the window from 0 to 1, with y growing downwards, not
  // pixels.
  void push_finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    push(event);
  }

  // Pumps the window's events into a new input frame.
  void next_frame() {
    window->poll_events();
    engine::Input::begin_frame();
  }

  std::unique_ptr<platform::Window> window;
};

TEST_F(WindowTest, ShowsTheFullScreenScaledDown) {
  EXPECT_EQ(engine::Screen::size(), glm::ivec2(1080, 1920));
  const glm::ivec2 size = window->size();
  EXPECT_LE(size.y, 1920);
  // The window's sides are whole pixels, so the ratio can only come close to 0.5625.
  EXPECT_NEAR(static_cast<float>(size.x) / static_cast<float>(size.y), 1080.0f / 1920.0f, 0.01f)
      << "portrait shape kept";
}

TEST_F(WindowTest, MouseReachesInputInScreenPixelsFromTheBottomLeft) {
  const glm::ivec2 size = window->size();
  push_mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
  next_frame();
  EXPECT_TRUE(engine::Input::pointer_down());
  EXPECT_EQ(engine::Input::pointer_position(), glm::vec2(0, 1920))
      << "the window's top-left is the screen's top";
  push_mouse(SDL_MOUSEBUTTONUP, size.x / 2, size.y / 2);
  next_frame();
  EXPECT_TRUE(engine::Input::pointer_up());
  // The window's middle maps to half of 1080 by 1920. The tolerance is there because one pixel of
  // a scaled-down window covers more than one screen pixel.
  EXPECT_NEAR(engine::Input::pointer_position().x, 540.0f, 3.0f);
  EXPECT_NEAR(engine::Input::pointer_position().y, 960.0f, 3.0f);
  push_mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
  next_frame();
  EXPECT_FALSE(engine::Input::pointer_down()) << "mouse events made from touches are not fed twice";
}

TEST_F(WindowTest, FirstFingerDrivesThePointer) {
  // Finger 7 lands at 0.25 * 1080 = 270 across and, with y flipped, (1 - 0.75) * 1920 = 480 up.
  // Finger 8 would give 972 and 1728, so the checks can tell which one moved the pointer.
  push_finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
  push_finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
  next_frame();
  EXPECT_TRUE(engine::Input::pointer_down());
  EXPECT_NEAR(engine::Input::pointer_position().x, 270.0f, 3.0f);
  EXPECT_NEAR(engine::Input::pointer_position().y, 480.0f, 3.0f) << "the second finger is ignored";
  push_finger(SDL_FINGERUP, 8, 0.9f, 0.1f);
  next_frame();
  EXPECT_TRUE(engine::Input::pointer_held()) << "lifting the other finger does not lift the pointer";
  push_finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  next_frame();
  EXPECT_TRUE(engine::Input::pointer_up());
}

TEST_F(WindowTest, TypedTextAndEditKeysReachInput) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL's text field is a fixed array. SDL_strlcpy cuts to its size and always ends it with a
  // zero; the text is UTF-8.
  SDL_strlcpy(text.text.text, "你好", sizeof(text.text.text));
  push(text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  push(key);
  // SDL copies an event when it is pushed, so the same variable can be changed and pushed again.
  key.key.keysym.sym = SDLK_RETURN;
  push(key);
  next_frame();
  EXPECT_EQ(engine::Input::typed_text(), "你好");
  EXPECT_EQ(engine::Input::edit_keys(), (std::vector{engine::EditKey::Backspace, engine::EditKey::Enter}));
}

TEST_F(WindowTest, ReportsQuitAndFocusChanges) {
  int quits = 0;
  std::vector<bool> focus;
  window->set_quit_callback([&] { ++quits; });
  window->set_focus_callback([&](bool focused) { focus.push_back(focused); });
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERBACKGROUND;
  push(event);
  // The second loss without a gain in between must not call the callback again: three pushed
  // events give two reports.
  push(event);
  event.type = SDL_APP_DIDENTERFOREGROUND;
  push(event);
  window->poll_events();
  EXPECT_EQ(focus, (std::vector{false, true})) << "a repeated loss is reported once";
  EXPECT_FALSE(window->quit_requested());
  event.type = SDL_QUIT;
  push(event);
  window->poll_events();
  EXPECT_TRUE(window->quit_requested());
  EXPECT_EQ(quits, 1);
}

class WindowAtItsSizeTest : public WindowTest {
 protected:
  platform::WindowSettings settings() const override {
    // Starts from the base settings, so the screen shape stays 1080 by 1920 and only the drawing
    // size changes.
    platform::WindowSettings at_its_size = WindowTest::settings();
    at_its_size.draw_at_window_size = true;
    return at_its_size;
  }
};

TEST_F(WindowAtItsSizeTest, TheScreenIsTheWindowsPixelsInTheScreensShape) {
  const glm::ivec2 screen = engine::Screen::size();
  const glm::ivec2 drawable = window->drawable_size();
  // The largest 9:16 area inside the window touches at least one pair of its edges. A drawable of
  // 600 by 1000, for instance, would leave a screen about 562 wide and 1000 high.
  EXPECT_TRUE(screen.x == drawable.x || screen.y == drawable.y) << "as large as the window allows";
  EXPECT_LE(screen.x, drawable.x);
  EXPECT_LE(screen.y, drawable.y);
  EXPECT_NEAR(static_cast<float>(screen.x) / static_cast<float>(screen.y), 1080.0f / 1920.0f, 0.01f);
}

TEST_F(WindowAtItsSizeTest, MouseReachesInputInTheWindowsPixels) {
  const glm::ivec2 size = window->size();
  const glm::vec2 screen(engine::Screen::size());
  push_mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
  next_frame();
  // The top edge is now the actual screen height, not a fixed 1920.
  EXPECT_EQ(engine::Input::pointer_position(), glm::vec2(0.0f, screen.y));
  push_mouse(SDL_MOUSEBUTTONUP, size.x / 2, size.y / 2);
  next_frame();
  EXPECT_NEAR(engine::Input::pointer_position().x, screen.x / 2.0f, 2.0f);
  EXPECT_NEAR(engine::Input::pointer_position().y, screen.y / 2.0f, 2.0f);
}

TEST(WindowWithoutDisplayTest, FailsWithAClearMessage) {
  // With no driver named and neither an X11 nor a Wayland display announced, SDL has nowhere to
  // open a window. Creation must then return a null window and an error text instead of throwing.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const platform::WindowCreation created = platform::Window::create({});
  EXPECT_EQ(created.window, nullptr);
  EXPECT_NE(created.error.find("display"), std::string::npos) << created.error;
}

}  // namespace
