/*
 * Checks the two filters of SecretFilter: whole typed values that must be hidden or left alone,
 * and free text in which only the secrets are replaced. The secrets are chosen to overlap each
 * other and the replacement text.
 */
#include "host/cef_browser/secret_filter.h"

#include <gtest/gtest.h>

namespace cef_browser {
namespace {

Json::Value Text(const std::string& text) {
  Json::Value value(Json::objectValue);
  value["type"] = "string";
  value["value"] = text;
  return value;
}

TEST(SecretFilterTest, TextValuesHoldingASecretAreHidden) {
  SecretFilter filter;
  filter.Add("s3cret-auth");
  filter.Add("tok");
  // Were this stored, the "no secret" and empty text cases would come out hidden.
  filter.Add("");
  struct {
    const char* name;
    Json::Value value;
    bool hidden;
  } cases[] = {
      {"the secret itself", Text("s3cret-auth"), true},
      {"a secret inside other text", Text("x=tok;"), true},
      {"no secret", Text("harmless"), false},
      {"empty text: the empty string is no secret", Text(""), false},
      {"a number", Json::Value(Json::objectValue), false},
  };
  // The number is completed here because the table's initializer can only create an empty object;
  // that is why the table is not const.
  cases[4].value["type"] = "int";
  cases[4].value["value"] = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value filtered = filter.FilterValue(c.value);
    if (!c.hidden) {
      EXPECT_EQ(filtered, c.value);
      continue;
    }
    EXPECT_EQ(filtered["type"], "string");
    EXPECT_TRUE(filtered["hidden"].asBool());
    EXPECT_EQ(filtered["length"].asUInt64(), c.value["value"].asString().size());
    // The original text must be gone, not just flagged as hidden.
    EXPECT_FALSE(filtered.isMember("value"));
  }
}

// Taking the shorter match in "abcdef" would leave "(hidden)def". In "hidden" only "hid" is a
// secret, so "den" stays, and the "hid" inside the inserted "(hidden)" is not replaced again.
TEST(SecretFilterTest, TextLosesEverySecretItHolds) {
  SecretFilter filter;
  filter.Add("abc");
  filter.Add("abcdef");  // Holds the other one.
  filter.Add("hid");     // Found in the replacement text itself.
  struct {
    const char* text;
    const char* filtered;
  } cases[] = {
      {"Uncaught Error: abc", "Uncaught Error: (hidden)"},
      {"abcdef", "(hidden)"},
      {"abcabc", "(hidden)(hidden)"},
      {"hidden", "(hidden)den"},
      {"nothing", "nothing"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(filter.FilterText(c.text), c.filtered);
  }
}

// Adding a second secret must not drop the first.
TEST(SecretFilterTest, SecretsAreKeptAfterTheDataFileChanges) {
  SecretFilter filter;
  filter.Add("first");
  filter.Add("second");
  EXPECT_EQ(filter.FilterText("first second"), "(hidden) (hidden)");
}

}  // namespace
}  // namespace cef_browser
