/*
 * Reads the application configuration once, keeps it for the whole process and answers lookups on
 * it. The application first wires in its services (resource loader, preference store, identifier
 * source); Instance then loads the text, FromText parses it, and init fills the event maps and
 * settles the channel. Two locks are used: one guards the services, the other the shared instance,
 * and neither is held while a service runs. Failed reads fall back to default values with a logged
 * error.
 */
#include "framework/config/app_config.h"

#include "engine/log/log.h"
#include "engine/system/system_language.h"
#include "framework/config/record_json.h"

#include <atomic>
#include <mutex>

namespace KavoGames::BuildTools::Config {
namespace {

constexpr std::string_view kResourcePath = "Configs/AppConfig";

// What the application wires in at start; copied out under the lock and called outside it.
struct Services {
  std::mutex mutex;
  ResourceLoader load_text;
  PreferenceReader read_preference;
  PreferenceWriter write_preference;
  ApplicationIdentifierSource application_identifier;
};

// Built on first use, so a setter called during static initialisation still finds it ready.
Services& services() {
  static Services instance;
  return instance;
}

template <class Service>
Service service(Service Services::*member) {
  // The copy is made before the guard lets go, so the caller can run it unlocked even if another
  // thread replaces the service meanwhile.
  std::lock_guard lock(services().mutex);
  return services().*member;
}

template <class Service>
void set_service(Service Services::*member, Service value) {
  std::lock_guard lock(services().mutex);
  services().*member = std::move(value);
}

// A missing service is a wiring fault: say so once, not on every call.
void log_missing_once(std::atomic<bool>& logged, std::string_view text) {
  // exchange returns the old value, so just one of several threads arriving together logs.
  if (!logged.exchange(true)) engine::Log::error(text);
}

std::mutex& instance_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Pairs of (game event name, service event name); false with the logged error for an odd count.
template <class Map>
bool fill_event_map(const std::vector<std::string>& pairs, Map& map) {
  // An odd count leaves the map as it was.
  if (pairs.size() % 2 != 0) {
    engine::Log::error("热云事件配置长度必须是偶数!");
    return false;
  }
  // A later pair replaces an earlier one with the same name: "a", "x", "a", "y" leaves a -> y.
  for (std::size_t i = 0; i < pairs.size(); i += 2) map.insert_or_assign(pairs[i], pairs[i + 1]);
  return true;
}

template <class Map>
std::optional<std::string> find_event(const Map& map, std::string_view eventName) {
  // The map's transparent comparator (std::less<>) takes the string_view directly, without
  // building a std::string.
  const auto found = map.find(eventName);
  if (found == map.end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::unique_ptr<AppConfig> AppConfig::_instance;

const AppConfig& AppConfig::Instance() {
  {
    std::lock_guard lock(instance_mutex());
    if (_instance) return *_instance;
  }
  const ResourceLoader load_text = service(&Services::load_text);
  // These defaults are not stored in _instance, so a call made after a loader is set still reads
  // the real resource. init is not run on them: their event maps stay empty and no channel is
  // recorded.
  if (!load_text) {
    static std::atomic<bool> logged = false;
    log_missing_once(logged, "AppConfig: no resource loader set yet; using the defaults");
    static const AppConfig unloaded;
    return unloaded;
  }
  // Built outside the lock: a log subscriber may ask for the instance while it is being read.
  const std::optional<std::string> text = load_text(kResourcePath);
  auto built = std::make_unique<AppConfig>();
  // FromText runs init itself; only the fallback branch has to call it.
  if (text) {
    *built = FromText(*text);
  } else {
    engine::Log::error("AppConfig: the resource Configs/AppConfig is missing; using the defaults");
    built->init();
  }
  std::lock_guard lock(instance_mutex());
  // Two threads may both have built a configuration. The first one stored stays and the other is
  // dropped, so references already handed out remain valid.
  if (!_instance) _instance = std::move(built);
  return *_instance;
}

AppConfig AppConfig::FromText(std::string_view json_text) {
  std::optional<AppConfig> config = KavoGames::Config::ParseRecord<AppConfig>(json_text);
  if (!config) {
    engine::Log::error("AppConfig: the application configuration is unreadable; using the defaults");
    config.emplace();
  }
  // Runs for parsed and default values alike, and after parsing, because it reads the event lists
  // and channelID.
  config->init();
  return std::move(*config);
}

void AppConfig::SetResourceLoader(ResourceLoader loader) {
  set_service(&Services::load_text, std::move(loader));
}

void AppConfig::SetPreferenceStore(PreferenceReader read, PreferenceWriter write) {
  std::lock_guard lock(services().mutex);
  services().read_preference = std::move(read);
  services().write_preference = std::move(write);
}

void AppConfig::SetApplicationIdentifierSource(ApplicationIdentifierSource source) {
  set_service(&Services::application_identifier, std::move(source));
}

std::string AppConfig::lang() const {
  return engine::SystemLanguage::is_chinese(engine::SystemLanguage::get()) ? "cn" : "en";
}

LocalizedConfig AppConfig::GetLocalizedConfig() const { return GetLocalizedConfig(lang()); }

LocalizedConfig AppConfig::GetLocalizedConfig(std::string_view langName) const {
  for (const LocalizedConfig& entry : localizedConfigs) {
    if (entry.lang == langName) return entry;
  }
  // With entries "en" and "cn", a request for "fr" gets the "en" entry.
  if (!localizedConfigs.empty()) return localizedConfigs.front();
  engine::Log::error("AppConfig: localizedConfigs is empty; there is no configuration address");
  return {};
}

std::string AppConfig::GetChannelID() const {
  const PreferenceReader read = service(&Services::read_preference);
  const PreferenceWriter write = service(&Services::write_preference);
  // Both halves of the store are needed; otherwise the configured channel is returned and nothing
  // is recorded.
  if (!read || !write) {
    static std::atomic<bool> logged = false;
    log_missing_once(logged, "AppConfig: no preference store set; the channel is not remembered");
    return channelID;
  }
  // The first run finds no entry, so it gets channelID and stores it. If that was "a" and a later
  // build is configured with "b", the device still answers "a". The write repeats on each call,
  // with the same value once one is stored.
  std::string channel = read(CHANNEL_ID_KEY, channelID);
  write(CHANNEL_ID_KEY, channel);
  return channel;
}

std::string AppConfig::GetFakeOrRealApplicationID() const {
  // A configured ID wins, and the identifier source is then not asked at all.
  if (!fakeApplicationID.empty()) return fakeApplicationID;
  const ApplicationIdentifierSource source = service(&Services::application_identifier);
  if (source) return source();
  static std::atomic<bool> logged = false;
  log_missing_once(logged, "AppConfig: no application identifier source set");
  return {};
}

std::optional<std::string> AppConfig::GetTrackingIOEvent(std::string_view eventName) const {
  return find_event(trackingIOEventDict, eventName);
}

std::optional<std::string> AppConfig::GetThinkingdatEvent(std::string_view eventName) const {
  return find_event(thinkingdatEventDict, eventName);
}

void AppConfig::init() {
  // An odd trackingIOEvent list ends init here: the second map stays empty and the channel is not
  // looked up.
  if (!fill_event_map(trackingIOEvent, trackingIOEventDict)) return;
  if (!fill_event_map(thinkingdatEvent, thinkingdatEventDict)) return;
  // More than a log line: GetChannelID also records the channel, so loading the configuration
  // fixes it for the device when a preference store is set.
  engine::Log::message("channelID is " + GetChannelID());
}

}  // namespace KavoGames::BuildTools::Config
