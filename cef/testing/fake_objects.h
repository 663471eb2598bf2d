#ifndef CEF_TESTING_FAKE_OBJECTS_H_
#define CEF_TESTING_FAKE_OBJECTS_H_

#include <map>
#include <string>
#include <vector>

#include "cef/binding/capi/app.h"
#include "cef/binding/capi/browser.h"
#include "cef/binding/capi/v8.h"
#include "cef/binding/capi/values.h"
#include "cef/testing/fake_struct.h"

// libcef's objects as counting fakes whose slots work: each answers as the
// library does (a structure it returns carries a reference for the caller;
// a string is a new userfree string), so that a program, a library of ours
// or a fuzzer can play libcef from the C side. Each starts with the one
// reference of whoever made it, and its slots reach only the fakes it was
// given.
namespace cef_binding {

// A userfree string as the library hands one out.
cef_string_userfree_t NewUserfreeString(const std::u16string& text);

// The units of a string the library was given; null is empty.
std::u16string Units(const cef_string_t* text);

// One entry of a list value.
struct ListEntry {
  cef_value_type_t type = VTYPE_NULL;
  int int_value = 0;  // also a bool's
  double double_value = 0;
  std::u16string string_value;

  bool operator==(const ListEntry& other) const;
};

// A list value: entries up to its size are null until set; an index past
// the size grows it, as libcef's lists do.
class FakeList : public FakeStruct<cef_list_value_t> {
 public:
  FakeList();
  static FakeList* Of(cef_list_value_t* structure);

  // Binary, dictionary, list and invalid entries are known by type only.
  std::vector<ListEntry> entries;
};

// A process message with its own argument list.
class FakeMessage : public FakeStruct<cef_process_message_t> {
 public:
  explicit FakeMessage(std::u16string name);
  static FakeMessage* Of(cef_process_message_t* structure);

  std::u16string name;
  FakeList arguments;
};

// A V8 value of one type.
class FakeValue : public FakeStruct<cef_v8value_t> {
 public:
  enum class Type {
    kUndefined,
    kNull,
    kBool,
    kInt,
    kDouble,
    kString,
    kObject,
    kArray,
    kFunction
  };
  explicit FakeValue(Type type);
  static FakeValue* Of(cef_v8value_t* structure);

  Type type;
  int int_value = 0;  // also a bool's
  double double_value = 0;
  std::u16string string_value;
};

// The browser process's side of a browser: what it was asked, one line a
// call ("close 1", "focus 0", "invalidate 0").
class FakeBrowserHost : public FakeStruct<cef_browser_host_t> {
 public:
  FakeBrowserHost();
  static FakeBrowserHost* Of(cef_browser_host_t* structure);

  std::vector<std::string> calls;
};

class FakeFrame;

// A message as a browser was asked to send it.
struct SentMessage {
  cef_process_id_t target;
  std::u16string name;
  std::vector<ListEntry> arguments;
};

// A browser; every message sent is copied into |sent|, and its reference
// dropped.
class FakeBrowser : public FakeStruct<cef_browser_t> {
 public:
  explicit FakeBrowser(int identifier);
  static FakeBrowser* Of(cef_browser_t* structure);

  int identifier;
  FakeFrame* main_frame = nullptr;
  FakeBrowserHost* host = nullptr;
  std::vector<SentMessage> sent;
};

class FakeContext;

// A frame of |browser| showing |url|; scripts run in it and URLs loaded
// are written down.
class FakeFrame : public FakeStruct<cef_frame_t> {
 public:
  FakeFrame(FakeBrowser* browser, std::u16string url);
  static FakeFrame* Of(cef_frame_t* structure);

  FakeBrowser* browser;
  std::u16string url;
  FakeContext* context = nullptr;
  std::vector<std::u16string> scripts;
  std::vector<std::u16string> loaded;
};

// A script context; |browser| and |frame| may be null (a context that has
// gone).
class FakeContext : public FakeStruct<cef_v8context_t> {
 public:
  FakeContext(FakeBrowser* browser, FakeFrame* frame);
  static FakeContext* Of(cef_v8context_t* structure);

  FakeBrowser* browser;
  FakeFrame* frame;
  bool valid = true;
};

class FakeNode : public FakeStruct<cef_domnode_t> {
 public:
  explicit FakeNode(bool editable);
  static FakeNode* Of(cef_domnode_t* structure);

  bool editable;
};

// A command line with switches and their values.
class FakeCommandLine : public FakeStruct<cef_command_line_t> {
 public:
  FakeCommandLine();
  static FakeCommandLine* Of(cef_command_line_t* structure);

  std::map<std::u16string, std::u16string> switches;
};

// Adds the reference a callee or a caller takes over and returns the
// structure.
template <class Struct>
Struct* Pass(FakeStruct<Struct>& fake) {
  fake->base.add_ref(&fake->base);
  return fake.get();
}

}  // namespace cef_binding

#endif  // CEF_TESTING_FAKE_OBJECTS_H_
