/*
 * Checks that a type's name loses its namespaces while its template arguments keep theirs, first
 * on given strings and then on real types.
 */
#include "framework/core/type_name.h"

#include <gtest/gtest.h>

#include "framework/core/kavo_main_thread_dispatcher.h"
#include "framework/core/phonewheel_main_thread_dispatcher.h"

namespace {

struct Widget {};

TEST(TypeNameTest, StripsNamespacesOutsideBrackets) {
  // Only a :: outside brackets separates. In a::b::Box<c::Item> the last such one stands before
  // Box, so c:: stays; the parentheses of (anonymous namespace) and run() go with the prefix.
  const std::pair<const char*, const char*> cases[] = {
      {"Plain", "Plain"},
      {"kavo::MainThreadDispatcher", "MainThreadDispatcher"},
      {"(anonymous namespace)::Widget", "Widget"},
      {"a::b::Box<c::Item>", "Box<c::Item>"},
      {"run()::Local", "Local"},
      {"a::Pair<b::X, c::Y<d::Z>>", "Pair<b::X, c::Y<d::Z>>"},
  };
  for (const auto& [qualified, expected] : cases)
    EXPECT_EQ(framework::strip_namespaces(qualified), expected) << "for " << qualified;
}

TEST(TypeNameTest, NamesRealTypesWithoutTheirNamespace) {
  EXPECT_EQ(framework::type_name<kavo::MainThreadDispatcher>(), "MainThreadDispatcher");
  EXPECT_EQ(framework::type_name<PhoneWheel::Thread::PhoneWheelMainThreadDispatcher>(),
            "PhoneWheelMainThreadDispatcher");
  EXPECT_EQ(framework::type_name<Widget>(), "Widget");
}

}  // namespace
