/*
 * Exercises lists through the public CefListValue interface, then the copy helper and the argument
 * list of a process message. The tests pin down what callers can rely on at the edges: growth, bad
 * indexes, reads of the wrong type, and which lists share their entries.
 */
#include "standin/runtime/list_value.h"

#include "gtest/gtest.h"
#include "include/cef_process_message.h"
#include "include/cef_values.h"

namespace {

// Index 3 is just past the end and -1 before the start; both read as invalid, and the refused
// write at -1 must leave the size at 3.
TEST(ListValueTest, SettersGrowTheListWithNulls) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  EXPECT_EQ(list->GetSize(), 0u);
  EXPECT_TRUE(list->SetString(2, "x"));
  EXPECT_EQ(list->GetSize(), 3u);
  EXPECT_EQ(list->GetType(0), VTYPE_NULL);
  EXPECT_EQ(list->GetType(1), VTYPE_NULL);
  EXPECT_EQ(list->GetType(2), VTYPE_STRING);
  EXPECT_EQ(list->GetType(3), VTYPE_INVALID);
  EXPECT_EQ(list->GetType(-1), VTYPE_INVALID);
  EXPECT_FALSE(list->SetBool(-1, true));
  EXPECT_EQ(list->GetSize(), 3u);

  // Shrinking to 1 and growing back to 2 must give a null at index 1, not the entry that was
  // there.
  EXPECT_TRUE(list->SetSize(1));
  EXPECT_EQ(list->GetType(1), VTYPE_INVALID);
  EXPECT_TRUE(list->SetSize(2));
  EXPECT_EQ(list->GetType(1), VTYPE_NULL);
}

TEST(ListValueTest, GettersAnswerOnlyTheirOwnType) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetBool(0, true);
  list->SetInt(1, -7);
  list->SetDouble(2, 2.5);
  list->SetString(3, u"\u4E2D");
  list->SetNull(4);

  EXPECT_TRUE(list->GetBool(0));
  EXPECT_EQ(list->GetInt(1), -7);
  EXPECT_EQ(list->GetDouble(2), 2.5);
  EXPECT_EQ(list->GetString(3).ToString16(), u"\u4E2D");
  EXPECT_EQ(list->GetType(4), VTYPE_NULL);

  EXPECT_FALSE(list->GetBool(1));
  EXPECT_EQ(list->GetInt(0), 0);
  // 2.5 is not truncated to 2: a double read as an int gives the default.
  EXPECT_EQ(list->GetInt(2), 0);
  EXPECT_EQ(list->GetDouble(1), -7.0);  // An int reads as a double.
  EXPECT_TRUE(list->GetString(0).empty());
  EXPECT_TRUE(list->GetString(9).empty());

  list->SetInt(0, 3);  // Replacing changes the type.
  EXPECT_EQ(list->GetType(0), VTYPE_INT);
}

TEST(ListValueTest, CopyIsIndependent) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetBool(0, false);
  list->SetInt(1, 1);
  list->SetDouble(2, -0.5);
  list->SetString(3, "s");
  list->SetNull(4);
  CefRefPtr<CefListValue> copy = standin::CopyList(list);
  // Changing the source after the copy shows that the copy has entries of its own; index 0 must
  // still be a bool there.
  list->SetString(0, "changed");
  ASSERT_EQ(copy->GetSize(), 5u);
  EXPECT_EQ(copy->GetType(0), VTYPE_BOOL);
  EXPECT_FALSE(copy->GetBool(0));
  EXPECT_EQ(copy->GetInt(1), 1);
  EXPECT_EQ(copy->GetDouble(2), -0.5);
  EXPECT_EQ(copy->GetString(3).ToString(), "s");
  EXPECT_EQ(copy->GetType(4), VTYPE_NULL);
  EXPECT_EQ(standin::CopyList(nullptr)->GetSize(), 0u);
}

TEST(ProcessMessageTest, KeepsItsNameAndItsOwnList) {
  CefRefPtr<CefProcessMessage> message =
      CefProcessMessage::Create("FocusedNodeChanged");
  EXPECT_TRUE(message->IsValid());
  EXPECT_EQ(message->GetName().ToString(), "FocusedNodeChanged");
  // The value is set through one GetArgumentList call and read through others, so this passes only
  // if they all return the same list.
  message->GetArgumentList()->SetBool(0, true);
  EXPECT_EQ(message->GetArgumentList()->GetSize(), 1u);
  EXPECT_TRUE(message->GetArgumentList()->GetBool(0));
}

}  // namespace
