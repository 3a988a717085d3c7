#pragma once
// The built-in player of `--autoplay`: whenever a ball waits and play goes on, it aims at
// a ball on the table that the waiting ball can merge with (or at random when none is in reach)
// and shoots, by feeding pointer events to the input like a finger would. It answers the privacy
// prompt, continues from the level-up panel once its button shows, restarts a lost game after
// a few seconds, and now and then opens the lucky wheel to sign in, claim the tasks done and spin
// its free draws.

#include <glm/glm.hpp>
#include <optional>
#include <set>

#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"

class Ball;
class MoveManager;
class PlayController;

class AutoplayBot : public engine::Component {
 public:
  engine::Ref<PlayController> playController;
  engine::Ref<MoveManager> moveManager;
  /// What can stand between the waiting ball and a ball it aims at (balls and walls).
  engine::LayerMask obstacleLayers = engine::kAllLayers;
  /// Frames over which a drag is spread.
  int dragFrames = 5;
  /// Shots aimed at a ball to merge with, and shots aimed at random.
  int aimedShots = 0;
  int randomShots = 0;
  /// Seconds (game time) the bot looks at the lose panel before it restarts.
  float restartDelay = 3.0f;
  /// Restarts after a lost game.
  int restarts = 0;
  /// Share of offered red packets closed unopened (drawn from the non-gameplay stream).
  float closeUnopenedShare = 0.25f;
  /// Red packets opened and closed unopened.
  int redPacketsOpened = 0;
  int redPacketsRefused = 0;

  /// Mean game seconds between visits to the wheel; each gap is drawn from half to one and a half
  /// times this (from the non-gameplay stream).
  float wheelEvery = 20.0f;
  /// Free draws spun at most in one visit.
  int wheelSpinsAVisit = 3;
  /// Visits to the wheel, and the draws, sign-ins and task claims made there.
  int wheelVisits = 0;
  int wheelSpins = 0;
  int wheelSigns = 0;
  int wheelClaims = 0;

  /// The aim angle (degrees, -90..90) at the best ball `ball` can merge with, when one is in reach.
  [[nodiscard]] std::optional<float> mergeAim(engine::GameObject& ball);

 protected:
  void update() override;

 private:
  enum class Phase { Idle, Pressed, Dragging, Released, Tapping };

  void press(engine::GameObject& ball);
  /// Answers a panel that covers the table; false when none does.
  bool answerPanel();
  /// Taps the privacy prompt's agree button when the prompt is up; false when it is not.
  bool agreeToPrivacy();
  /// Answers the red-packet windows; false when none of them (and no mask) is up.
  bool answerRedPacket();
  /// A wait-open window that went away takes its decision with it: the next showing is a new offer.
  void forgetGoneOffer();
  /// Opens or refuses the offered red packet, once per showing.
  void answerWaitOpen(engine::GameObject& waitOpen);
  /// Opens the wheel when its time has come and nothing else covers the table; false when not.
  bool visitWheel();
  /// Plays the open wheel: signs in, claims, spins, then closes it; false when it is not open.
  bool answerWheel();
  [[nodiscard]] double wheelGap() const;
  /// Presses the button `name` below `panel` when it shows (the release follows next frame).
  bool tapButton(engine::GameObject& panel, const char* name);
  /// Presses `button` at its centre when it shows (the release follows next frame).
  bool tapObject(engine::GameObject& button);
  void startDrag();
  void dragStep();
  [[nodiscard]] bool reachable(engine::GameObject& from, const Ball& target, glm::vec3 direction);

  Phase phase_ = Phase::Idle;
  int frames_ = 0;
  float targetAngle_ = 0.0f;
  float dragPixels_ = 0.0f;
  glm::vec2 pressPoint_{0.0f};
  std::optional<double> lostSince_;
  // The decision about the wait-open window on screen: none yet, open it, or close it.
  enum class Offer { Undecided, Open, Refuse, Answered };
  Offer offer_ = Offer::Undecided;
  // What was done in the wheel visit under way.
  struct WheelVisit {
    double openedAt = 0.0;
    double lastActionAt = 0.0;
    bool signTried = false;
    int spins = 0;
    std::set<std::size_t> claimed;
  };
  std::optional<WheelVisit> visit_;
  std::optional<double> nextWheelVisit_;
};
