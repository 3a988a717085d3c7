#pragma once
// Starts the game's subsystems from the configuration: the loader at once, then the red-packet
// feature with its withdrawal marquee, the first milestone and the privacy prompt when a
// configuration is delivered.

#include "framework/config/game_config.h"
#include "framework/core/kavogames_singleton_component.h"

class GameConfigManager : public KavoGames::Singleton::SingletonComponent<GameConfigManager> {
 public:
  /// Starts the configuration loader on this component; the play controller calls it on creation.
  /// Only the first call of a component does anything.
  void Init();
  /// Initialises and shows the red-envelope manager with the game's listener, shows the red-packet
  /// widgets and starts the withdrawal marquee with the configured amount when `config` turns red
  /// packets on with a server and the scene has a manager; hides the widgets otherwise.
  void InitRedPacket(const GameConfig& config);

 private:
  void OnConfigLoaded(const GameConfig& config);
  void OnRemoteConfigLoad(const GameConfig& config);
  void OnConfigLoadedFaild();
  /// The ad manager gets the ad network records of the first delivered configuration and shows the banner.
  void LoadHandler(const GameConfig& config);
  /// The privacy prompt, offered once per installation on the first delivered configuration.
  void offerPrivacy(const GameConfig& config);

  bool initialized_ = false;
};
