/*
 * Tests the scene's frame loop and the objects and components in it. Most tests attach a component
 * that journals its lifecycle calls into a shared list, run some ticks and compare the list, so
 * both the calls and their order are fixed. A tick runs pending starts, then physics steps,
 * updates and the later stages, and takes destroyed objects away at the end. The rest cover
 * searching, activation through the hierarchy, templates, scene changes and hooks that throw or
 * change the scene.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Writes every lifecycle call it gets into a shared journal.
struct Journal : engine::Component {
  explicit Journal(std::vector<std::string>& out, std::string name = "j") : out(out), name(std::move(name)) {}
  // A reference to the caller's list, so several components can share one journal; the list must
  // outlive them.
  std::vector<std::string>& out;
  std::string name;
  void awake() override { out.push_back(name + ".awake"); }
  void on_enable() override { out.push_back(name + ".enable"); }
  void on_disable() override { out.push_back(name + ".disable"); }
  void start() override { out.push_back(name + ".start"); }
  void update() override { out.push_back(name + ".update"); }
  void fixed_update() override { out.push_back(name + ".fixed"); }
  void on_application_focus(bool f) override { out.push_back(name + (f ? ".focus" : ".blur")); }
  void on_destroy() override { out.push_back(name + ".destroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the scene, whose teardown still writes to it
  engine::FrameClock clock;
  // Built from the clock, so it comes after it; members are destroyed in reverse order, which
  // takes the scene down first.
  engine::Scene scene{clock};
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
  scene.create("a").add_component<Journal>(log);
  // On an active object awake and enable run inside add_component, while start waits for the next
  // tick.
  EXPECT_EQ(log, (std::vector<std::string>{"j.awake", "j.enable"}));
  log.clear();
  scene.tick(0.02, 0.02);  // first frame: time 0, no physics step yet
  EXPECT_EQ(log, (std::vector<std::string>{"j.start", "j.update"}));
  log.clear();
  scene.tick(0.02, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"j.fixed", "j.update"}));
}

// Hooks run by their stage's place in the frame, whatever order they were added in: the layout
// hooks see what the updates and the tweens did.
TEST_F(SceneTest, StageHooksRunInFrameOrder) {
  struct Stage {
    engine::FrameStage stage;
    const char* name;
  };
  // Deliberately not in frame order, so running the hooks in the order they were added would fail.
  for (const Stage s :
       {Stage{engine::FrameStage::Dispatchers, "dispatchers"}, Stage{engine::FrameStage::Layout, "layout"},
        Stage{engine::FrameStage::Tweens, "tweens"}, Stage{engine::FrameStage::Input, "input"},
        Stage{engine::FrameStage::AfterPhysicsStep, "after-step"}})
    scene.add_hook(s.stage, [this, s] { log.push_back(s.name); });
  scene.create("a").add_component<Journal>(log);
  scene.tick(0.02, 0.02);  // no physics step yet
  // Drops the calls of the first frame, which has no physics step, to leave one complete frame to
  // compare.
  log.clear();
  scene.tick(0.02, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"j.fixed", "after-step", "input", "j.update", "tweens", "layout",
                                           "dispatchers"}));
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivation) {
  engine::GameObject& object = scene.create("a");
  // Turned off before the component is added; otherwise awake and enable would run at once.
  object.set_active(false);
  object.add_component<Journal>(log);
  scene.tick(0.02, 0.02);
  EXPECT_TRUE(log.empty());
  object.set_active(true);
  scene.tick(0.02, 0.02);
  object.set_active(false);
  // Awake, held back until now, comes with the activation, and start precedes the first physics
  // step as well as the first update.
  EXPECT_EQ(log,
            (std::vector<std::string>{"j.awake", "j.enable", "j.start", "j.fixed", "j.update", "j.disable"}));
}

TEST_F(SceneTest, ParentActivationReachesActiveChildrenOnly) {
  engine::GameObject& parent = scene.create("p");
  engine::GameObject& on = scene.create("on", &parent.transform());
  engine::GameObject& off = scene.create("off", &parent.transform());
  off.set_active(false);
  on.add_component<Journal>(log, "on");
  off.add_component<Journal>(log, "off");
  // Removes the awake and enable written when the component was added to the active child.
  log.clear();
  parent.set_active(false);
  parent.set_active(true);
  EXPECT_EQ(log, (std::vector<std::string>{"on.disable", "on.enable"}));
  EXPECT_FALSE(off.active_in_hierarchy());
}

// Activity is kept on every object rather than walked: each change must reach the whole subtree.
TEST_F(SceneTest, ActivityInTheHierarchyFollowsActivationAndReparenting) {
  engine::GameObject& top = scene.create("top");
  engine::GameObject& middle = scene.create("middle", &top.transform());
  engine::GameObject& leaf = scene.create("leaf", &middle.transform());
  engine::GameObject& off = scene.create("off");
  off.set_active(false);
  top.set_active(false);
  EXPECT_FALSE(leaf.active_in_hierarchy()) << "a grandparent turned off";
  top.set_active(true);
  EXPECT_TRUE(leaf.active_in_hierarchy()) << "the grandparent back on";
  // Moving an object has to recompute activity for its whole subtree: leaf keeps middle as its
  // parent, yet becomes inactive through off.
  middle.transform().set_parent(&off.transform());
  EXPECT_FALSE(leaf.active_in_hierarchy()) << "moved under an inactive object";
  middle.transform().set_parent(nullptr);
  EXPECT_TRUE(leaf.active_in_hierarchy()) << "moved to the root";
  // An object's own switch is separate from its ancestors', so turning top off and on again must
  // not revive leaf.
  leaf.set_active(false);
  top.set_active(false);
  top.set_active(true);
  EXPECT_FALSE(leaf.active_in_hierarchy()) << "an object turned off itself stays off";
}

// Queued starts that wait on an inactive object are not looked at again until something changes;
// then a component made by another's start must still start.
TEST_F(SceneTest, WaitingComponentsStartOnceTheirObjectIsActivated) {
  struct Spawner : engine::Component {
    explicit Spawner(std::vector<std::string>& out) : out(out) {}
    std::vector<std::string>& out;
    // Adds a component while the scene is working through its starts, so the queue grows during
    // the pass.
    void start() override { game_object().add_component<Journal>(out, "spawned"); }
  };
  engine::GameObject& waiting = scene.create("waiting");
  waiting.set_active(false);
  waiting.add_component<Journal>(log, "w");
  for (int i = 0; i < 3; ++i) scene.tick(0.02, 0.02);
  EXPECT_EQ(log, std::vector<std::string>{}) << "nothing starts on an inactive object";
  // Activated in the same frame in which the spawner starts, so a waiting component and a newly
  // made one are handled together.
  waiting.set_active(true);
  scene.create("spawner").add_component<Spawner>(log);
  scene.tick(0.02, 0.02);
  scene.tick(0.02, 0.02);
  // Looks for an entry anywhere, because the order of the two starts is not part of what is
  // promised here.
  const auto has = [this](const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
  };
  EXPECT_TRUE(has("w.start")) << "activated: it starts";
  EXPECT_TRUE(has("spawned.start")) << "made by a start hook: it starts in a later pass";
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndTakesChildren) {
  engine::GameObject& parent = scene.create("p");
  engine::GameObject& child = scene.create("c", &parent.transform());
  child.add_component<Journal>(log, "c");
  // Becomes false once the object is gone, so it can be tested later, when the plain reference
  // child may no longer be used.
  engine::Ref<engine::GameObject> ref(&child);
  scene.tick(0.02, 0.02);
  log.clear();
  // Marks the parent and its child as dying at once, but both stay in memory until the next tick
  // ends.
  scene.destroy(parent);
  EXPECT_TRUE(child.destroying());
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(scene.find("c"), nullptr) << "a dying object is not found";
  scene.tick(0.02, 0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.destroy"})) << "no update while dying";
  EXPECT_FALSE(ref);
  EXPECT_TRUE(scene.objects().empty());
}

TEST_F(SceneTest, TimedDestroyHappensWhenItsTimeComes) {
  engine::GameObject& object = scene.create("fx");
  engine::Ref<engine::GameObject> ref(&object);
  scene.tick(0.1, 0.1);
  // Called at time 0, as the first frame does not advance the clock. The next frames are at 0.1
  // and 0.2, still short of 0.25, and the one at 0.3 removes the object.
  scene.destroy(object, 0.25f);
  scene.tick(0.1, 0.1);
  scene.tick(0.1, 0.1);
  EXPECT_TRUE(ref);
  scene.tick(0.1, 0.1);
  EXPECT_FALSE(ref);
}

TEST_F(SceneTest, ComponentsFoundByTypeAndObjectsByNameTagAndPath) {
  engine::GameObject& root = scene.create("Canvas");
  engine::GameObject& panel = scene.create("Panel", &root.transform());
  engine::GameObject& button = scene.create("Button", &panel.transform());
  button.set_tag("Respawn");
  Journal& journal = button.add_component<Journal>(log);
  EXPECT_EQ(scene.find("Button"), &button);
  EXPECT_EQ(scene.find("Canvas/Panel/Button"), &button);
  EXPECT_EQ(scene.find("Panel/Button"), nullptr) << "a path starts at a root";
  EXPECT_EQ(scene.find_with_tag("Respawn"), std::vector<engine::GameObject*>{&button});
  EXPECT_EQ(scene.find_object_of_type<Journal>(), &journal);
  EXPECT_EQ(root.get_component_in_children<Journal>(), &journal);
  EXPECT_EQ(button.get_component_in_parent<Journal>(), &journal);
  // Turning off the panel hides the button below it from searches by name and type; passing true
  // to the component search includes inactive objects.
  panel.set_active(false);
  EXPECT_EQ(scene.find("Button"), nullptr);
  EXPECT_EQ(scene.find_object_of_type<Journal>(), nullptr);
  EXPECT_EQ(root.get_component_in_children<Journal>(true), &journal);
}

TEST_F(SceneTest, TemplatesBuildFreshTrees) {
  // The builder makes its tree at the root and returns the top object; attaching it to a parent is
  // left to instantiate.
  scene.templates().add("Ball", [](engine::Scene& s) -> engine::GameObject& {
    engine::GameObject& ball = s.create("Ball");
    s.create("Label", &ball.transform());
    return ball;
  });
  engine::GameObject& holder = scene.create("Holder");
  engine::GameObject* a = scene.instantiate("Ball", &holder.transform());
  engine::GameObject* b = scene.instantiate("Ball");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The builder runs for each call, so the two balls share no objects.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().parent(), &holder.transform());
  EXPECT_NE(b->transform().find("Label"), nullptr);
  EXPECT_EQ(scene.instantiate("Nope"), nullptr);
}

TEST_F(SceneTest, KeptObjectsSurviveASceneChange) {
  engine::GameObject& kept = scene.create("Dispatcher");
  scene.create("Child", &kept.transform());
  scene.create("Level");
  // Only the top object is registered; its child survives with it.
  scene.keep_across_scene_changes(kept);
  scene.change_scene();
  // Checked after a full frame, since destroyed objects leave at the end of one.
  scene.tick(0.02, 0.02);
  EXPECT_NE(scene.find("Dispatcher"), nullptr);
  EXPECT_NE(scene.find("Dispatcher/Child"), nullptr);
  EXPECT_EQ(scene.find("Level"), nullptr);
}

TEST_F(SceneTest, FocusReachesActiveComponents) {
  scene.create("a").add_component<Journal>(log);
  scene.tick(0.02, 0.02);
  log.clear();
  scene.send_application_focus(false);
  scene.send_application_focus(true);
  EXPECT_EQ(log, (std::vector<std::string>{"j.blur", "j.focus"}));
}

struct Thrower : engine::Component {
  void update() override { throw std::runtime_error("update failed"); }
};

TEST_F(SceneTest, ThrowingHookDoesNotStopTheFrame) {
  // Created before the good object, so the exception comes up while another update is still due.
  scene.create("bad").add_component<Thrower>();
  scene.create("good").add_component<Journal>(log);
  scene.tick(0.02, 0.02);
  EXPECT_EQ(log.back(), "j.update");
}

// Creates an object and destroys its own from within update, changing the scene's objects while
// the scene is going through them.
struct SpawnsOnUpdate : engine::Component {
  int spawned = 0;
  void update() override {
    // Limits the spawning to the first update, so a repeated call would not add a second object.
    if (spawned++ == 0) {
      engine::GameObject& child = scene().create("spawned");
      // Destruction waits for the end of the frame, so this component is still alive for the rest
      // of the function.
      scene().destroy(game_object());
      static_cast<void>(child);
    }
  }
};

TEST_F(SceneTest, CreatingAndDestroyingDuringUpdateIsSafe) {
  scene.create("spawner").add_component<SpawnsOnUpdate>();
  scene.tick(0.02, 0.02);
  scene.tick(0.02, 0.02);
  // The spawner has gone and exactly one child remains.
  EXPECT_EQ(scene.objects().size(), 1u);
  EXPECT_NE(scene.find("spawned"), nullptr);
}

}  // namespace
