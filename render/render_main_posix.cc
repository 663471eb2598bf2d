#include "render/render_main.h"

int main(int argc, char* argv[]) {
  return RenderMain([argc, argv] { return CefMainArgs(argc, argv); });
}
