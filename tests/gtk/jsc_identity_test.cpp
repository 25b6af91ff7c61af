// Arrays seen from many places, on the real JavaScriptCore: every value that
// refers to one object tells the same identity, so the conversion of the
// page's arguments reads a shared array once.
#include <gtest/gtest.h>

#include <string>

#include "renderer/value_conversion.h"
#include "platform/webprocess/jsc_script.h"

namespace ostrel {
namespace {

class JscIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    jsc = jsc_context_new();
    context = std::make_shared<JscScriptContext>(jsc, std::weak_ptr<Browser>(), 1, 1, contexts);
  }
  void TearDown() override {
    context.reset();
    g_object_unref(jsc);
  }

  ScriptValuePtr Evaluate(const std::string& code) { return AdoptJscValue(jsc_context_evaluate(jsc, code.c_str(), -1)); }

  ScriptContextStack contexts;
  JSCContext* jsc = nullptr;
  std::shared_ptr<JscScriptContext> context;
};

TEST_F(JscIdentityTest, OneObjectHasOneIdentity) {
  ScriptValuePtr pair = Evaluate("var inner = [1]; [inner, inner, [1], 'text', 7]");
  ASSERT_TRUE(pair && pair->IsArray());
  const ScriptValuePtr first = pair->GetValue(0);
  const ScriptValuePtr second = pair->GetValue(1);
  const ScriptValuePtr other = pair->GetValue(2);
  ASSERT_NE(first->Identity(), nullptr);
  EXPECT_EQ(first->Identity(), second->Identity());
  EXPECT_EQ(first->Identity(), Evaluate("inner")->Identity());
  EXPECT_NE(first->Identity(), other->Identity());
  EXPECT_EQ(pair->GetValue(3)->Identity(), nullptr);
  EXPECT_EQ(pair->GetValue(4)->Identity(), nullptr);
}

// Each level holds the one below twice: 2^60 entries are refused, and 2^10
// come out whole.
TEST_F(JscIdentityTest, ExponentialSharedArraysAreRefusedAndSmallOnesKept) {
  ListValue list;
  EXPECT_FALSE(ToListEntry(list, 0, Evaluate("var a = []; for (var i = 0; i < 60; i++) a = [a, a]; a")));
  ASSERT_TRUE(ToListEntry(list, 0, Evaluate("var b = [1]; for (var i = 0; i < 10; i++) b = [b, b]; b")));
  ListValue level = list.GetList(0);
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(level.GetSize(), 2u);
    EXPECT_EQ(level.GetList(0), level.GetList(1));
    level = level.GetList(0);
  }
  EXPECT_EQ(level.GetInt(0), 1);
}

}  // namespace
}  // namespace ostrel
