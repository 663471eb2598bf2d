/*
 * Implements CefListValue as a growable vector of typed entries, with helpers that copy one list
 * into another. An entry has a field for each value type it can store and a tag that says which of
 * them counts. Setters build a fresh entry and pass it to Set, while getters go through Find, so
 * the bounds checks sit in those two places. Writing past the end lengthens the list; reading
 * there does not.
 */
#include "standin/runtime/list_value.h"

#include <vector>

namespace standin {
namespace {

// One entry of a list.
struct Entry {
  // Null is the default because resize() fills new slots with default entries; gaps must read as
  // null, not as invalid.
  CefValueType type = VTYPE_NULL;
  bool bool_value = false;
  int int_value = 0;
  double double_value = 0;
  CefString string_value;
};

// CefListValue over a vector of entries.
class ListValue : public CefListValue {
 public:
  ListValue() = default;
  ListValue(const ListValue&) = delete;
  ListValue& operator=(const ListValue&) = delete;

  // CefListValue methods.
  bool IsValid() override { return true; }
  size_t GetSize() override { return entries_.size(); }
  bool SetSize(size_t size) override {
    entries_.resize(size);
    return true;
  }
  CefValueType GetType(int index) override {
    const Entry* entry = Find(index);
    // VTYPE_INVALID means no such index, whereas an existing empty slot gives VTYPE_NULL.
    return entry ? entry->type : VTYPE_INVALID;
  }
  bool GetBool(int index) override {
    const Entry* entry = Find(index, VTYPE_BOOL);
    return entry && entry->bool_value;
  }
  int GetInt(int index) override {
    const Entry* entry = Find(index, VTYPE_INT);
    return entry ? entry->int_value : 0;
  }
  double GetDouble(int index) override {
    const Entry* entry = Find(index);
    // An int widens to a double, so -7 reads as -7.0. There is no reverse: GetInt on 2.5 gives 0.
    if (entry && entry->type == VTYPE_INT)
      return entry->int_value;
    return entry && entry->type == VTYPE_DOUBLE ? entry->double_value : 0;
  }
  CefString GetString(int index) override {
    const Entry* entry = Find(index, VTYPE_STRING);
    return entry ? entry->string_value : CefString();
  }
  bool SetNull(int index) override { return Set(index, Entry()); }
  bool SetBool(int index, bool value) override {
    Entry entry;
    entry.type = VTYPE_BOOL;
    entry.bool_value = value;
    return Set(index, entry);
  }
  bool SetInt(int index, int value) override {
    Entry entry;
    entry.type = VTYPE_INT;
    entry.int_value = value;
    return Set(index, entry);
  }
  bool SetDouble(int index, double value) override {
    Entry entry;
    entry.type = VTYPE_DOUBLE;
    entry.double_value = value;
    return Set(index, entry);
  }
  bool SetString(int index, const CefString& value) override {
    Entry entry;
    entry.type = VTYPE_STRING;
    entry.string_value = value;
    return Set(index, entry);
  }

 private:
  const Entry* Find(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= entries_.size())
      return nullptr;
    return &entries_[index];
  }
  const Entry* Find(int index, CefValueType type) const {
    const Entry* entry = Find(index);
    return entry && entry->type == type ? entry : nullptr;
  }
  bool Set(int index, const Entry& entry) {
    // Must come before the cast: -1 would become the largest size_t, the + 1 below would wrap to
    // 0, and the resize would empty the list.
    if (index < 0)
      return false;
    // Setting index 2 of an empty list resizes it to 3 and leaves 0 and 1 null.
    if (static_cast<size_t>(index) >= entries_.size())
      entries_.resize(static_cast<size_t>(index) + 1);
    // Replaces the whole entry, so the type may change and no old value stays behind.
    entries_[index] = entry;
    return true;
  }

  std::vector<Entry> entries_;

  IMPLEMENT_REFCOUNTING(ListValue);
};

}  // namespace

void CopyListEntries(CefListValue& from, CefListValue& to) {
  const int size = static_cast<int>(from.GetSize());
  // Sizing first drops surplus entries of a longer target and spares the setters from growing it
  // step by step.
  to.SetSize(size);
  for (int i = 0; i < size; ++i) {
    switch (from.GetType(i)) {
      case VTYPE_BOOL:
        to.SetBool(i, from.GetBool(i));
        break;
      case VTYPE_INT:
        to.SetInt(i, from.GetInt(i));
        break;
      case VTYPE_DOUBLE:
        to.SetDouble(i, from.GetDouble(i));
        break;
      case VTYPE_STRING:
        to.SetString(i, from.GetString(i));
        break;
      // Entries here cannot hold binaries, dictionaries or nested lists. They turn into null,
      // which keeps the later entries at their indexes.
      case VTYPE_INVALID:
      case VTYPE_BINARY:
      case VTYPE_DICTIONARY:
      case VTYPE_LIST:
      case VTYPE_NULL:
        to.SetNull(i);
        break;
    }
  }
}

CefRefPtr<CefListValue> CopyList(CefRefPtr<CefListValue> list) {
  CefRefPtr<CefListValue> copy = CefListValue::Create();
  if (list)
    CopyListEntries(*list, *copy);
  return copy;
}

}  // namespace standin

CefRefPtr<CefListValue> CefListValue::Create() {
  return new standin::ListValue();
}
