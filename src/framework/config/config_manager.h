#pragma once
// The game configuration loader: fetches the remote text (the built-in one when that fails, then
// retries the remote one), picks the player's variant and tells its subscribers. Readers ask it for
// the current variant at the moment of use: fresh default records until one has been loaded.

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/net/http_operation.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"
#include "framework/config/config_event.h"
#include "framework/config/config_loader.h"
#include "framework/config/game_config_group.h"
#include "framework/config/game_config_helper.h"
#include "framework/config/i_game_config.h"
#include "framework/config/record_json.h"
#include "framework/config/third_party_config_loader.h"

namespace KavoGames::Config {

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
class ConfigManager {
 public:
  using ConfigCallback = std::function<void(const T&)>;
  using FailCallback = std::function<void()>;

  /// Fired once, when the first configuration (remote or built-in) is ready.
  ConfigEvent<const T&> OnConfigLoadedEvent;
  /// Fired when no configuration was obtained or a text could not be read.
  ConfigEvent<> onConfigFailedEvent;
  /// Fired when the remote configuration is ready.
  ConfigEvent<const T&> onRemoteConfigLoadedEvent;

  /// The one manager for T, made on first use.
  [[nodiscard]] static ConfigManager& Instance() {
    static ConfigManager instance;
    return instance;
  }

  /// Subscribes the handlers (empty ones are skipped) and starts StartLoad on `runner`, whose
  /// sequences the loading is. A later Init replaces an earlier one's handlers and loading.
  void Init(engine::Component& runner, std::string remoteURL, ConfigCallback onConfigLoaded,
            FailCallback onConfigFailed, std::shared_ptr<ThirdPartyConfigLoader> thirdPartyConfigLoader,
            ConfigCallback onRemoteConfigLoaded = {});

  /// The chosen variant; while none is, a fresh record with the built-in defaults on every call.
  [[nodiscard]] std::shared_ptr<const T> GetConfig() const {
    std::shared_ptr<const T> chosen = current();
    return chosen ? chosen : std::make_shared<const T>();
  }

  /// True once a variant has been chosen.
  [[nodiscard]] bool HasConfig() const { return current() != nullptr; }

  /// Makes `chosen` the current variant; records already handed out stay as they were.
  void SetConfig(T chosen) {
    auto next = std::make_shared<const T>(std::move(chosen));
    std::lock_guard lock(mutex_);
    config = std::move(next);
  }

  /// Some configuration text (remote or built-in) has been obtained.
  [[nodiscard]] bool IsConfigLoaded() const noexcept { return configLoaded; }
  /// The remote configuration text has been obtained.
  [[nodiscard]] bool IsRemoteLoaded() const noexcept { return remoteLoaded; }
  /// Time limit of each fetch in milliseconds (0: none). Usually kDefaultConfigRequestTimeoutMs.
  void SetRequestTimeout(int timeout_ms) noexcept { timeout_ms_ = timeout_ms; }
  /// Forgets the loaded configuration, the handlers and the loading in progress (a fresh run).
  void Reset();

  /// The loading sequence: the first configuration, the loaded event, then the remote one.
  [[nodiscard]] engine::Sequence StartLoad();
  /// One fetch; with `readLocal` the built-in text stands in for a failed fetch.
  [[nodiscard]] engine::Sequence loadConfig(bool readLocal);
  /// Reads `text`, lets the host loader replace it and picks the player's variant.
  [[nodiscard]] engine::Sequence ParseConfig(std::string text);
  /// Starts the GET of the remote address (logged as "config url:").
  [[nodiscard]] std::shared_ptr<engine::HttpOperation> loadRemoteConfig() const {
    return config_loader::StartFetch(remoteURL, timeout_ms_);
  }
  /// The built-in configuration text; empty when it is missing.
  [[nodiscard]] static std::string loadLocalGameConfig() { return config_loader::LoadLocalText(); }

  ConfigManager(const ConfigManager&) = delete;
  ConfigManager& operator=(const ConfigManager&) = delete;

 private:
  struct Subscriptions {
    typename ConfigEvent<const T&>::Id loaded = 0;
    typename ConfigEvent<>::Id failed = 0;
    typename ConfigEvent<const T&>::Id remote = 0;
  };

  ConfigManager() = default;

