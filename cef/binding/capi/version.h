// C declarations of libcef 3.2454: what the library says of its own build.
#ifndef CEF_BINDING_CAPI_VERSION_H_
#define CEF_BINDING_CAPI_VERSION_H_

#ifdef __cplusplus
extern "C" {
#endif

// |entry|: 0 the platform API hash, 1 the universal API hash, 2 the commit
// hash. The library owns the text.
const char* cef_api_hash(int entry);

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_VERSION_H_
