// The size of every declared structure against libcef 3.2454's own layout,
// and the place of every slot the binding calls or fills, so that a missed,
// extra or misplaced slot fails here instead of calling the wrong function.

#include <cstddef>

#include <gtest/gtest.h>

#include "cef/binding/capi/app.h"
#include "cef/binding/capi/base.h"
#include "cef/binding/capi/browser.h"
#include "cef/binding/capi/client.h"
#include "cef/binding/capi/types.h"
#include "cef/binding/capi/v8.h"
#include "cef/binding/capi/values.h"

namespace {

// Compares the compiled layout of the C declarations with fixed numbers for the library's 64-bit
// and 32-bit builds. Three tests share one pattern: a macro turns a type or member into a table
// row, and a loop checks the rows, picking the expected column by this pointer-size flag. Counting
// slots catches a missing or extra one, while the offset tables catch two that changed places,
// which leaves the size as it was. Sizes and positions are all that is compared, so a wrong
// parameter type in a slot passes unnoticed.
constexpr bool k64Bit = sizeof(void*) == 8;

// Reference-counted structures: a cef_base_t, then function slots only.
struct SlotCase {
  // Text of the type name, shown in the trace when the row fails.
  const char* name;
  // Measured by the compiler from our declaration; the slot count below is the expectation it is
  // held against.
  size_t size;
  size_t slots;  // as the library's headers list them
};

// The # operator keeps the name as written, so the label and the measured type come from one
// argument and cannot drift apart.
#define SLOTS(type, slots) \
  { #type, sizeof(type), slots }

// One count serves both pointer widths, because these structures hold nothing but pointer-sized
// members after the base. After adding a slot to a declaration, its row here has to change too.
TEST(CapiLayoutTest, StructuresHaveTheLibrarysSlotCounts) {
  const SlotCase kCases[] = {
      SLOTS(cef_app_t, 5),
      SLOTS(cef_browser_process_handler_t, 4),
      SLOTS(cef_render_process_handler_t, 11),
      SLOTS(cef_resource_bundle_handler_t, 3),
      SLOTS(cef_scheme_registrar_t, 1),
      SLOTS(cef_load_handler_t, 4),
      SLOTS(cef_life_span_handler_t, 5),
      SLOTS(cef_render_handler_t, 11),
      SLOTS(cef_display_handler_t, 7),
      SLOTS(cef_request_handler_t, 13),
      SLOTS(cef_client_t, 15),
      SLOTS(cef_browser_t, 21),
      SLOTS(cef_browser_host_t, 46),
      SLOTS(cef_frame_t, 24),
      SLOTS(cef_v8context_t, 9),
      SLOTS(cef_v8handler_t, 1),
      SLOTS(cef_v8exception_t, 8),
      SLOTS(cef_v8value_t, 44),
      SLOTS(cef_v8stack_trace_t, 3),
      SLOTS(cef_list_value_t, 28),
      SLOTS(cef_process_message_t, 5),
      SLOTS(cef_domnode_t, 25),
      SLOTS(cef_command_line_t, 20),
      SLOTS(cef_request_t, 17),
  };
  // size, then three slots.
  ASSERT_EQ(4 * sizeof(void*), sizeof(cef_base_t));
  // The base check above is an ASSERT because the sums below build on that size; if it fails, the
  // test ends there instead of reporting row after row.
  for (const SlotCase& c : kCases) {
    // Names the row in any failure up to the end of this iteration. Without it the message would
    // show two numbers and no type.
    SCOPED_TRACE(c.name);
    // For cef_client_t with 15 slots this expects 32 + 15 * 8 = 152 bytes on 64-bit and 16 + 15 *
    // 4 = 76 on 32-bit. EXPECT lets the loop go on, so one run lists all the wrong rows.
    EXPECT_EQ(sizeof(cef_base_t) + c.slots * sizeof(void*), c.size);
  }
}

// Plain structures, with the sizes of the library's 64-bit and 32-bit
// Windows builds.
struct SizeCase {
  const char* name;
  size_t size;
  // Two columns are needed since these structures mix pointers with fixed-size fields, and no
  // single formula gives both sizes.
  size_t size_64;
  size_t size_32;
};

// Fills the measured size from the type itself; the two expected sizes are literals and must not
// be computed from our own declarations, or the comparison would prove nothing.
#define SIZE(type, size_64, size_32) \
  { #type, sizeof(type), size_64, size_32 }

// Covers structures passed by value or filled in place, where a size mismatch would make one side
// read or write past what the other provided.
TEST(CapiLayoutTest, PlainStructuresHaveTheLibrarysSizes) {
  // Rows with equal columns, such as cef_rect_t at 16, do not vary with pointer width.
  // cef_string_utf16_t does: three pointer-sized members make 24 or 12. The window and argument
  // structures differ by platform, hence the #if.
  const SizeCase kCases[] = {
    SIZE(cef_string_utf16_t, 24, 12),
    SIZE(cef_string_utf8_t, 24, 12),
    SIZE(cef_time_t, 32, 32),
    SIZE(cef_point_t, 8, 8),
    SIZE(cef_size_t, 8, 8),
    SIZE(cef_rect_t, 16, 16),
    SIZE(cef_screen_info_t, 48, 48),
    SIZE(cef_mouse_event_t, 12, 12),
    SIZE(cef_key_event_t, 28, 28),
    SIZE(cef_popup_features_t, 72, 68),
    SIZE(cef_cursor_info_t, 32, 24),
    SIZE(cef_pdf_print_settings_t, 112, 88),
    // Sizes the 64-bit library accepts in |size|.
    SIZE(cef_settings_t, 336, 188),
    SIZE(cef_browser_settings_t, 312, 204),
#if defined(_WIN32)
    SIZE(cef_window_info_t, 88, 56),
    SIZE(cef_main_args_t, 8, 4),
#else
    SIZE(cef_window_info_t, 40, 32),
    SIZE(cef_main_args_t, 16, 8),
#endif
  };
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The other column is ignored, so a full check of the table takes a 64-bit and a 32-bit build.
    EXPECT_EQ(k64Bit ? c.size_64 : c.size_32, c.size);
  }
}

// Fields after string members and padding, where the library reads them.
struct OffsetCase {
  const char* name;
  // Measured with offsetof, in bytes from the start of the structure.
  size_t offset;
  size_t offset_64;
  size_t offset_32;
};

// Adjacent string literals join, so the label of a row reads like cef_settings_t.log_severity. A
// renamed or removed member stops the build here instead of failing at run time.
#define OFFSET(type, field, offset_64, offset_32) \
  { #type "." #field, offsetof(type, field), offset_64, offset_32 }

// Taking the array by reference keeps its length in the type, so N is deduced and no count has to
// be passed or kept up to date.
template <size_t N>
void ExpectOffsets(const OffsetCase (&cases)[N]) {
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(k64Bit ? c.offset_64 : c.offset_32, c.offset);
  }
}

// Equal total sizes can hide fields that moved inside a structure, so chosen members are pinned
// down as well.
TEST(CapiLayoutTest, FieldsSitWhereTheLibraryReadsThem) {
  // Some rows tie in with the size table: accept_language_list in cef_settings_t starts at 312 and
  // a 24-byte string ends it at 336, the full 64-bit size; on 32-bit, 176 + 12 = 188. A field
  // inserted earlier would push it off these values.
  const OffsetCase kCases[] = {
    OFFSET(cef_settings_t, browser_subprocess_path, 16, 12),
    OFFSET(cef_settings_t, log_severity, 208, 112),
    OFFSET(cef_settings_t, accept_language_list, 312, 176),
    OFFSET(cef_browser_settings_t, remote_fonts, 200, 108),
    OFFSET(cef_browser_settings_t, accept_language_list, 288, 192),
    OFFSET(cef_key_event_t, character, 20, 20),
#if defined(_WIN32)
    OFFSET(cef_window_info_t, parent_window, 56, 36),
    OFFSET(cef_window_info_t, windowless_rendering_enabled, 72, 44),
    OFFSET(cef_window_info_t, window, 80, 52),
#endif
  };
  ExpectOffsets(kCases);
}

// Every slot the binding calls or fills, with its offset in the library's
// 64-bit and 32-bit builds.
#define SLOT(type, slot, offset_64, offset_32) \
  OFFSET(type, slot, offset_64, offset_32)

// A slot's offset is the base size plus its zero-based index times the pointer size.
// get_load_handler is the twelfth slot of cef_client_t, so it is expected at 32 + 11 * 8 = 120, or
// 16 + 11 * 4 = 60.
TEST(CapiLayoutTest, SlotsSitWhereTheLibraryCallsThem) {
  // Row order has no effect, as a row names its own structure and member. When the binding starts
  // to use another slot, add a row for it with both offsets.
  const OffsetCase kCases[] = {
      SLOT(cef_base_t, size, 0, 0),
      SLOT(cef_base_t, add_ref, 8, 4),
      SLOT(cef_base_t, release, 16, 8),
      SLOT(cef_base_t, has_one_ref, 24, 12),
      SLOT(cef_app_t, get_browser_process_handler, 56, 28),
      SLOT(cef_app_t, get_render_process_handler, 64, 32),
      SLOT(cef_app_t, get_resource_bundle_handler, 48, 24),
      SLOT(cef_app_t, on_before_command_line_processing, 32, 16),
      SLOT(cef_app_t, on_register_custom_schemes, 40, 20),
      SLOT(cef_browser_host_t, close_browser, 40, 20),
      SLOT(cef_browser_host_t, invalidate, 248, 124),
      SLOT(cef_browser_host_t, send_focus_event, 288, 144),
      SLOT(cef_browser_process_handler_t, get_print_handler, 56, 28),
      SLOT(cef_browser_process_handler_t, on_before_child_process_launch, 40,
           20),
      SLOT(cef_browser_process_handler_t, on_context_initialized, 32, 16),
      SLOT(cef_browser_process_handler_t, on_render_process_thread_created, 48,
           24),
      SLOT(cef_browser_t, get_host, 32, 16),
      SLOT(cef_browser_t, get_identifier, 104, 52),
      SLOT(cef_browser_t, is_popup, 120, 60),
      SLOT(cef_browser_t, get_main_frame, 136, 68),
      SLOT(cef_browser_t, send_process_message, 192, 96),
      SLOT(cef_client_t, get_display_handler, 48, 24),
      SLOT(cef_client_t, get_life_span_handler, 112, 56),
      SLOT(cef_client_t, get_load_handler, 120, 60),
      SLOT(cef_client_t, get_render_handler, 128, 64),
      SLOT(cef_client_t, get_request_handler, 136, 68),
      SLOT(cef_client_t, on_process_message_received, 144, 72),
      SLOT(cef_command_line_t, append_switch, 144, 72),
      SLOT(cef_command_line_t, append_switch_with_value, 152, 76),
      SLOT(cef_command_line_t, get_switch_value, 128, 64),
      SLOT(cef_command_line_t, has_switch, 120, 60),
      SLOT(cef_display_handler_t, on_console_message, 80, 40),
      SLOT(cef_domnode_t, is_editable, 56, 28),
      SLOT(cef_frame_t, execute_java_script, 144, 72),
      SLOT(cef_frame_t, get_browser, 200, 100),
      SLOT(cef_frame_t, get_identifier, 176, 88),
      SLOT(cef_frame_t, get_url, 192, 96),
      SLOT(cef_frame_t, get_v8context, 208, 104),
      SLOT(cef_frame_t, is_main, 152, 76),
      SLOT(cef_frame_t, load_url, 128, 64),
      SLOT(cef_life_span_handler_t, do_close, 56, 28),
      SLOT(cef_life_span_handler_t, on_after_created, 40, 20),
      SLOT(cef_life_span_handler_t, on_before_close, 64, 32),
      SLOT(cef_list_value_t, get_bool, 128, 64),
      SLOT(cef_list_value_t, get_double, 144, 72),
      SLOT(cef_list_value_t, get_int, 136, 68),
      SLOT(cef_list_value_t, get_size, 88, 44),
      SLOT(cef_list_value_t, get_string, 152, 76),
      SLOT(cef_list_value_t, get_type, 112, 56),
      SLOT(cef_list_value_t, is_valid, 32, 16),
      SLOT(cef_list_value_t, set_bool, 200, 100),
      SLOT(cef_list_value_t, set_double, 216, 108),
      SLOT(cef_list_value_t, set_int, 208, 104),
      SLOT(cef_list_value_t, set_null, 192, 96),
      SLOT(cef_list_value_t, set_size, 80, 40),
      SLOT(cef_list_value_t, set_string, 224, 112),
      SLOT(cef_load_handler_t, on_load_end, 48, 24),
      SLOT(cef_load_handler_t, on_load_error, 56, 28),
      SLOT(cef_load_handler_t, on_load_start, 40, 20),
      SLOT(cef_load_handler_t, on_loading_state_change, 32, 16),
      SLOT(cef_process_message_t, get_argument_list, 64, 32),
      SLOT(cef_process_message_t, get_name, 56, 28),
      SLOT(cef_process_message_t, is_valid, 32, 16),
      SLOT(cef_render_handler_t, get_view_rect, 40, 20),
      SLOT(cef_render_handler_t, on_paint, 80, 40),
      SLOT(cef_render_process_handler_t, get_load_handler, 64, 32),
      SLOT(cef_render_process_handler_t, on_before_navigation, 72, 36),
      SLOT(cef_render_process_handler_t, on_browser_created, 48, 24),
      SLOT(cef_render_process_handler_t, on_browser_destroyed, 56, 28),
      SLOT(cef_render_process_handler_t, on_context_created, 80, 40),
      SLOT(cef_render_process_handler_t, on_context_released, 88, 44),
      SLOT(cef_render_process_handler_t, on_focused_node_changed, 104, 52),
      SLOT(cef_render_process_handler_t, on_process_message_received, 112, 56),
      SLOT(cef_render_process_handler_t, on_render_thread_created, 32, 16),
      SLOT(cef_render_process_handler_t, on_uncaught_exception, 96, 48),
      SLOT(cef_render_process_handler_t, on_web_kit_initialized, 40, 20),
      SLOT(cef_request_handler_t, on_render_process_terminated, 128, 64),
      SLOT(cef_request_t, get_url, 40, 20),
      SLOT(cef_resource_bundle_handler_t, get_data_resource, 40, 20),
      SLOT(cef_resource_bundle_handler_t, get_data_resource_for_scale, 48, 24),
      SLOT(cef_resource_bundle_handler_t, get_localized_string, 32, 16),
      SLOT(cef_scheme_registrar_t, add_custom_scheme, 32, 16),
      SLOT(cef_v8context_t, get_browser, 48, 24),
      SLOT(cef_v8context_t, get_frame, 56, 28),
      SLOT(cef_v8context_t, is_valid, 40, 20),
      SLOT(cef_v8exception_t, get_message, 32, 16),
      SLOT(cef_v8handler_t, execute, 32, 16),
      SLOT(cef_v8stack_trace_t, get_frame_count, 40, 20),
      SLOT(cef_v8value_t, get_bool_value, 136, 68),
      SLOT(cef_v8value_t, get_double_value, 160, 80),
      SLOT(cef_v8value_t, get_int_value, 144, 72),
      SLOT(cef_v8value_t, get_string_value, 176, 88),
      SLOT(cef_v8value_t, is_array, 112, 56),
      SLOT(cef_v8value_t, is_bool, 56, 28),
      SLOT(cef_v8value_t, is_double, 80, 40),
      SLOT(cef_v8value_t, is_function, 120, 60),
      SLOT(cef_v8value_t, is_int, 64, 32),
      SLOT(cef_v8value_t, is_null, 48, 24),
      SLOT(cef_v8value_t, is_object, 104, 52),
      SLOT(cef_v8value_t, is_string, 96, 48),
      SLOT(cef_v8value_t, is_undefined, 40, 20),
      SLOT(cef_v8value_t, is_valid, 32, 16),
  };
  ExpectOffsets(kCases);
}

}  // namespace
