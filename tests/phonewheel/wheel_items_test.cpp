// The slot and task-row widgets on their own: the picture a slot's bonus and the language choose,
// sized to the picture, and the task title's background fitted to its text after each set-up.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/render/estimated_font_metrics.h"
#include "engine/render/layout_text_measurer.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/rect_layout.h"
#include "phonewheel/i18n/i18n_fixture.h"
#include "phonewheel/wheel_item.h"
#include "phonewheel/wheel_task_item.h"

namespace {

class WheelItemsTest : public phonewheel_test::I18nFixture {
 protected:
  // The loop adds up steps of 1/60 s until the sum reaches the asked time, so rounding can add a
  // frame but the run does not stop short by one.
  void run_for(double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) scene_.tick(1.0 / 60.0, 1.0 / 60.0);
  }
  // The RectLayout goes on before the widget, so a test can fetch it from the same game object to
  // set or read the size.
  template <class T>
  T& widget(const std::string& name) {
    engine::GameObject& object = scene_.create(name);
    object.add_component<engine::RectLayout>();
    return object.add_component<T>();
  }

  engine::EstimatedFontMetrics metrics_;
  // The callback reports 120 x 80 for whatever picture is asked about, which is where the size
  // expected in the slot test comes from. Members are built in the order they stand, so metrics_
  // must come before measurer_ and clock_ before scene_.
  engine::LayoutTextMeasurer measurer_{metrics_, [](std::string_view) { return glm::ivec2(120, 80); }};
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
};

TEST_F(WheelItemsTest, ASlotShowsThePictureOfItsBonusAndLanguageAtItsOwnSize) {
  struct Case {
    const char* language;
    double bonus;
    const char* picture;
  };
  // Without a bonus the first picture is used, whatever the language; with one, Chinese takes the
  // second and French the third. The bonus of 0.5 also proves that fractions count: cut to a whole
  // number it would be 0 and give "plain".
  for (const Case c :
       {Case{"zh-Hans", 0.0, "plain"}, Case{"zh-Hant", 2.0, "bonus_zh"}, Case{"fr", 0.5, "bonus_en"}}) {
    localization_for(c.language);
    auto& slot = widget<PhoneWheel::WheelItem>("Slot");
    slot.Item = &widget<engine::Image>("Item");
    slot.Items = {"plain", "bonus_zh", "bonus_en"};
    PhoneWheel::Net::DrawTemplate slotTemplate;
    slotTemplate.bonusNum = c.bonus;
    slot.Init(slotTemplate, &measurer_);
    EXPECT_EQ(slot.Item->picture(), c.picture) << c.language;
    EXPECT_EQ(slot.Item->game_object().get_component<engine::RectLayout>()->size(), glm::vec2(120.0f, 80.0f));
  }
}

TEST_F(WheelItemsTest, TheTitleBackgroundFitsTheTextFromItsSceneWidth) {
  auto& row = widget<WheelTaskItem>("Task");
  row.TitleImage = &widget<engine::Image>("TitleImage");
  row.Describe = &widget<engine::Text>("Describe");
  engine::RectLayout& background = *row.TitleImage->game_object().get_component<engine::RectLayout>();
  background.set_size({300.0f, 60.0f});
  PhoneWheel::Net::DrawTaskTemplate task;
  task.desc = "Watch 5 videos";
  task.goalNum = 5;
  row.Init(task, {}, &measurer_);
  // After about 0.1 s the background must still have its scene width, as the fit is due at 0.2 s.
  run_for(0.1);
  EXPECT_FLOAT_EQ(background.size().x, 300.0f) << "fitted before 0.2 s";
  // The expected width is the scene width of 300 plus the text's width less 100, so a text 140
  // wide would give 340.
  const float fitted = measurer_.measure(row.Describe->runs(), 0.0f).x - 100.0f + 300.0f;
  // The second set-up meets a background that is already fitted. It must start again from 300;
  // starting from the fitted width would add the text's share twice.
  for (int setUp = 0; setUp < 2; ++setUp) {
    if (setUp > 0) row.Init(task, {}, &measurer_);
    run_for(0.3);
    EXPECT_FLOAT_EQ(background.size().x, fitted) << "set-up " << setUp;
    EXPECT_FLOAT_EQ(background.size().y, 60.0f);
  }
}

}  // namespace
