/*
 * Starts the echo app with the arguments main receives.
 */
#include "standin/testing/echo_app.h"

int main(int argc, char** argv) {
  return standin::RunEchoApp(CefMainArgs(argc, argv));
}
