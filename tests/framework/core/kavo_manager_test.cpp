/*
 * Checks that Init called through an IManager reference reaches the override in the same object
 * that Instance() returns, and that a manager without an override still accepts the call.
 */
#include "framework/core/kavo_manager.h"

#include <gtest/gtest.h>

namespace {

class Network : public kavo::Manager<Network> {
 public:
  bool initialised = false;
  void Init() override { initialised = true; }
};

class Quiet : public kavo::Manager<Quiet> {};

TEST(KavoManagerTest, InitIsOverridableThroughTheInterface) {
  kavo::IManager& network = Network::Instance();
  network.Init();
  EXPECT_TRUE(Network::Instance().initialised);
  kavo::IManager& quiet = Quiet::Instance();
  quiet.Init();  // the default does nothing
}

}  // namespace
