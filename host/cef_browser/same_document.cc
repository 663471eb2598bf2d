/*
 * Compares two addresses with their fragments cut off, and requires the target to have a fragment,
 * since going from "a#x" to "a" loads the page.
 */
#include "host/cef_browser/same_document.h"

namespace host {

namespace {

std::string WithoutFragment(const std::string& url) {
  // Without a '#', find gives npos and substr keeps the whole address.
  return url.substr(0, url.find('#'));
}

}  // namespace

bool IsSameDocumentNavigation(const std::string& from, const std::string& to) {
  return to.find('#') != std::string::npos && !from.empty() &&
         WithoutFragment(from) == WithoutFragment(to);
}

}  // namespace host
