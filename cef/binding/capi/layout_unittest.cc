// The size of every declared structure against libcef 3.2454's own layout,
// so that a missed or extra slot fails here instead of calling the wrong
// function.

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

constexpr bool k64Bit = sizeof(void*) == 8;

// Reference-counted structures: a cef_base_t, then function slots only.
struct SlotCase {
  const char* name;
  size_t size;
  size_t slots;  // as the library's headers list them
};

#define SLOTS(type, slots) \
  { #type, sizeof(type), slots }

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
  for (const SlotCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sizeof(cef_base_t) + c.slots * sizeof(void*), c.size);
  }
}

// Plain structures, with the sizes of the library's 64-bit and 32-bit
// Windows builds.
struct SizeCase {
  const char* name;
  size_t size;
  size_t size_64;
  size_t size_32;
};

#define SIZE(type, size_64, size_32) \
  { #type, sizeof(type), size_64, size_32 }

TEST(CapiLayoutTest, PlainStructuresHaveTheLibrarysSizes) {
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
    EXPECT_EQ(k64Bit ? c.size_64 : c.size_32, c.size);
  }
}

// Fields after string members and padding, where the library reads them.
struct OffsetCase {
  const char* name;
  size_t offset;
  size_t offset_64;
  size_t offset_32;
};

#define OFFSET(type, field, offset_64, offset_32) \
  { #type "." #field, offsetof(type, field), offset_64, offset_32 }

TEST(CapiLayoutTest, FieldsSitWhereTheLibraryReadsThem) {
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
  for (const OffsetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(k64Bit ? c.offset_64 : c.offset_32, c.offset);
  }
}

// Slots the binding calls, by their place among the structure's slots.
struct SlotIndexCase {
  const char* name;
  size_t offset;
  size_t index;  // as the library's headers list them
};

#define SLOT_INDEX(type, slot, index) \
  { #type "." #slot, offsetof(type, slot), index }

TEST(CapiLayoutTest, SlotsSitWhereTheLibraryCallsThem) {
  const SlotIndexCase kCases[] = {
      SLOT_INDEX(cef_frame_t, is_main, 15),
      SLOT_INDEX(cef_frame_t, get_identifier, 18),
      SLOT_INDEX(cef_frame_t, get_url, 20),
      SLOT_INDEX(cef_frame_t, get_browser, 21),
      SLOT_INDEX(cef_frame_t, get_v8context, 22),
      SLOT_INDEX(cef_v8context_t, is_valid, 1),
      SLOT_INDEX(cef_v8context_t, get_browser, 2),
      SLOT_INDEX(cef_v8context_t, get_frame, 3),
      SLOT_INDEX(cef_command_line_t, has_switch, 11),
      SLOT_INDEX(cef_command_line_t, get_switch_value, 12),
      SLOT_INDEX(cef_command_line_t, append_switch, 14),
      SLOT_INDEX(cef_command_line_t, append_switch_with_value, 15),
  };
  for (const SlotIndexCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sizeof(cef_base_t) + c.index * sizeof(void*), c.offset);
  }
}

}  // namespace
