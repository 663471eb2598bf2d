#include "base/utf8.h"
#include <gtest/gtest.h>
TEST(Utf8Test, Placeholder) { EXPECT_EQ(u"a", vorel::DecodeUtf8("a")); }
