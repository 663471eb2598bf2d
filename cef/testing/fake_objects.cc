/*
 * Gives test doubles the function tables of CEF's C structures. A constructor points the slots at
 * free functions, which get from the structure they are called with back to the fake through Of()
 * and read or change its plain fields. Tests set fields such as main_frame beforehand and look at
 * recorded messages, scripts and calls afterwards. A structure handed out gains a reference for
 * its receiver, a message passed in is released by the slot that takes it, and a returned string
 * is a fresh allocation the caller frees.
 */
#include "cef/testing/fake_objects.h"

#include "cef/testing/fake_strings.h"

namespace cef_binding {

namespace {

// The structure's fake with a reference for the caller; null for null.
template <class Struct>
Struct* Handed(FakeStruct<Struct>* fake) {
  // Pass needs a real object, so the test for null lets a fake leave a link such as its host unset
  // and have the slot answer null.
  return fake ? Pass(*fake) : nullptr;
}

// FakeList's slots.

int CEF_CALLBACK ListIsValid(cef_list_value_t*) {
  return 1;
}
int CEF_CALLBACK ListSetSize(cef_list_value_t* self, size_t size) {
  // Growing adds default entries and shrinking drops those at the end, so a size of 0 empties the
  // list.
  FakeList::Of(self)->entries.resize(size);
  return 1;
}
size_t CEF_CALLBACK ListGetSize(cef_list_value_t* self) {
  return FakeList::Of(self)->entries.size();
}
// The entry at |index|, null past the end.
const ListEntry* EntryAt(cef_list_value_t* self, int index) {
  // The pointer returned goes into the vector, so it must not be kept across a call that may
  // resize the list.
  std::vector<ListEntry>& entries = FakeList::Of(self)->entries;
  return index >= 0 && static_cast<size_t>(index) < entries.size()
             ? &entries[index]
             : nullptr;
}
cef_value_type_t CEF_CALLBACK ListGetType(cef_list_value_t* self, int index) {
  const ListEntry* entry = EntryAt(self, index);
  return entry ? entry->type : VTYPE_INVALID;
}
int CEF_CALLBACK ListGetBool(cef_list_value_t* self, int index) {
  const ListEntry* entry = EntryAt(self, index);
  // Getters do not convert: an int entry holding 5 reads as false here, the same as an index past
  // the end.
  return entry && entry->type == VTYPE_BOOL && entry->int_value;
}
int CEF_CALLBACK ListGetInt(cef_list_value_t* self, int index) {
  const ListEntry* entry = EntryAt(self, index);
  return entry && entry->type == VTYPE_INT ? entry->int_value : 0;
}
double CEF_CALLBACK ListGetDouble(cef_list_value_t* self, int index) {
  const ListEntry* entry = EntryAt(self, index);
  // An int entry holding 3 reads as 0, unlike ValueGetDouble, which does widen ints.
  return entry && entry->type == VTYPE_DOUBLE ? entry->double_value : 0;
}
cef_string_userfree_t CEF_CALLBACK ListGetString(cef_list_value_t* self,
                                                 int index) {
  const ListEntry* entry = EntryAt(self, index);
  // A string entry gives an allocation even when its text is empty, so null means a missing entry
  // or another type.
  return entry && entry->type == VTYPE_STRING
             ? NewUserfreeString(entry->string_value)
             : nullptr;
}
// The entry at |index|, the list grown to hold it.
ListEntry* SetAt(cef_list_value_t* self, int index) {
  std::vector<ListEntry>& entries = FakeList::Of(self)->entries;
  // Must come before the cast: -1 as a size_t is the largest value, so it would take the growing
  // path, empty the list with resize(0) and then index outside it.
  if (index < 0) {
    return nullptr;
  }
  if (static_cast<size_t>(index) >= entries.size()) {
    // Setting index 3 of an empty list makes four entries, with 0 to 2 left at their defaults.
    entries.resize(index + 1);
  }
  // Clears what an earlier setter stored. Equality compares every field, so a bool written over a
  // string would otherwise still carry the old text and match no plain bool entry.
  entries[index] = ListEntry();
  return &entries[index];
}
int CEF_CALLBACK ListSetNull(cef_list_value_t* self, int index) {
  // The reset done by SetAt is the whole effect; 0 comes back only for a negative index.
  return SetAt(self, index) != nullptr;
}
int CEF_CALLBACK ListSetBool(cef_list_value_t* self, int index, int value) {
  ListEntry* entry = SetAt(self, index);
  if (!entry) {
    return 0;
  }
  entry->type = VTYPE_BOOL;
  // Stored as 0 or 1, so a caller's 2 compares equal to an entry made from true.
  entry->int_value = value != 0;
  return 1;
}
int CEF_CALLBACK ListSetInt(cef_list_value_t* self, int index, int value) {
  ListEntry* entry = SetAt(self, index);
  if (!entry) {
    return 0;
  }
  entry->type = VTYPE_INT;
  entry->int_value = value;
  return 1;
}
int CEF_CALLBACK ListSetDouble(cef_list_value_t* self,
                               int index,
                               double value) {
  ListEntry* entry = SetAt(self, index);
  if (!entry) {
    return 0;
  }
  entry->type = VTYPE_DOUBLE;
  entry->double_value = value;
  return 1;
}
int CEF_CALLBACK ListSetString(cef_list_value_t* self,
                               int index,
                               const cef_string_t* value) {
  ListEntry* entry = SetAt(self, index);
  if (!entry) {
    return 0;
  }
  entry->type = VTYPE_STRING;
  // Takes a copy, so the caller may free its string at once. A null value still makes a string
  // entry, with empty text.
  entry->string_value = Units(value);
  return 1;
}

// FakeMessage's slots.

int CEF_CALLBACK MessageIsValid(cef_process_message_t*) {
  return 1;
}
cef_string_userfree_t CEF_CALLBACK MessageGetName(cef_process_message_t* self) {
  return NewUserfreeString(FakeMessage::Of(self)->name);
}
cef_list_value_t* CEF_CALLBACK
MessageGetArgumentList(cef_process_message_t* self) {
  // Hands out the message's own list rather than a copy: what the caller writes into it is what
  // BrowserSendProcessMessage later records.
  return Pass(FakeMessage::Of(self)->arguments);
}

// FakeValue's slots.

using Type = FakeValue::Type;

bool Is(cef_v8value_t* self, Type type) {
  return FakeValue::Of(self)->type == type;
}
int CEF_CALLBACK ValueIsValid(cef_v8value_t*) {
  return 1;
}
int CEF_CALLBACK ValueIsUndefined(cef_v8value_t* self) {
  return Is(self, Type::kUndefined);
}
int CEF_CALLBACK ValueIsNull(cef_v8value_t* self) {
  return Is(self, Type::kNull);
}
int CEF_CALLBACK ValueIsBool(cef_v8value_t* self) {
  return Is(self, Type::kBool);
}
int CEF_CALLBACK ValueIsInt(cef_v8value_t* self) {
  return Is(self, Type::kInt);
}
int CEF_CALLBACK ValueIsDouble(cef_v8value_t* self) {
  // An int is a double too, as V8 sees numbers.
  return Is(self, Type::kDouble) || Is(self, Type::kInt);
}
int CEF_CALLBACK ValueIsString(cef_v8value_t* self) {
  return Is(self, Type::kString);
}
int CEF_CALLBACK ValueIsObject(cef_v8value_t* self) {
  // Arrays and functions count as objects, as in JavaScript, so code that tells them apart has to
  // ask for the narrower kind first.
  return Is(self, Type::kObject) || Is(self, Type::kArray) ||
         Is(self, Type::kFunction);
}
int CEF_CALLBACK ValueIsArray(cef_v8value_t* self) {
  return Is(self, Type::kArray);
}
int CEF_CALLBACK ValueIsFunction(cef_v8value_t* self) {
  return Is(self, Type::kFunction);
}
int CEF_CALLBACK ValueGetBool(cef_v8value_t* self) {
  return Is(self, Type::kBool) && FakeValue::Of(self)->int_value;
}
int32_t CEF_CALLBACK ValueGetInt(cef_v8value_t* self) {
  // A double is not truncated: 2.5 reads as 0.
  return Is(self, Type::kInt) ? FakeValue::Of(self)->int_value : 0;
}
double CEF_CALLBACK ValueGetDouble(cef_v8value_t* self) {
  const FakeValue* value = FakeValue::Of(self);
  // Agrees with ValueIsDouble, which accepts ints: an int 7 reads as 7.0, while a bool or a string
  // reads as 0.
  return value->type == Type::kInt      ? value->int_value
         : value->type == Type::kDouble ? value->double_value
                                        : 0;
}
cef_string_userfree_t CEF_CALLBACK ValueGetString(cef_v8value_t* self) {
  return Is(self, Type::kString)
             ? NewUserfreeString(FakeValue::Of(self)->string_value)
             : nullptr;
}

// FakeBrowser's slots.

cef_browser_host_t* CEF_CALLBACK BrowserGetHost(cef_browser_t* self) {
  return Handed(FakeBrowser::Of(self)->host);
}
int CEF_CALLBACK BrowserGetIdentifier(cef_browser_t* self) {
  return FakeBrowser::Of(self)->identifier;
}
int CEF_CALLBACK BrowserIsPopup(cef_browser_t*) {
  return 0;
}
cef_frame_t* CEF_CALLBACK BrowserGetMainFrame(cef_browser_t* self) {
  return Handed(FakeBrowser::Of(self)->main_frame);
}
int CEF_CALLBACK BrowserSendProcessMessage(cef_browser_t* self,
                                           cef_process_id_t target,
                                           cef_process_message_t* message) {
  if (!message) {
    return 0;
  }
  FakeMessage* sent = FakeMessage::Of(message);
  // Name and entries are copied while the caller's reference is still held, so later writes to the
  // message leave the record as it was sent. Reading the entries directly also leaves the argument
  // list's reference count alone.
  FakeBrowser::Of(self)->sent.push_back(
      {target, sent->name, sent->arguments.entries});
  // The callee's reference.
  message->base.release(&message->base);
  return 1;
}

// FakeBrowserHost's slots.

void CEF_CALLBACK HostCloseBrowser(cef_browser_host_t* self, int force_close) {
  // Calls of different kinds go into one list as text, such as "close 1", so a test can check
  // their order as well as their arguments.
  FakeBrowserHost::Of(self)->calls.push_back("close " +
                                             std::to_string(force_close));
}
void CEF_CALLBACK HostSendFocusEvent(cef_browser_host_t* self, int set_focus) {
  FakeBrowserHost::Of(self)->calls.push_back("focus " +
                                             std::to_string(set_focus));
}
void CEF_CALLBACK HostInvalidate(cef_browser_host_t* self,
                                 cef_paint_element_type_t type) {
  FakeBrowserHost::Of(self)->calls.push_back("invalidate " +
                                             std::to_string(type));
}

// FakeFrame's slots.

void CEF_CALLBACK FrameExecuteJavaScript(cef_frame_t* self,
                                         const cef_string_t* code,
                                         const cef_string_t*,
                                         int) {
  // Nothing is run: the code is kept as text, and the script's URL and start line are ignored.
  FakeFrame::Of(self)->scripts.push_back(Units(code));
}
void CEF_CALLBACK FrameLoadUrl(cef_frame_t* self, const cef_string_t* url) {
  // Only recorded: the frame's url stays as it was, so FrameGetUrl does not follow a load.
  FakeFrame::Of(self)->loaded.push_back(Units(url));
}

int CEF_CALLBACK FrameIsMain(cef_frame_t* self) {
  const FakeFrame* frame = FakeFrame::Of(self);
  // Decided by identity with the browser's main_frame. Creating a frame does not set that, so a
  // frame is not the main one until the test links it, and never is without a browser.
  return frame->browser && frame->browser->main_frame == frame;
}
cef_string_userfree_t CEF_CALLBACK FrameGetUrl(cef_frame_t* self) {
  return NewUserfreeString(FakeFrame::Of(self)->url);
}
int64_t CEF_CALLBACK FrameGetIdentifier(cef_frame_t* self) {
  // The structure's address differs between frames alive at the same time, but it changes from run
  // to run and may be reused, so tests should not expect a fixed number.
  return reinterpret_cast<intptr_t>(self);
}
cef_browser_t* CEF_CALLBACK FrameGetBrowser(cef_frame_t* self) {
  return Handed(FakeFrame::Of(self)->browser);
}
cef_v8context_t* CEF_CALLBACK FrameGetV8Context(cef_frame_t* self) {
  return Handed(FakeFrame::Of(self)->context);
}

// FakeContext's slots.

int CEF_CALLBACK ContextIsValid(cef_v8context_t* self) {
  // The flag affects this answer alone; the browser and frame are still handed out when it is
  // false.
  return FakeContext::Of(self)->valid;
}
cef_browser_t* CEF_CALLBACK ContextGetBrowser(cef_v8context_t* self) {
  return Handed(FakeContext::Of(self)->browser);
}
cef_frame_t* CEF_CALLBACK ContextGetFrame(cef_v8context_t* self) {
  return Handed(FakeContext::Of(self)->frame);
}

int CEF_CALLBACK NodeIsEditable(cef_domnode_t* self) {
  return FakeNode::Of(self)->editable;
}

// FakeCommandLine's slots.

int CEF_CALLBACK CommandLineHasSwitch(cef_command_line_t* self,
                                      const cef_string_t* name) {
  // The name is looked up as given, with no leading dashes stripped, so preset switches must be
  // spelled as the code under test asks for them.
  return FakeCommandLine::Of(self)->switches.count(Units(name)) != 0;
}
cef_string_userfree_t CEF_CALLBACK
CommandLineGetSwitchValue(cef_command_line_t* self, const cef_string_t* name) {
  const auto& switches = FakeCommandLine::Of(self)->switches;
  const auto found = switches.find(Units(name));
  // Null means the switch is absent; one present without a value gives an allocated empty string.
  return found == switches.end() ? nullptr : NewUserfreeString(found->second);
}
void CEF_CALLBACK CommandLineAppendSwitch(cef_command_line_t* self,
                                          const cef_string_t* name) {
  // Indexing inserts an empty value only if the name is new, so a switch that already has a value
  // keeps it.
  FakeCommandLine::Of(self)->switches[Units(name)];
}
void CEF_CALLBACK CommandLineAppendSwitchWithValue(cef_command_line_t* self,
                                                   const cef_string_t* name,
                                                   const cef_string_t* value) {
  // The last value given for a name wins.
  FakeCommandLine::Of(self)->switches[Units(name)] = Units(value);
}

}  // namespace

cef_string_userfree_t NewUserfreeString(const std::u16string& text) {
  cef_string_userfree_t string = cef_string_userfree_utf16_alloc();
  // The final 1 asks for a copy, so the result owns its buffer and does not depend on the fake's
  // field staying unchanged.
  cef_string_utf16_set(text.data(), text.size(), string, 1);
  return string;
}

std::u16string Units(const cef_string_t* text) {
  // An empty CEF string may have a null str, from which a std::u16string must not be built. Using
  // the length keeps embedded zero units.
  return text && text->str ? std::u16string(text->str, text->length)
                           : std::u16string();
}

bool ListEntry::operator==(const ListEntry& other) const {
  // Fields the type does not use count too, and doubles must match exactly.
  return type == other.type && int_value == other.int_value &&
         double_value == other.double_value &&
         string_value == other.string_value;
}

FakeList::FakeList() {
  cef_list_value_t* s = get();
  s->is_valid = &ListIsValid;
  s->set_size = &ListSetSize;
  s->get_size = &ListGetSize;
  s->get_type = &ListGetType;
  s->get_bool = &ListGetBool;
  s->get_int = &ListGetInt;
  s->get_double = &ListGetDouble;
  s->get_string = &ListGetString;
  s->set_null = &ListSetNull;
  s->set_bool = &ListSetBool;
  s->set_int = &ListSetInt;
  s->set_double = &ListSetDouble;
  s->set_string = &ListSetString;
}

// static
FakeList* FakeList::Of(cef_list_value_t* structure) {
  // The cast is unchecked: the structure must belong to a FakeList, and the same rule holds for
  // the other Of() functions and their own fakes.
  return static_cast<FakeList*>(From(structure));
}

// In the constructor's body, name would mean the parameter, already moved from, and not the
// member.
FakeMessage::FakeMessage(std::u16string name) : name(std::move(name)) {
  cef_process_message_t* s = get();
  s->is_valid = &MessageIsValid;
  s->get_name = &MessageGetName;
  s->get_argument_list = &MessageGetArgumentList;
}

// static
FakeMessage* FakeMessage::Of(cef_process_message_t* structure) {
  return static_cast<FakeMessage*>(From(structure));
}

// Sets only the kind. The test fills in the matching field afterwards, and a bool uses int_value,
// as ValueGetBool reads it from there.
FakeValue::FakeValue(Type type) : type(type) {
  cef_v8value_t* s = get();
  s->is_valid = &ValueIsValid;
  s->is_undefined = &ValueIsUndefined;
  s->is_null = &ValueIsNull;
  s->is_bool = &ValueIsBool;
  s->is_int = &ValueIsInt;
  s->is_double = &ValueIsDouble;
  s->is_string = &ValueIsString;
  s->is_object = &ValueIsObject;
  s->is_array = &ValueIsArray;
  s->is_function = &ValueIsFunction;
  s->get_bool_value = &ValueGetBool;
  s->get_int_value = &ValueGetInt;
  s->get_double_value = &ValueGetDouble;
  s->get_string_value = &ValueGetString;
}

// static
FakeValue* FakeValue::Of(cef_v8value_t* structure) {
  return static_cast<FakeValue*>(From(structure));
}

// A frame's constructor takes its browser, so the browser has to exist first and gets its
// main_frame afterwards.
FakeBrowser::FakeBrowser(int identifier) : identifier(identifier) {
  cef_browser_t* s = get();
  s->get_host = &BrowserGetHost;
  s->get_identifier = &BrowserGetIdentifier;
  s->is_popup = &BrowserIsPopup;
  s->get_main_frame = &BrowserGetMainFrame;
  s->send_process_message = &BrowserSendProcessMessage;
}

// static
FakeBrowser* FakeBrowser::Of(cef_browser_t* structure) {
  return static_cast<FakeBrowser*>(From(structure));
}

FakeBrowserHost::FakeBrowserHost() {
  cef_browser_host_t* s = get();
  s->close_browser = &HostCloseBrowser;
  s->send_focus_event = &HostSendFocusEvent;
  s->invalidate = &HostInvalidate;
}

// static
FakeBrowserHost* FakeBrowserHost::Of(cef_browser_host_t* structure) {
  return static_cast<FakeBrowserHost*>(From(structure));
}

// Keeps a plain pointer and takes no reference, so the browser must outlive the frame and its
// count is not raised by the link.
FakeFrame::FakeFrame(FakeBrowser* browser, std::u16string url)
    : browser(browser), url(std::move(url)) {
  cef_frame_t* s = get();
  s->execute_java_script = &FrameExecuteJavaScript;
  s->load_url = &FrameLoadUrl;
  s->is_main = &FrameIsMain;
  s->get_url = &FrameGetUrl;
  s->get_identifier = &FrameGetIdentifier;
  s->get_browser = &FrameGetBrowser;
  s->get_v8context = &FrameGetV8Context;
}

// static
FakeFrame* FakeFrame::Of(cef_frame_t* structure) {
  return static_cast<FakeFrame*>(From(structure));
}

// The link runs one way: frame->context is not set here, so FrameGetV8Context does not return this
// context until the test assigns it.
FakeContext::FakeContext(FakeBrowser* browser, FakeFrame* frame)
    : browser(browser), frame(frame) {
  cef_v8context_t* s = get();
  s->is_valid = &ContextIsValid;
  s->get_browser = &ContextGetBrowser;
  s->get_frame = &ContextGetFrame;
}

// static
FakeContext* FakeContext::Of(cef_v8context_t* structure) {
  return static_cast<FakeContext*>(From(structure));
}

FakeNode::FakeNode(bool editable) : editable(editable) {
  get()->is_editable = &NodeIsEditable;
}

// static
FakeNode* FakeNode::Of(cef_domnode_t* structure) {
  return static_cast<FakeNode*>(From(structure));
}

// The switches map is the whole state: a test can preset it directly, and switches appended
// through the slots show up in it.
FakeCommandLine::FakeCommandLine() {
  cef_command_line_t* s = get();
  s->has_switch = &CommandLineHasSwitch;
  s->get_switch_value = &CommandLineGetSwitchValue;
  s->append_switch = &CommandLineAppendSwitch;
  s->append_switch_with_value = &CommandLineAppendSwitchWithValue;
}

// static
FakeCommandLine* FakeCommandLine::Of(cef_command_line_t* structure) {
  return static_cast<FakeCommandLine*>(From(structure));
}

}  // namespace cef_binding
