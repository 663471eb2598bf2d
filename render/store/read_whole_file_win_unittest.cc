// ReadWholeFile shares the file with every other reader and writer, whether
// they opened it before the read or open it while it lasts.

#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "render/store/read_whole_file.h"
#include "render/store/read_whole_file_win.h"
#include "render/testing/test_files.h"

namespace qel_cef {

namespace {

// A handle of the file at |path| with |access|, allowing others everything.
HANDLE OpenShared(const std::filesystem::path& path, DWORD access) {
  // Because this handle denies nothing to others, a refused open points to what the other side
  // shares.
  return CreateFileW(path.c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct Opener {
  const char* name;
  DWORD access;
};

// Delete access is left out, since OpenForSharedReading does not share it.
constexpr Opener kOpeners[] = {
    {"reader", GENERIC_READ},
    {"writer", GENERIC_WRITE},
    {"reader and writer", GENERIC_READ | GENERIC_WRITE},
};

class ReadWholeFileSharingTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() / "_db_cef_data.dat";
    WriteTestFile(path_, "{\"auth\":\"a\"}");
  }

  vorel::ScopedTempDir dir_;
  std::filesystem::path path_;
};

TEST_F(ReadWholeFileSharingTest, ReadsWhileOthersHoldTheFileOpen) {
  for (const Opener& opener : kOpeners) {
    SCOPED_TRACE(opener.name);
    HANDLE other = OpenShared(path_, opener.access);
    // Checked before the read: without the second handle the read would succeed without having
    // shared anything.
    ASSERT_NE(INVALID_HANDLE_VALUE, other) << GetLastError();
    std::string contents;
    EXPECT_TRUE(ReadWholeFile(WidePath(path_), &contents));
    EXPECT_EQ("{\"auth\":\"a\"}", contents);
    CloseHandle(other);
  }
}

TEST_F(ReadWholeFileSharingTest, OthersMayOpenTheFileWhileItIsRead) {
  // The opposite order to the test above. The file is opened directly because ReadWholeFile closes
  // it before returning, which leaves no moment for another open.
  FILE* file = OpenForSharedReading(WidePath(path_));
  ASSERT_TRUE(file);
  for (const Opener& opener : kOpeners) {
    SCOPED_TRACE(opener.name);
    HANDLE other = OpenShared(path_, opener.access);
    // An expectation, not an assertion, so the remaining openers are still tried and the file is
    // closed at the end.
    EXPECT_NE(INVALID_HANDLE_VALUE, other) << GetLastError();
    if (other != INVALID_HANDLE_VALUE)
      CloseHandle(other);
  }
  fclose(file);
}

TEST_F(ReadWholeFileSharingTest, GivesUpOnAFileHeldWithoutSharing) {
  // Share mode 0 turns every open by the reader into a sharing violation. It tries again 1000
  // times with a sleep of 1 ms each, so this test takes about a second or more.
  HANDLE holder = CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, holder) << GetLastError();
  std::string contents = "unchanged";
  EXPECT_FALSE(ReadWholeFile(WidePath(path_), &contents));
  EXPECT_EQ("unchanged", contents);
  // Closed only after the read, since releasing the file earlier would let one of the retries
  // succeed.
  CloseHandle(holder);
}

}  // namespace

}  // namespace qel_cef
