#include "render/render_main.h"

#include <string>

#include "include/cef_app.h"
#include "render/app/client_app.h"
#include "render/process_locale.h"
#include "render/store/data_cache.h"
#include "render/store/local_app_data_folder.h"
#include "render/store/path_separator.h"

namespace {

constexpr char16_t kDataFolderName[] = u"Tallowbrook";

}  // namespace

int RenderMain(const std::function<CefMainArgs()>& make_main_args) {
  SetProcessLocale();
  // The resolved folder ends in a separator unless it is empty.
  std::u16string data_folder =
      ResolveLocalAppDataFolder() + kDataFolderName + kPathSeparator;
  CefDataCache::GetInstance()->SetDataFolder(data_folder);
  CefMainArgs main_args = make_main_args();
  CefRefPtr<qel_cef::ClientApp> app = new qel_cef::ClientApp();
  int exit_code = CefExecuteProcess(main_args, app, nullptr);
  app = nullptr;
  return exit_code;
}
