/*
 * Tests the list conversion in both directions. Entries of the carried types go from JSON text
 * into a real CEF list and back, and must come out equal. A stub list supplies the types that are
 * reported without content, and its refusing setters also serve to test the error that names an
 * entry.
 */
#include "standin/channel/list_json.h"

#include <string>

#include <gtest/gtest.h>

#include "standin/channel/json_line.h"

namespace standin {
namespace {

// A list of one entry of each type the channel reports but does not carry.
class ReportedOnlyList : public CefListValue {
 public:
  bool IsValid() override { return true; }
  size_t GetSize() override { return 4; }
  bool SetSize(size_t) override { return false; }
  CefValueType GetType(int index) override {
    const CefValueType kTypes[] = {VTYPE_BINARY, VTYPE_DICTIONARY, VTYPE_LIST,
                                   VTYPE_INVALID};
    // Valid for indexes 0 to 3, which GetSize's 4 holds ListToJson to.
    return kTypes[index];
  }
  bool GetBool(int) override { return false; }
  int GetInt(int) override { return 0; }
  double GetDouble(int) override { return 0; }
  CefString GetString(int) override { return CefString(); }
  bool SetNull(int) override { return false; }
  bool SetBool(int, bool) override { return false; }
  bool SetInt(int, int) override { return false; }
  bool SetDouble(int, double) override { return false; }
  bool SetString(int, const CefString&) override { return false; }

 private:
  IMPLEMENT_REFCOUNTING(ReportedOnlyList);
};

Json::Value Parse(const std::string& text) {
  Json::Value value;
  std::string error;
  std::string line = "{\"v\":" + text + "}";
  EXPECT_TRUE(ParseJsonLine(line, value, error)) << error;
  return value["v"];
}

TEST(ListJsonTest, EveryValueTypeHasOneMapping) {
  // Carried both ways.
  const char* kCarried[] = {
      R"({"type":"null"})",
      R"({"type":"bool","value":true})",
      R"({"type":"int","value":-3})",
      R"({"type":"double","value":1.5})",
      R"({"type":"string","value":"caf\u00e9"})",
  };
  Json::Value entries(Json::arrayValue);
  for (const char* entry : kCarried)
    entries.append(Parse(entry));
  CefRefPtr<CefListValue> list = CefListValue::Create();
  std::string error;
  ASSERT_TRUE(SetListEntriesFromJson(*list, entries, error)) << error;
  const Json::Value written = ListToJson(list);
  ASSERT_EQ(5u, written.size());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Parse(kCarried[i]), written[i]) << kCarried[i];

  // Reported by type alone.
  const Json::Value reported = ListToJson(new ReportedOnlyList());
  // The stub's order of types has to match kReported below, as the two are compared by index.
  ASSERT_EQ(4u, reported.size());
  const char* kReported[] = {"binary", "dictionary", "list", "invalid"};
  for (Json::ArrayIndex i = 0; i < 4; ++i) {
    EXPECT_EQ(kReported[i], reported[i]["type"].asString());
    EXPECT_FALSE(reported[i].isMember("value"));
  }
  EXPECT_EQ(Json::Value(Json::arrayValue), ListToJson(nullptr));
}

TEST(ListJsonTest, NamesTheEntryTheListRefuses) {
  // Entries are checked when the command is read (command_unittest.cc); a
  // list can still refuse one.
  Json::Value entries(Json::arrayValue);
  entries.append(Parse(R"({"type":"null"})"));
  std::string error;
  ReportedOnlyList refusing;
  // The object is on the stack, so this reference is kept and not released: a count falling to
  // zero would make Release delete it.
  refusing.AddRef();
  // "null" is a valid type, so the false comes from the stub's SetNull and not from an unknown
  // type.
  EXPECT_FALSE(SetListEntriesFromJson(refusing, entries, error));
  EXPECT_EQ("field \"args[0]\" was refused by the list", error);
}

}  // namespace
}  // namespace standin
