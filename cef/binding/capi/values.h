// C declarations of libcef 3.2454: list values, process messages, DOM nodes,
// command lines and requests.
#ifndef CEF_BINDING_CAPI_VALUES_H_
#define CEF_BINDING_CAPI_VALUES_H_

#include "cef/binding/capi/base.h"
#include "cef/binding/capi/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Only passed through.
struct _cef_binary_value_t;
struct _cef_dictionary_value_t;
struct _cef_domdocument_t;
struct _cef_post_data_t;
struct _cef_value_t;

// Elements are addressed by an int from 0 while sizes are size_t, so a loop over get_size has to
// convert. Each element has its own type, and get_type tells which getter fits.
typedef struct _cef_list_value_t {
  cef_base_t base;
  // A list held by another container turns invalid when that container is destroyed or drops it,
  // even while references to this structure remain.
  int(CEF_CALLBACK* is_valid)(struct _cef_list_value_t* self);
  // True while another container holds the data, which decides whether set_list on a further
  // container copies or moves it.
  int(CEF_CALLBACK* is_owned)(struct _cef_list_value_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_list_value_t* self);
  // True when both refer to the same data, so that a change through one shows in the other.
  // is_equal compares contents instead: two lists [1, 2] built separately are equal but not the
  // same.
  int(CEF_CALLBACK* is_same)(struct _cef_list_value_t* self,
                             struct _cef_list_value_t* that);
  int(CEF_CALLBACK* is_equal)(struct _cef_list_value_t* self,
                              struct _cef_list_value_t* that);
  // Copies nested contents as well, and the result can be changed even when the source is
  // read-only.
  struct _cef_list_value_t*(CEF_CALLBACK* copy)(struct _cef_list_value_t* self);
  // Growing fills the new places with null: going from 2 to 4 adds nulls at 2 and 3. Shrinking
  // drops the elements at the end.
  int(CEF_CALLBACK* set_size)(struct _cef_list_value_t* self, size_t size);
  size_t(CEF_CALLBACK* get_size)(struct _cef_list_value_t* self);
  int(CEF_CALLBACK* clear)(struct _cef_list_value_t* self);
  // Closes the gap: removing index 1 from [a, b, c] moves c to index 1. A loop that removes
  // several elements should therefore run from the highest index down.
  int(CEF_CALLBACK* remove)(struct _cef_list_value_t* self, int index);
  cef_value_type_t(CEF_CALLBACK* get_type)(struct _cef_list_value_t* self,
                                           int index);
  struct _cef_value_t*(CEF_CALLBACK* get_value)(struct _cef_list_value_t* self,
                                                int index);
  // 0 is ambiguous: the element may be false, of another type or out of range. The same holds for
  // the numeric getters, so check get_type and get_size where the difference matters.
  int(CEF_CALLBACK* get_bool)(struct _cef_list_value_t* self, int index);
  int(CEF_CALLBACK* get_int)(struct _cef_list_value_t* self, int index);
  double(CEF_CALLBACK* get_double)(struct _cef_list_value_t* self, int index);
  // The caller frees the string; null can stand for an empty one.
  cef_string_userfree_t(
      CEF_CALLBACK* get_string)(struct _cef_list_value_t* self, int index);
  struct _cef_binary_value_t*(
      CEF_CALLBACK* get_binary)(struct _cef_list_value_t* self, int index);
  struct _cef_dictionary_value_t*(
      CEF_CALLBACK* get_dictionary)(struct _cef_list_value_t* self, int index);
  // Refers to the nested data in place, so changing the result changes this list too. Take a
  // `copy` of it for independent edits.
  struct _cef_list_value_t*(
      CEF_CALLBACK* get_list)(struct _cef_list_value_t* self, int index);
  int(CEF_CALLBACK* set_value)(struct _cef_list_value_t* self,
                               int index,
                               struct _cef_value_t* value);
  // Keeps the position occupied, unlike `remove`, so the indexes of later elements stay as they
  // are.
  int(CEF_CALLBACK* set_null)(struct _cef_list_value_t* self, int index);
  int(CEF_CALLBACK* set_bool)(struct _cef_list_value_t* self,
                              int index,
                              int value);
  int(CEF_CALLBACK* set_int)(struct _cef_list_value_t* self,
                             int index,
                             int value);
  int(CEF_CALLBACK* set_double)(struct _cef_list_value_t* self,
                                int index,
                                double value);
  int(CEF_CALLBACK* set_string)(struct _cef_list_value_t* self,
                                int index,
                                const cef_string_t* value);
  int(CEF_CALLBACK* set_binary)(struct _cef_list_value_t* self,
                                int index,
                                struct _cef_binary_value_t* value);
  int(CEF_CALLBACK* set_dictionary)(struct _cef_list_value_t* self,
                                    int index,
                                    struct _cef_dictionary_value_t* value);
  // When no container owns `value`, its data moves into this list and `value` turns invalid; when
  // one does, the data is copied and `value` stays usable. Fill a new nested list before this
  // call, or fetch it again with get_list afterwards. Binary and dictionary values follow the same
  // rule.
  int(CEF_CALLBACK* set_list)(struct _cef_list_value_t* self,
                              int index,
                              struct _cef_list_value_t* value);
} cef_list_value_t;

