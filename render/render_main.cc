/*
 * Sets the locale, then the data folder, and only then makes the arguments and the application
 * object for CefExecuteProcess.
 */
#include "render/render_main.h"

#include <string>

#include "include/cef_app.h"
#include "render/app/client_app.h"
#include "render/process_locale.h"
#include "render/store/data_cache.h"
#include "render/store/data_file_path.h"
#include "render/store/local_app_data_folder.h"

namespace qel_cef {

int RenderMain(const std::function<CefMainArgs()>& make_main_args) {
  SetProcessLocale();
  CefDataCache::GetInstance()->SetDataFolder(
      DataFolderIn(ResolveLocalAppDataFolder()));
  CefMainArgs main_args = make_main_args();
  CefRefPtr<ClientApp> app = new ClientApp();
  int exit_code = CefExecuteProcess(main_args, app, nullptr);
  // Releases start-up's reference; the object lives on only if something else holds it.
  app = nullptr;
  return exit_code;
}

}  // namespace qel_cef
