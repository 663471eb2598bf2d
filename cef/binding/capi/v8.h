// C declarations of libcef 3.2454: script contexts, values, handlers,
// exceptions and stack traces of the renderer's V8.
#ifndef CEF_BINDING_CAPI_V8_H_
#define CEF_BINDING_CAPI_V8_H_

#include "cef/binding/capi/base.h"
#include "cef/binding/capi/types.h"

#ifdef __cplusplus
extern "C" {
#endif

struct _cef_browser_t;
struct _cef_frame_t;
// `eval` names this type inside a parameter list. Without a declaration beforehand, C would create
// a separate type local to that prototype, and callers' pointers would not match it.
struct _cef_v8exception_t;
struct _cef_v8value_t;
// Only passed through.
struct _cef_task_runner_t;
struct _cef_v8stack_frame_t;

// The function pointers are found by offset, so their order is part of the binary interface. With
// `base` first, a pointer to the structure also serves as a pointer to its reference counting. A
// counted argument other than `self` hands one reference to the callee, so a caller that goes on
// using it adds a reference first.
typedef struct _cef_v8context_t {
  cef_base_t base;
  struct _cef_task_runner_t*(CEF_CALLBACK* get_task_runner)(
      struct _cef_v8context_t* self);
  // Turns false once the page's context is gone, for example after a navigation, even while
  // references keep the structure alive. Ask before using a stored context.
  int(CEF_CALLBACK* is_valid)(struct _cef_v8context_t* self);
  struct _cef_browser_t*(CEF_CALLBACK* get_browser)(
      struct _cef_v8context_t* self);
  struct _cef_frame_t*(CEF_CALLBACK* get_frame)(struct _cef_v8context_t* self);
  struct _cef_v8value_t*(CEF_CALLBACK* get_global)(
      struct _cef_v8context_t* self);
  // Makes this the current context, which script values need when they are created or used outside
  // a call from script. Contexts nest like a stack, so a successful `enter` has to be matched by
  // one `exit`, the last entered leaving first.
  int(CEF_CALLBACK* enter)(struct _cef_v8context_t* self);
  int(CEF_CALLBACK* exit)(struct _cef_v8context_t* self);
  // Compares the contexts behind the structures. Comparing pointers is not enough, since one
  // context can be wrapped by several structures.
  int(CEF_CALLBACK* is_same)(struct _cef_v8context_t* self,
                             struct _cef_v8context_t* that);
  // On success sets |retval|, on an exception |exception|; each carries a
  // reference for the caller.
  int(CEF_CALLBACK* eval)(struct _cef_v8context_t* self,
                          const cef_string_t* code,
                          struct _cef_v8value_t** retval,
                          struct _cef_v8exception_t** exception);
} cef_v8context_t;

// Implemented by the program and called by the library, the reverse of the other structures here.
// `object` is the script's `this`; it and the elements of `arguments` arrive with a reference that
// the callee has to release.
typedef struct _cef_v8handler_t {
  cef_base_t base;
  // Returns true when handled. |retval| comes in null (or holding a
  // reference the callee takes over) and goes out null or holding a
  // reference for the caller; |exception| is the caller's string, which the
  // callee sets to throw.
  int(CEF_CALLBACK* execute)(struct _cef_v8handler_t* self,
                             const cef_string_t* name,
                             struct _cef_v8value_t* object,
                             size_t arguments_count,
                             struct _cef_v8value_t* const* arguments,
                             struct _cef_v8value_t** retval,
                             cef_string_t* exception);
} cef_v8handler_t;

typedef struct _cef_v8exception_t {
  cef_base_t base;
  // The caller owns the returned string and frees it with cef_string_userfree_free. Null stands
  // for an empty string.
  cef_string_userfree_t(CEF_CALLBACK* get_message)(
      struct _cef_v8exception_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_source_line)(
      struct _cef_v8exception_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_script_resource_name)(
      struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_line_number)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_start_position)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_end_position)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_start_column)(struct _cef_v8exception_t* self);
  int(CEF_CALLBACK* get_end_column)(struct _cef_v8exception_t* self);
} cef_v8exception_t;

