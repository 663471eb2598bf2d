// A source whose second CEF include names a header that only a stand-in has.
#include "include/cef_app.h"
#include "include/internal/cef_main_args.h"
