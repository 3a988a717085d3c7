/*
 * Turns a comma-separated name list into notices, stacks them in random order and shows them from
 * the top of the stack until it is empty or the marquee is stopped. StartShowTips fills the stack
 * and launches the startShow coroutine, which calls showNext, waits, hides the container and
 * pauses before the next notice. The flag isShowPaMaDeng asks the loop to go on, while running_
 * tells whether the loop still exists; the two differ between a stop and the end of the current
 * wait.
 */
#include "game/screens/pao_ma_deng_manager.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/system/random.h"
#include "engine/tween/tween_manager.h"
#include "game/screens/game_texts.h"

namespace {

constexpr float kSlideSeconds = 0.2f;
// Bounds in seconds of the random gap during which the container stays hidden between two notices.
constexpr float kShortestPause = 0.5f;
constexpr float kLongestPause = 2.2f;

// The loader is shared by all marquees and has to be replaced before prepare reads the names; a
// later change does not reload a list already read.
PaoMaDengManager::ResourceLoader& resourceLoader() {
  static PaoMaDengManager::ResourceLoader loader = [](std::string_view path) {
    static const engine::Resources built_in{{}};
    return built_in.load_text(path);
  };
  return loader;
}

}  // namespace

void PaoMaDengManager::SetResourceLoader(ResourceLoader loader) { resourceLoader() = std::move(loader); }

std::vector<std::string> PaoMaDengManager::composeNotices(std::string_view names, int cashLimit) {
  std::vector<std::string> entries;
  std::size_t from = 0;
  // For "Tom,Ann" the comma at 3 yields "Tom" and moves the start to 4; no further comma is found,
  // so "Ann" is added after the loop as the last entry.
  for (std::size_t comma = names.find(','); comma != std::string_view::npos; comma = names.find(',', from)) {
    entries.emplace_back(names.substr(from, comma - from));
    from = comma + 1;
  }
  entries.emplace_back(names.substr(from));
  const GameTexts& texts = gameTexts();
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) entries[i] = cashNotice(texts, entries[i], cashLimit);
  return entries;
}

void PaoMaDengManager::start() { prepare(); }

void PaoMaDengManager::prepare() {
  // Both start and StartShowTips come here, in either order. A second pass would hide a marquee on
  // show and could record a position and colour in mid-animation as the resting ones.
  if (prepared_) return;
  prepared_ = true;
  if (engine::GameObject* container = obj.get()) container->set_active(false);
  if (engine::Text* line = tips.get()) {
    tipsOldPos = line->transform().local_position();
    tipsOldColor = line->color();
  }
  // A list assigned beforehand is kept and nothing is loaded.
  if (!nameAsset.empty()) return;
  const std::string& list = gameTexts().nameList;
  if (std::optional<std::string> names = resourceLoader() ? resourceLoader()(list) : std::nullopt)
    nameAsset = std::move(*names);
  else
    engine::Log::error("PaoMaDengManager: the name list resource \"" + list + "\" is missing");
}

void PaoMaDengManager::StartShowTips() {
  prepare();
  std::vector<std::string> entries = composeNotices(nameAsset, cashLimit);
  const int count = static_cast<int>(entries.size());
  // The swap partner is drawn from the whole list, so the unformatted last entry can also end up
  // anywhere.
  for (int i = 0; i + 1 < count; ++i)
    std::swap(entries[static_cast<std::size_t>(i)],
              entries[static_cast<std::size_t>(engine::Random::aside().int_inclusive(0, count - 1))]);
  for (const std::string& entry : entries) pushNotice(entry);
  isShowPaMaDeng = true;
  setShown(true);
  // One marquee at a time: a second start only adds its notices to the running one.
  if (!running_) {
    running_ = true;
    start_sequence(startShow());
  }
}

void PaoMaDengManager::StopShowTips() {
  // The coroutine is not cancelled: it sees the flag after its current wait. A start before then
  // sets the flag again and the same loop carries on.
  setShown(false);
  isShowPaMaDeng = false;
}

void PaoMaDengManager::ShowTips(const std::string& text) {
  // With the stack empty the loop may be about to finish, so the container is shown again for the
  // new text. This does not launch the loop; without one the text waits for StartShowTips.
  if (tipsStack.empty() && isShowPaMaDeng) setShown(true);
  tipsStack.push_back(text);
}

void PaoMaDengManager::pushNotice(const std::string& text) {
  if (std::find(tipsStack.begin(), tipsStack.end(), text) == tipsStack.end()) tipsStack.push_back(text);
}

void PaoMaDengManager::showNext() {
  // The stack must not be empty here. The notice is removed even when the label is missing, so the
  // loop still comes to an end.
  const std::string notice = std::move(tipsStack.back());
  tipsStack.pop_back();
  engine::Text* line = tips.get();
  if (!line) return;
  line->set_text(notice);
  auto& tweens = engine::TweenManager::of(scene());
  // Starts from the stored resting position, not the current one, so offsets do not add up over
  // notices.
  line->transform().set_local_position(tipsOldPos - glm::vec3(0.0f, downDis, 0.0f));
  tweens.move_local(line->transform(), tipsOldPos, kSlideSeconds);
  line->set_color(glm::vec4(glm::vec3(tipsOldColor), alphaStart));
  const engine::Ref<engine::Text> ref = line;
  tweens.to([ref] { return ref ? ref->color() : glm::vec4(0.0f); },
            [ref](glm::vec4 c) {
              if (engine::Text* t = ref.get()) t->set_color(c);
            },
            tipsOldColor, kSlideSeconds, line->life());
}

void PaoMaDengManager::setShown(bool shown) {
  if (engine::GameObject* container = obj.get()) container->set_active(shown);
}

engine::Sequence PaoMaDengManager::startShow() {
  while (isShowPaMaDeng) {
    if (tipsStack.empty()) {
      isShowPaMaDeng = false;
      break;
    }
    showNext();
    co_await engine::wait(showInterval);
    setShown(false);
    // Skips the pause after the last notice and lets the loop head clear the flag.
    if (tipsStack.empty()) continue;
    co_await engine::wait(engine::Random::aside().range(kShortestPause, kLongestPause));
    if (isShowPaMaDeng) setShown(true);
  }
  running_ = false;
}
