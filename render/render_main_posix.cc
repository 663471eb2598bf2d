/*
 * Hands the command line to RenderMain, wrapped for CEF on demand.
 */
#include "render/render_main.h"

int main(int argc, char* argv[]) {
  return qel_cef::RenderMain([argc, argv] { return CefMainArgs(argc, argv); });
}