typedef struct _cef_v8value_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_undefined)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_null)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_bool)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_int)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_uint)(struct _cef_v8value_t* self);
  // Script has one number type, so the numeric tests overlap: 5 passes as int, uint and double.
  int(CEF_CALLBACK* is_double)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_date)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_string)(struct _cef_v8value_t* self);
  // Arrays and functions are objects too and pass this test, so code that treats them apart asks
  // is_array and is_function first.
  int(CEF_CALLBACK* is_object)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_array)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_function)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_same)(struct _cef_v8value_t* self,
                             struct _cef_v8value_t* that);
  int(CEF_CALLBACK* get_bool_value)(struct _cef_v8value_t* self);
  int32_t(CEF_CALLBACK* get_int_value)(struct _cef_v8value_t* self);
  // Needed for numbers above 2147483647: 4294967295 fits here, while the same 32 bits read as
  // int32_t are -1.
  uint32_t(CEF_CALLBACK* get_uint_value)(struct _cef_v8value_t* self);
  double(CEF_CALLBACK* get_double_value)(struct _cef_v8value_t* self);
  cef_time_t(CEF_CALLBACK* get_date_value)(struct _cef_v8value_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_string_value)(
      struct _cef_v8value_t* self);
  int(CEF_CALLBACK* is_user_created)(struct _cef_v8value_t* self);
  // Tells whether the last call on this value threw. The state belongs to this structure, not to
  // the script object, so ask the same structure that made the call.
  int(CEF_CALLBACK* has_exception)(struct _cef_v8value_t* self);
  struct _cef_v8exception_t*(CEF_CALLBACK* get_exception)(
      struct _cef_v8value_t* self);
  int(CEF_CALLBACK* clear_exception)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* will_rethrow_exceptions)(struct _cef_v8value_t* self);
  // With `rethrow` set, a caught exception goes on to the calling script instead of stopping at
  // this value.
  int(CEF_CALLBACK* set_rethrow_exceptions)(struct _cef_v8value_t* self,
                                            int rethrow);
  int(CEF_CALLBACK* has_value_bykey)(struct _cef_v8value_t* self,
                                     const cef_string_t* key);
  int(CEF_CALLBACK* has_value_byindex)(struct _cef_v8value_t* self, int index);
  int(CEF_CALLBACK* delete_value_bykey)(struct _cef_v8value_t* self,
                                        const cef_string_t* key);
  int(CEF_CALLBACK* delete_value_byindex)(struct _cef_v8value_t* self,
                                          int index);
  // A missing property gives a value that is undefined, not null. A null result means the call
  // failed, for instance because a script getter threw.
  struct _cef_v8value_t*(CEF_CALLBACK* get_value_bykey)(
      struct _cef_v8value_t* self,
      const cef_string_t* key);
  struct _cef_v8value_t*(
      CEF_CALLBACK* get_value_byindex)(struct _cef_v8value_t* self, int index);
  // Success means the call went through, not that the property changed: assigning to a read-only
  // property can still return true.
  int(CEF_CALLBACK* set_value_bykey)(struct _cef_v8value_t* self,
                                     const cef_string_t* key,
                                     struct _cef_v8value_t* value,
                                     cef_v8_propertyattribute_t attribute);
  int(CEF_CALLBACK* set_value_byindex)(struct _cef_v8value_t* self,
                                       int index,
                                       struct _cef_v8value_t* value);
  // Takes no value, because reads and writes of `key` go to the accessor given when the object was
  // created.
  int(CEF_CALLBACK* set_value_byaccessor)(struct _cef_v8value_t* self,
                                          const cef_string_t* key,
                                          cef_v8_accesscontrol_t settings,
                                          cef_v8_propertyattribute_t attribute);
  int(CEF_CALLBACK* get_keys)(struct _cef_v8value_t* self,
                              cef_string_list_t keys);
  // Works on objects for which is_user_created is true, and ties the lifetime of `user_data` to
  // the script object.
  int(CEF_CALLBACK* set_user_data)(struct _cef_v8value_t* self,
                                   cef_base_t* user_data);
  cef_base_t*(CEF_CALLBACK* get_user_data)(struct _cef_v8value_t* self);
  int(CEF_CALLBACK* get_externally_allocated_memory)(
      struct _cef_v8value_t* self);
  // Takes a change, not a total, so that V8 can weigh native memory when it collects garbage: 4096
  // followed by -1024 leaves 3072 registered.
  int(CEF_CALLBACK* adjust_externally_allocated_memory)(
      struct _cef_v8value_t* self,
      int change_in_bytes);
  int(CEF_CALLBACK* get_array_length)(struct _cef_v8value_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_function_name)(
      struct _cef_v8value_t* self);
  // Null for a function that was defined in script.
  struct _cef_v8handler_t*(CEF_CALLBACK* get_function_handler)(
      struct _cef_v8value_t* self);
  // `object` becomes `this`; null selects the global object. The function runs in the current
  // context, so one has to be entered. A null result means a wrong call or an exception, which
  // has_exception on the function tells apart.
  struct _cef_v8value_t*(CEF_CALLBACK* execute_function)(
      struct _cef_v8value_t* self,
      struct _cef_v8value_t* object,
      size_t arguments_count,
      struct _cef_v8value_t* const* arguments);
  // Enters `context` for the length of the call, which suits script callbacks that are run later
  // from a task.
  struct _cef_v8value_t*(CEF_CALLBACK* execute_function_with_context)(
      struct _cef_v8value_t* self,
      struct _cef_v8context_t* context,
      struct _cef_v8value_t* object,
      size_t arguments_count,
      struct _cef_v8value_t* const* arguments);
} cef_v8value_t;

typedef struct _cef_v8stack_trace_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_v8stack_trace_t* self);
  int(CEF_CALLBACK* get_frame_count)(struct _cef_v8stack_trace_t* self);
  // Index 0 is the innermost call; with a count of 3 the valid indexes are 0 to 2.
  struct _cef_v8stack_frame_t*(
      CEF_CALLBACK* get_frame)(struct _cef_v8stack_trace_t* self, int index);
} cef_v8stack_trace_t;

// Null outside a context.
cef_v8context_t* cef_v8context_get_current_context(void);
// Differs from the current context when script in one frame calls a function of another: the
// current one belongs to the running function.
cef_v8context_t* cef_v8context_get_entered_context(void);

// The caller gets one reference, to release or to pass on, for example as `retval` of a handler's
// `execute`.
cef_v8value_t* cef_v8value_create_bool(int value);
cef_v8value_t* cef_v8value_create_string(const cef_string_t* value);

// Registers script run in every new context; |handler| (may be null)
// serves its `native function` declarations.
int cef_register_extension(const cef_string_t* extension_name,
                           const cef_string_t* javascript_code,
                           cef_v8handler_t* handler);

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_V8_H_
