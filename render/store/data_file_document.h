#ifndef RENDER_STORE_DATA_FILE_DOCUMENT_H_
#define RENDER_STORE_DATA_FILE_DOCUMENT_H_

#include <string>

// The text that the data file with |contents| holds under |key|: the
// document ends at the first zero byte, and is read with comments allowed
// and a root of any type; empty unless the root is an object and the member
// a single value. Throws what jsoncpp throws on deep nesting, and
// std::bad_alloc.
std::string LookUpDataFileMember(const std::string& contents,
                                 const std::string& key);

#endif  // RENDER_STORE_DATA_FILE_DOCUMENT_H_