// Carries a name and a list of arguments between the browser and renderer processes. The receiver
// tells messages apart by name and reads the arguments by position, so both sides have to agree on
// order and types.
typedef struct _cef_process_message_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_process_message_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_process_message_t* self);
  struct _cef_process_message_t*(CEF_CALLBACK* copy)(
      struct _cef_process_message_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_name)(
      struct _cef_process_message_t* self);
  // There is no setter for the arguments: a sender fills the list returned here in place. The list
  // comes with its own reference, which is released apart from the message.
  struct _cef_list_value_t*(CEF_CALLBACK* get_argument_list)(
      struct _cef_process_message_t* self);
} cef_process_message_t;

// Nodes belong to the DOM visit that produced them and are used on the renderer's main thread. To
// keep something beyond the visit, store its text or attributes rather than the node.
typedef struct _cef_domnode_t {
  cef_base_t base;
  cef_dom_node_type_t(CEF_CALLBACK* get_type)(struct _cef_domnode_t* self);
  int(CEF_CALLBACK* is_text)(struct _cef_domnode_t* self);
  int(CEF_CALLBACK* is_element)(struct _cef_domnode_t* self);
  int(CEF_CALLBACK* is_editable)(struct _cef_domnode_t* self);
  int(CEF_CALLBACK* is_form_control_element)(struct _cef_domnode_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_form_control_element_type)(
      struct _cef_domnode_t* self);
  // Use this instead of comparing pointers, since one DOM node can be reached through different
  // structures.
  int(CEF_CALLBACK* is_same)(struct _cef_domnode_t* self,
                             struct _cef_domnode_t* that);
  cef_string_userfree_t(CEF_CALLBACK* get_name)(struct _cef_domnode_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_value)(struct _cef_domnode_t* self);
  int(CEF_CALLBACK* set_value)(struct _cef_domnode_t* self,
                               const cef_string_t* value);
  cef_string_userfree_t(CEF_CALLBACK* get_as_markup)(
      struct _cef_domnode_t* self);
  struct _cef_domdocument_t*(CEF_CALLBACK* get_document)(
      struct _cef_domnode_t* self);
  struct _cef_domnode_t*(CEF_CALLBACK* get_parent)(struct _cef_domnode_t* self);
  struct _cef_domnode_t*(CEF_CALLBACK* get_previous_sibling)(
      struct _cef_domnode_t* self);
  struct _cef_domnode_t*(CEF_CALLBACK* get_next_sibling)(
      struct _cef_domnode_t* self);
  int(CEF_CALLBACK* has_children)(struct _cef_domnode_t* self);
  // Null when there are no children. A walk starts here and follows get_next_sibling until null,
  // releasing each node once its successor has been fetched.
  struct _cef_domnode_t*(CEF_CALLBACK* get_first_child)(
      struct _cef_domnode_t* self);
  struct _cef_domnode_t*(CEF_CALLBACK* get_last_child)(
      struct _cef_domnode_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_element_tag_name)(
      struct _cef_domnode_t* self);
  int(CEF_CALLBACK* has_element_attributes)(struct _cef_domnode_t* self);
  int(CEF_CALLBACK* has_element_attribute)(struct _cef_domnode_t* self,
                                           const cef_string_t* attr_name);
  // A missing attribute and one with an empty value look alike here; has_element_attribute tells
  // them apart.
  cef_string_userfree_t(CEF_CALLBACK* get_element_attribute)(
      struct _cef_domnode_t* self,
      const cef_string_t* attr_name);
  // The caller allocates the map before the call and frees it afterwards; the library only adds
  // entries to it.
  void(CEF_CALLBACK* get_element_attributes)(struct _cef_domnode_t* self,
                                             cef_string_map_t attr_map);
  int(CEF_CALLBACK* set_element_attribute)(struct _cef_domnode_t* self,
                                           const cef_string_t* attr_name,
                                           const cef_string_t* value);
  cef_string_userfree_t(CEF_CALLBACK* get_element_inner_text)(
      struct _cef_domnode_t* self);
} cef_domnode_t;

