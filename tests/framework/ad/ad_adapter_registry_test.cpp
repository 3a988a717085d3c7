/*
 * Checks the path from an ad record to a working adapter: the record's adID becomes a type name,
 * the registry finds a factory under that name, and the adapter it makes is initialised with the
 * record. A name without a factory gives null and an error line in the log.
 */
#include "framework/ad/ad_adapter_registry.h"

#include <gtest/gtest.h>

#include "framework/ad/debug_ad_adapter.h"
#include "support/log_capture.h"

namespace {

using namespace KavoGames::ad;

TEST(AdAdapterRegistry, NamesAreFoundIgnoringCaseAndEmptyNamesNameNothing) {
  struct Case {
    const char* adID;
    bool created;
  };
  for (const Case c : {Case{"debug", true}, Case{"Debug", true}, Case{"dEBUG", true}, Case{"", false},
                       Case{"nosuch", false}}) {
    // A capture for each case keeps one ID's error line from counting for the next.
    test_support::LogCapture log;
    AdConfig record;
    record.adID = c.adID;
    const std::unique_ptr<IAdAdapter> adapter = CreateAdAdapter(record);
    EXPECT_EQ(dynamic_cast<DebugAdAdapter*>(adapter.get()) != nullptr, c.created) << "adID " << c.adID;
    EXPECT_TRUE(log.has(engine::LogType::Message, std::string("Initialize Ad:") + c.adID))
        << "adID " << c.adID;
    EXPECT_EQ(log.has_error(std::string("AdAdapter is Null![adID=") + c.adID + "]"), !c.created)
        << "adID " << c.adID;
    if (adapter) {
      EXPECT_EQ(adapter->getConfig()->adID, c.adID) << "init must hand the record over";
    }
  }
}

TEST(AdAdapterRegistry, TypeNameUpperCasesOnlyTheFirstLetter) {
  EXPECT_EQ(AdAdapterTypeName("debug"), "DebugAdAdapter");
  EXPECT_EQ(AdAdapterTypeName("dEBUG"), "DEBUGAdAdapter");
  // An empty adID leaves the bare suffix, which has no factory, so the empty case above ends in
  // null.
  EXPECT_EQ(AdAdapterTypeName(""), "AdAdapter");
}

TEST(AdAdapterRegistry, AnEmptyTypeNameIsRefused) {
  test_support::LogCapture log;
  RegisterAdAdapter("", [] { return std::make_unique<DebugAdAdapter>(); });
  EXPECT_TRUE(log.has_error("RegisterAdAdapter"));
  AdConfig record;
  EXPECT_EQ(CreateAdAdapter(record), nullptr);
}

}  // namespace
