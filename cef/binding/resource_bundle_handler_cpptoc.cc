#include "cef/binding/resource_bundle_handler_cpptoc.h"

namespace cef_binding {

namespace {

int CEF_CALLBACK GetLocalizedString(cef_resource_bundle_handler_t*,
                                    int,
                                    cef_string_t*) {
  return 0;
}

int CEF_CALLBACK GetDataResource(cef_resource_bundle_handler_t*,
                                 int,
                                 void**,
                                 size_t*) {
  return 0;
}

int CEF_CALLBACK GetDataResourceForScale(cef_resource_bundle_handler_t*,
                                         int,
                                         cef_scale_factor_t,
                                         void**,
                                         size_t*) {
  return 0;
}

}  // namespace

// static
void ResourceBundleHandlerCppToC::FillSlots(
    cef_resource_bundle_handler_t* structure) {
  structure->get_localized_string = &GetLocalizedString;
  structure->get_data_resource = &GetDataResource;
  structure->get_data_resource_for_scale = &GetDataResourceForScale;
}

}  // namespace cef_binding
