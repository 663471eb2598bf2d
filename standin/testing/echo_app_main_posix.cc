#include "standin/testing/echo_app.h"

int main(int argc, char** argv) {
  return cef_testing::RunEchoApp(CefMainArgs(argc, argv));
}
