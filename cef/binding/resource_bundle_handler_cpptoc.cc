/*
 * Answers 0 to libcef's lookups of localized strings and resource data, through functions that
 * FillSlots stores in the C structure.
 */
#include "cef/binding/resource_bundle_handler_cpptoc.h"

namespace cef_binding {

namespace {

// Nothing is provided, whatever the arguments: nothing is touched.

int CEF_CALLBACK
resource_bundle_handler_get_localized_string(cef_resource_bundle_handler_t*,
                                             int,
                                             cef_string_t*) {
  // The output string is not written, so a caller has to go by the 0 and not by the string.
  return 0;
}

int CEF_CALLBACK
resource_bundle_handler_get_data_resource(cef_resource_bundle_handler_t*,
                                          int,
                                          void**,
                                          size_t*) {
  return 0;
}

int CEF_CALLBACK resource_bundle_handler_get_data_resource_for_scale(
    cef_resource_bundle_handler_t*,
    int,
    cef_scale_factor_t,
    void**,
    size_t*) {
  // The same answer for every scale factor; the data pointer and the size stay as the caller had
  // them.
  return 0;
}

}  // namespace

// static
void ResourceBundleHandlerCppToC::FillSlots(
    cef_resource_bundle_handler_t* structure) {
  // Each of these slots gets a real function, so a call through it returns 0.
  structure->get_localized_string =
      &resource_bundle_handler_get_localized_string;
  structure->get_data_resource = &resource_bundle_handler_get_data_resource;
  structure->get_data_resource_for_scale =
      &resource_bundle_handler_get_data_resource_for_scale;
}

}  // namespace cef_binding