  [[nodiscard]] std::shared_ptr<const T> current() const {
    std::lock_guard lock(mutex_);
    return config;
  }
  [[nodiscard]] bool stale(std::uint64_t run) const noexcept { return run != run_; }
  void stopLoading();
  void unsubscribe(const Subscriptions& subscriptions);
  void onFail();
  /// Fires `event` with the current variant, if any; a subscriber's exception is logged.
  void fireGuarded(const ConfigEvent<const T&>& event);
  [[nodiscard]] std::optional<GameConfigGroup<T>> hostReplacement();

  mutable std::mutex mutex_;
  std::shared_ptr<const T> config;
  std::optional<GameConfigGroup<T>> _configGroup;
  std::string remoteURL;
  bool configLoaded = false;
  bool remoteLoaded = false;
  bool parseFailed_ = false;
  std::shared_ptr<ThirdPartyConfigLoader> _configLoader;
  engine::Ref<engine::Component> runner;
  engine::SequenceId loading_ = 0;
  Subscriptions subscriptions_;
  // Bumped by Reset: sequences of an earlier run end at their next step.
  std::uint64_t run_ = 0;
  int timeout_ms_ = kDefaultConfigRequestTimeoutMs;
};

template <class T>
std::shared_ptr<const T> GameConfigHelper::GetConfig() {
  return ConfigManager<T>::Instance().GetConfig();
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
void ConfigManager<T>::Init(engine::Component& runner_, std::string remoteURL_, ConfigCallback onConfigLoaded,
                            FailCallback onConfigFailed,
                            std::shared_ptr<ThirdPartyConfigLoader> thirdPartyConfigLoader,
                            ConfigCallback onRemoteConfigLoaded) {
  stopLoading();
  unsubscribe(subscriptions_);
  remoteURL = std::move(remoteURL_);
  _configLoader = std::move(thirdPartyConfigLoader);
  runner = &runner_;
  subscriptions_ = Subscriptions{OnConfigLoadedEvent.add(std::move(onConfigLoaded)),
                                 onConfigFailedEvent.add(std::move(onConfigFailed)),
                                 onRemoteConfigLoadedEvent.add(std::move(onRemoteConfigLoaded))};
  loading_ = runner_.start_sequence(StartLoad());
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
void ConfigManager<T>::Reset() {
  stopLoading();
  ++run_;
  OnConfigLoadedEvent.clear();
  onConfigFailedEvent.clear();
  onRemoteConfigLoadedEvent.clear();
  subscriptions_ = {};
  {
    std::lock_guard lock(mutex_);
    config.reset();
  }
  _configGroup.reset();
  remoteURL.clear();
  configLoaded = remoteLoaded = parseFailed_ = false;
  _configLoader.reset();
  runner = nullptr;
  timeout_ms_ = kDefaultConfigRequestTimeoutMs;
  GameConfigHelper::SetGameConfig(nullptr);
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
void ConfigManager<T>::stopLoading() {
  if (engine::Component* owner = runner.get()) owner->stop_sequence(loading_);
  loading_ = 0;
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
void ConfigManager<T>::unsubscribe(const Subscriptions& subscriptions) {
  OnConfigLoadedEvent.remove(subscriptions.loaded);
  onConfigFailedEvent.remove(subscriptions.failed);
  onRemoteConfigLoadedEvent.remove(subscriptions.remote);
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
engine::Sequence ConfigManager<T>::StartLoad() {
  const std::uint64_t run = run_;
  engine::Log::message("Start Load Config!");
  while (!configLoaded) {
    co_await loadConfig(true);
    if (stale(run) || parseFailed_) co_return;
    if (!configLoaded) co_await engine::wait(5.0f);
    if (stale(run)) co_return;
  }
  engine::Log::message("Config Loaded!");
  if (OnConfigLoadedEvent.has_subscribers()) fireGuarded(OnConfigLoadedEvent);
  if (stale(run)) co_return;
  if (remoteLoaded) {
    if (onRemoteConfigLoadedEvent.has_subscribers()) fireGuarded(onRemoteConfigLoadedEvent);
    GameConfigHelper::SetGameConfig(current());
    co_return;
  }
  engine::Log::message("Start Load Remote Config!");
  while (onRemoteConfigLoadedEvent.has_subscribers() && !remoteLoaded) {
    co_await loadConfig(false);
    if (stale(run) || parseFailed_) co_return;
    if (!remoteLoaded) co_await engine::wait(1.0f);
    if (stale(run)) co_return;
  }
  engine::Log::message("Remote Config Loaded!");
  GameConfigHelper::SetGameConfig(current());
  if (onRemoteConfigLoadedEvent.has_subscribers()) fireGuarded(onRemoteConfigLoadedEvent);
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
engine::Sequence ConfigManager<T>::loadConfig(bool readLocal) {
  const std::uint64_t run = run_;
  engine::Log::message(fmt::format("Load Config. ReadLocal={}", config_loader::FlagText(readLocal)));
  std::string text;
  const std::shared_ptr<engine::HttpOperation> request = loadRemoteConfig();
  while (!request->is_done()) {
    co_await engine::next_frame();
    if (stale(run)) co_return;
  }
  const engine::HttpResponse& response = request->response();
  if (!config_loader::Failed(response)) {
    configLoaded = true;
    remoteLoaded = true;
    text = response.text();
  } else {
    config_loader::LogFailure(response, readLocal);
    if (!readLocal) {
      co_await engine::next_frame();
      co_return;
    }
    text = loadLocalGameConfig();
    if (text.empty()) {
      engine::Log::error("load config fail!" + config_loader::ErrorText(response));
      configLoaded = false;
      onFail();
      co_await engine::next_frame();
      co_return;
    }
    configLoaded = true;
    engine::Log::message("use local gameconfig!");
  }
  config_loader::LogText("", text);
  co_await ParseConfig(std::move(text));
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
engine::Sequence ConfigManager<T>::ParseConfig(std::string text) {
  const std::uint64_t run = run_;
  if (text.empty()) co_return;
  std::optional<GameConfigGroup<T>> parsed = ParseRecord<GameConfigGroup<T>>(text);
  if (parsed && parsed->configs.empty()) {
    engine::Log::error("Unreadable configuration: the text has no variant in \"configs\"");
    parsed.reset();
  }
  if (!parsed) {
    // A text that cannot be read ends the loading for this run; readers keep what they had.
    parseFailed_ = true;
    onFail();
    co_return;
  }
  _configGroup = std::move(parsed);
  if (_configLoader && _configGroup->enableConfigLoader) {
    engine::Log::message("Start load config from thirdparty config loader!");
    co_await _configLoader->loadConfig(text, _configGroup->configLoaderTimeout);
    if (stale(run)) co_return;
    if (std::optional<GameConfigGroup<T>> replacement = hostReplacement()) _configGroup = std::move(replacement);
  }
  engine::Prefs& prefs = engine::Prefs::current();
  const std::string label = prefs.get_string("userLabel");
  engine::Log::message("UserLabel:" + label);
  SetConfig(_configGroup->GetConfigByLabel(label));
  const std::string chosen = current()->getUserLabel();
  prefs.set_string("userLabel", chosen);
  engine::Log::message("UserLabel:" + chosen);
  co_await engine::next_frame();
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
std::optional<GameConfigGroup<T>> ConfigManager<T>::hostReplacement() {
  const std::string text2 = _configLoader->getConfig();
  config_loader::LogText("Config load from thirdparty config loader:", text2);
  if (text2.empty()) return std::nullopt;
  std::optional<GameConfigGroup<T>> replacement = ParseRecord<GameConfigGroup<T>>(text2);
  if (!replacement || replacement->configs.empty()) return std::nullopt;
  return replacement;
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
void ConfigManager<T>::onFail() {
  if (!onConfigFailedEvent.has_subscribers()) return;
  try {
    onConfigFailedEvent();
  } catch (const std::exception& e) {
    engine::Log::exception(e);
  }
}

template <class T>
  requires std::derived_from<T, IGameConfig> && std::default_initializable<T> && std::copyable<T>
void ConfigManager<T>::fireGuarded(const ConfigEvent<const T&>& event) {
  const std::shared_ptr<const T> chosen = current();
  if (!chosen) return;
  try {
    event(*chosen);
  } catch (const std::exception& e) {
    engine::Log::exception(e);
  }
}

}  // namespace KavoGames::Config
