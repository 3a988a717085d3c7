#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/log/log.h"

namespace {

const std::map<std::string, engine::PointerAction>& actions() {
  static const std::map<std::string, engine::PointerAction> table{
      {"down", engine::PointerAction::Down}, {"move", engine::PointerAction::Move}, {"up", engine::PointerAction::Up}};
  return table;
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
    std::istringstream fields(content);
    ScriptedPointer entry;
    std::string action;
    std::string rest;
    fields >> entry.frame >> action >> entry.event.position.x >> entry.event.position.y;
    const auto known = actions().find(action);
    if (!fields || (fields >> rest) || known == actions().end() || entry.frame < 0 ||
        !std::isfinite(entry.event.position.x) || !std::isfinite(entry.event.position.y)) {
      engine::Log::error("input script line " + std::to_string(number) + " is not \"FRAME down|move|up X Y\": " + line);
      continue;
    }
    entry.event.action = known->second;
    script.events_.push_back(entry);
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedPointer& a, const ScriptedPointer& b) { return a.frame < b.frame; });
  return script;
}

void InputScript::feed(std::int64_t frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) engine::Input::feed(events_[next_++].event);
}
