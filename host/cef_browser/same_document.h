#ifndef HOST_CEF_BROWSER_SAME_DOCUMENT_H_
#define HOST_CEF_BROWSER_SAME_DOCUMENT_H_

#include <string>

namespace host {

// Whether loading TO in a frame showing FROM only moves to a fragment of
// the same document: no page loads, so no load ends.
bool IsSameDocumentNavigation(const std::string& from, const std::string& to);

}  // namespace host

#endif  // HOST_CEF_BROWSER_SAME_DOCUMENT_H_
