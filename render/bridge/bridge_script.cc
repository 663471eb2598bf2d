#include "render/bridge/bridge_script.h"

namespace qel_cef {

namespace {

constexpr char kNone[] = "";
constexpr char kFour[] = "    ";
constexpr char kEight[] = "        ";
constexpr char kTwoTabs[] = "\t\t";

struct Piece {
  const char* indent;
  const char* text;
};

constexpr Piece kPieces[] = {
    {kNone, "var WinNativeBridge;if (!WinNativeBridge)"},
    {kFour, "WinNativeBridge = {};(function() {"},
    {kFour, "WinNativeBridge.getAuth = function() {"},
    {kEight, "native function getAuth();"},
    {kEight, "return getAuth();"},
    {kFour, "};"},
    {kFour, "WinNativeBridge.toCreateCourse = function() {"},
    {kEight, "native function toCreateCourse();"},
    {kEight, "return toCreateCourse();"},
    {kFour, "};"},
    {kFour, "WinNativeBridge.toGrabOrders = function() {"},
    {kEight, "native function toGrabOrders();"},
    {kEight, "return toGrabOrders();"},
    {kFour, "};"},
    {kFour, "QelCefWebFunction = function(param) {"},
    {kTwoTabs, "native function QelCefWebFunction(param);"},
    {kTwoTabs, "return QelCefWebFunction(param);"},
    {kFour, "};"},
    {kFour, "WinNativeBridge.getToken = function() {"},
    {kEight, "native function getToken();"},
    {kEight, "return getToken();"},
    {kFour, "};})();"},
};

}  // namespace

std::string BuildBridgeScript() {
  std::string script;
  for (const Piece& piece : kPieces) {
    script += piece.indent;
    script += piece.text;
  }
  return script;
}

}  // namespace qel_cef