// Splits a command line into program, switches and plain arguments. Switch names are given without
// their leading dashes.
typedef struct _cef_command_line_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_command_line_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_command_line_t* self);
  struct _cef_command_line_t*(CEF_CALLBACK* copy)(
      struct _cef_command_line_t* self);
  // For platforms whose entry point receives separate arguments. On Windows the command line is a
  // single string, which init_from_string parses.
  void(CEF_CALLBACK* init_from_argv)(struct _cef_command_line_t* self,
                                     int argc,
                                     const char* const* argv);
  void(CEF_CALLBACK* init_from_string)(struct _cef_command_line_t* self,
                                       const cef_string_t* command_line);
  // Drops switches and arguments but keeps the program.
  void(CEF_CALLBACK* reset)(struct _cef_command_line_t* self);
  void(CEF_CALLBACK* get_argv)(struct _cef_command_line_t* self,
                               cef_string_list_t argv);
  cef_string_userfree_t(CEF_CALLBACK* get_command_line_string)(
      struct _cef_command_line_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_program)(
      struct _cef_command_line_t* self);
  void(CEF_CALLBACK* set_program)(struct _cef_command_line_t* self,
                                  const cef_string_t* program);
  int(CEF_CALLBACK* has_switches)(struct _cef_command_line_t* self);
  int(CEF_CALLBACK* has_switch)(struct _cef_command_line_t* self,
                                const cef_string_t* name);
  // For `--lang=de` the name `lang` gives `de`. The result is empty both for an absent switch and
  // for one without a value, so has_switch has to settle which it was.
  cef_string_userfree_t(CEF_CALLBACK* get_switch_value)(
      struct _cef_command_line_t* self,
      const cef_string_t* name);
  void(CEF_CALLBACK* get_switches)(struct _cef_command_line_t* self,
                                   cef_string_map_t switches);
  void(CEF_CALLBACK* append_switch)(struct _cef_command_line_t* self,
                                    const cef_string_t* name);
  void(CEF_CALLBACK* append_switch_with_value)(struct _cef_command_line_t* self,
                                               const cef_string_t* name,
                                               const cef_string_t* value);
  int(CEF_CALLBACK* has_arguments)(struct _cef_command_line_t* self);
  void(CEF_CALLBACK* get_arguments)(struct _cef_command_line_t* self,
                                    cef_string_list_t arguments);
  void(CEF_CALLBACK* append_argument)(struct _cef_command_line_t* self,
                                      const cef_string_t* argument);
  // Puts a command in front of the whole line: the wrapper `gdb --args` turns `app --x` into `gdb
  // --args app --x`, so the wrapper becomes what is launched.
  void(CEF_CALLBACK* prepend_wrapper)(struct _cef_command_line_t* self,
                                      const cef_string_t* wrapper);
} cef_command_line_t;

typedef struct _cef_request_t {
  cef_base_t base;
  // Some callbacks hand out a request that may not be changed, so ask before relying on a setter.
  int(CEF_CALLBACK* is_read_only)(struct _cef_request_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_url)(struct _cef_request_t* self);
  void(CEF_CALLBACK* set_url)(struct _cef_request_t* self,
                              const cef_string_t* url);
  cef_string_userfree_t(CEF_CALLBACK* get_method)(struct _cef_request_t* self);
  void(CEF_CALLBACK* set_method)(struct _cef_request_t* self,
                                 const cef_string_t* method);
  // Null when the request has no body. A result that is not null carries a reference for the
  // caller.
  struct _cef_post_data_t*(CEF_CALLBACK* get_post_data)(
      struct _cef_request_t* self);
  void(CEF_CALLBACK* set_post_data)(struct _cef_request_t* self,
                                    struct _cef_post_data_t* post_data);
  // A multimap, because one header name may occur several times. The caller allocates and frees
  // it.
  void(CEF_CALLBACK* get_header_map)(struct _cef_request_t* self,
                                     cef_string_multimap_t header_map);
  // Replaces the headers as a whole. To change one of them, read the map with get_header_map, edit
  // it and pass all of it back.
  void(CEF_CALLBACK* set_header_map)(struct _cef_request_t* self,
                                     cef_string_multimap_t header_map);
  // Sets four parts in one call; flags and the cookie URL have their own setters.
  void(CEF_CALLBACK* set)(struct _cef_request_t* self,
                          const cef_string_t* url,
                          const cef_string_t* method,
                          struct _cef_post_data_t* post_data,
                          cef_string_multimap_t header_map);
  int(CEF_CALLBACK* get_flags)(struct _cef_request_t* self);
  // A set of bits, so add a flag to the result of get_flags with `|` to keep those already set.
  void(CEF_CALLBACK* set_flags)(struct _cef_request_t* self, int flags);
  cef_string_userfree_t(CEF_CALLBACK* get_first_party_for_cookies)(
      struct _cef_request_t* self);
  void(CEF_CALLBACK* set_first_party_for_cookies)(struct _cef_request_t* self,
                                                  const cef_string_t* url);
  // This and the transition type are meaningful for requests seen in the browser process.
  cef_resource_type_t(CEF_CALLBACK* get_resource_type)(
      struct _cef_request_t* self);
  cef_transition_type_t(CEF_CALLBACK* get_transition_type)(
      struct _cef_request_t* self);
  // Lets separate callbacks recognize the same request, which structure pointers cannot do
  // reliably. 0 means that no identifier was assigned.
  uint64_t(CEF_CALLBACK* get_identifier)(struct _cef_request_t* self);
} cef_request_t;

// The new message can be changed and its argument list starts out empty. The caller holds one
// reference, which passes to the library when the message is sent.
cef_process_message_t* cef_process_message_create(const cef_string_t* name);
// Describes the running process and is read-only; make a `copy` to derive a changed command line.
cef_command_line_t* cef_command_line_get_global(void);

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_VALUES_H_
