/*
 * Keeps the process-wide list of script extensions and answers which of them declares a given
 * native function. CefRegisterExtension checks its input and appends to the vector behind
 * RegisteredExtensions; FindExtensionForNative scans the stored sources in that order with
 * DeclaresNativeFunction, a small text matcher that uses the character helpers above it. Nothing
 * is indexed, so each lookup reads the source texts afresh.
 */
#include "standin/runtime/extension_registry.h"

#include <algorithm>

namespace standin {
namespace {

bool IsIdentifierPart(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Whether |code| has |word| at |pos| as a whole word.
bool HasWordAt(const std::u16string& code,
               size_t pos,
               const std::u16string& word) {
  // compare() cuts its range at the end of the text, so a word that is only partly there compares
  // unequal. It throws when pos is beyond code.size(); find() and SkipSpaces never return such a
  // position for a match.
  if (code.compare(pos, word.size(), word) != 0)
    return false;
  const size_t end = pos + word.size();
  return (pos == 0 || !IsIdentifierPart(code[pos - 1])) &&
         (end == code.size() || !IsIdentifierPart(code[end]));
}

size_t SkipSpaces(const std::u16string& code, size_t pos) {
  while (pos < code.size() && IsSpace(code[pos]))
    ++pos;
  return pos;
}

bool IsLatin1(const std::u16string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char16_t c) { return c <= 0xFF; });
}

}  // namespace

std::vector<Extension>& RegisteredExtensions() {
  // Built on the first call, so registration does not depend on the order in which static objects
  // are initialized.
  static std::vector<Extension> extensions;
  return extensions;
}

bool DeclaresNativeFunction(const std::u16string& code,
                            const std::u16string& name) {
  if (name.empty())
    return false;
  const std::u16string kNative = u"native";
  // A failed candidate only moves the search on. For b in "native function a(); native function
  // b();" the hit at 0 fails on the name and the hit at 21 succeeds.
  for (size_t pos = code.find(kNative); pos != std::u16string::npos;
       pos = code.find(kNative, pos + 1)) {
    if (!HasWordAt(code, pos, kNative))
      continue;
    size_t next = SkipSpaces(code, pos + kNative.size());
    if (next == pos + kNative.size() || !HasWordAt(code, next, u"function"))
      continue;
    // 8 is the length of "function".
    const size_t after_function = next + 8;
    next = SkipSpaces(code, after_function);
    if (next == after_function || !HasWordAt(code, next, name))
      continue;
    // Spaces before the parenthesis are optional: both "f(" and "f (" match.
    next = SkipSpaces(code, next + name.size());
    if (next < code.size() && code[next] == u'(')
      return true;
  }
  return false;
}

const Extension* FindExtensionForNative(const CefString& name) {
  for (const Extension& extension : RegisteredExtensions()) {
    if (DeclaresNativeFunction(extension.code.ToString16(),
                               name.ToString16())) {
      // This points into the vector, so a later registration may leave it dangling when the
      // storage moves.
      return &extension;
    }
  }
  return nullptr;
}

}  // namespace standin

bool CefRegisterExtension(const CefString& extension_name,
                          const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> handler) {
  std::vector<standin::Extension>& extensions = standin::RegisteredExtensions();
  const bool taken = std::any_of(extensions.begin(), extensions.end(),
                                 [&](const standin::Extension& extension) {
                                   return extension.name == extension_name;
                                 });
  // A refusal leaves the registry as it was. U+00FF is the last character accepted in the code; a
  // null handler is accepted here, and Renderer::CallNative reports an error for it.
  if (extension_name.empty() || javascript_code.empty() || taken ||
      !standin::IsLatin1(javascript_code.ToString16())) {
    return false;
  }
  extensions.push_back({extension_name, javascript_code, handler});
  return true;
}
