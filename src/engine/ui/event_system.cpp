/*
 * Each frame the Input hook turns the pointer state into press and release calls on one widget,
 * then passes text edits to the focused fields. The pressed widget is remembered between frames,
 * because whether a release counts as a click depends on where the press began. Pointer work comes
 * before text, so fields unfocused by this frame's press get none of its edits.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_hits.h"

namespace engine {

void EventSystem::on_enable() {
  for (const EventSystem* other : scene().find_objects_of_type<EventSystem>())
    if (other != this && other->is_active_and_enabled())
      Log::warning("a second event system is enabled; every pointer event now reaches the widgets twice");
  hook_ = scene().add_hook(FrameStage::Input, [self = Ref<EventSystem>(this)] {
    // The hook list is copied before a stage runs, so a system turned off earlier in it still appears.
    if (EventSystem* system = self.get(); system && system->is_active_and_enabled()) system->process_input();
  });
}

void EventSystem::on_disable() {
  scene().remove_hook(hook_);
  hook_ = 0;
  // A press under way ends without a click, so the widget is not left held once this system stops
  // listening.
  if (Selectable* pressed = pressed_.get()) pressed->release(false);
  pressed_ = nullptr;
}

void EventSystem::process_input() {
  const bool down = Input::pointer_down();
  const bool up = Input::pointer_up();
  // Both in one frame: still held at the end means it came up first and went down again.
  if (down && up && Input::pointer_held()) {
    // Releasing first ends the earlier press on its own widget before press() overwrites the
    // remembered one.
    release();
    press();
  } else {
    if (down) press();
    if (up) release();
  }
  const std::vector<TextEdit>& edits = Input::text_edits();
  if (edits.empty()) return;
  for (InputField* field : input_fields())
    if (field->focused()) field->apply_edits(edits);
}

void EventSystem::press() {
  Selectable* target = selectable_under_pointer();
  // Pressing anywhere else, empty space included, takes the focus from a field; the pressed field
  // itself is spared.
  for (InputField* field : input_fields())
    if (field != target) field->unfocus();
  pressed_ = target;
  if (target) target->press();
}

void EventSystem::release() {
  Selectable* pressed = pressed_.get();
  // Forgotten before the widget is told, so that a callback which disables this system does not
  // release it a second time.
  pressed_ = nullptr;
  if (pressed) pressed->release(pressed == selectable_under_pointer());
}

const std::vector<InputField*>& EventSystem::input_fields() {
  if (scene().structure_changed_since(input_fields_version_))
    input_fields_ = scene().find_objects_of_type<InputField>();
  return input_fields_;
}

Selectable* EventSystem::selectable_under_pointer() {
  const std::vector<UiHit> hits = ui_hits(scene(), Input::pointer_position());
  if (hits.empty()) return nullptr;
  // Only the top hit is followed upwards, so a plain image over a button blocks it unless the
  // button is its ancestor. Disabled widgets are passed over and the climb goes on.
  for (const Transform* t = &hits.front().object->transform(); t; t = t->parent())
    if (Selectable* found = t->game_object().get_component<Selectable>();
        found && found->is_active_and_enabled())
      return found;
  return nullptr;
}

}  // namespace engine
