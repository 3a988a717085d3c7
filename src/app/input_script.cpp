/*
 * Turns script lines into events sorted by frame and hands them to engine::Input as the run
 * reaches their frames. parse() drops blank and comment lines and gives the rest to parse_line(),
 * which picks the text, key or pointer reader by the second word. feed() then walks the sorted
 * list with next_, so each event is delivered once and frames are expected to rise from call to
 * call.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/log/log.h"
#include "engine/ui/utf8.h"

namespace {

const std::map<std::string, engine::PointerAction>& actions() {
  static const std::map<std::string, engine::PointerAction> table{{"down", engine::PointerAction::Down},
                                                                  {"move", engine::PointerAction::Move},
                                                                  {"up", engine::PointerAction::Up}};
  return table;
}

const std::map<std::string, engine::EditKey>& keys() {
  static const std::map<std::string, engine::EditKey> table{{"Backspace", engine::EditKey::Backspace},
                                                            {"Enter", engine::EditKey::Enter}};
  return table;
}

constexpr const char* kLineForms =
    "\"FRAME down|move|up X Y\", \"FRAME text UTF8...\" or \"FRAME key Backspace|Enter\"";

std::optional<engine::PointerEvent> pointer_event(const std::string& action, std::istringstream& fields) {
  const auto known = actions().find(action);
  engine::PointerEvent event;
  std::string rest;
  fields >> event.position.x >> event.position.y;
  // The failure test must come before the read of rest: on a good line that read finds nothing and
  // fails the stream itself. "5 down 10 20 30" is refused because 30 lands in rest.
  if (known == actions().end() || !fields || (fields >> rest) || !std::isfinite(event.position.x) ||
      !std::isfinite(event.position.y))
    return std::nullopt;
  event.action = known->second;
  return event;
}

std::optional<engine::EditKey> edit_key(std::istringstream& fields) {
  std::string name;
  std::string rest;
  fields >> name;
  const auto known = keys().find(name);
  if (known == keys().end() || (fields >> rest)) return std::nullopt;
  return known->second;
}

// The text runs from after the one space that follows "text" to the end of the line, '#' included.
std::optional<std::string> typed_text(const std::string& line) {
  // In "12 text hi" the word is found at 3, so the text starts at 8 and is "hi". The min keeps "12
  // text", 7 characters long, from starting past its end; it gives an empty text, which is
  // refused.
  std::string text = line.substr(std::min(line.size(), line.find("text") + 5));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (text.empty() || engine::utf8_printable(text) != text) return std::nullopt;
  return text;
}

std::optional<ScriptedInput> parse_line(const std::string& line) {
  std::istringstream head(line);
  ScriptedInput entry;
  std::string action;
  head >> entry.frame >> action;
  // Refuses a frame that is not a number or is negative, and a line with no second word.
  if (!head || entry.frame < 0) return std::nullopt;
  if (action == "text") {
    std::optional<std::string> text = typed_text(line);
    if (!text) return std::nullopt;
    entry.event = std::move(*text);
    return entry;
  }
  // Reads the line again from its start, now without the comment. The cut waits until here because
  // in a text line '#' belongs to the text.
  std::istringstream fields(line.substr(0, line.find('#')));
  fields >> entry.frame >> action;
  if (action == "key") {
    const std::optional<engine::EditKey> key = edit_key(fields);
    if (!key) return std::nullopt;
    entry.event = *key;
    return entry;
  }
  const std::optional<engine::PointerEvent> pointer = pointer_event(action, fields);
  if (!pointer) return std::nullopt;
  entry.event = *pointer;
  return entry;
}

}  // namespace

InputScript InputScript::load(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::error("cannot read the input script " + path.string());
    return {};
  }
  return parse(in);
}

InputScript InputScript::parse(std::istream& in) {
  InputScript script;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string content = line.substr(0, line.find('#'));
    if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::optional<ScriptedInput> entry = parse_line(line);
    if (!entry) {
      engine::Log::error("input script line " + std::to_string(number) + " is not " + kLineForms + ": " +
                         line);
      continue;
    }
    script.events_.push_back(std::move(*entry));
  }
  // The sort must be stable so that a down and an up in the same frame keep their file order.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
  return script;
}

void InputScript::feed(std::int64_t frame) {
  // Events of frames that were passed over are still delivered, late: with events at 3 and 7,
  // feed(8) after feed(3) delivers the one at 7.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const auto& event = events_[next_].event;
    if (const auto* pointer = std::get_if<engine::PointerEvent>(&event))
      engine::Input::feed(*pointer);
    else if (const auto* text = std::get_if<std::string>(&event))
      engine::Input::feed_text(*text);
    else
      engine::Input::feed_key(std::get<engine::EditKey>(event));
  }
}
