/*
 * Converts POSIX paths into the forms a program under Wine sees, measures its command line, and
 * finds the application-data folder of a Wine prefix. The path, URL and length functions work on
 * text alone and do not check that a file exists; only the folder search looks at the disk.
 */
#include "host/wine_paths.h"

#include <ctype.h>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "base/utf8.h"

namespace host {

namespace {

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Accepts a letter, then letters, digits, '+', '-' or '.' up to a colon: "data:x" passes, while
// "sub/c:d.html" is refused at its slash.
bool StartsWithScheme(const std::string& text) {
  if (text.empty() || !isalpha(static_cast<unsigned char>(text[0])))
    return false;
  for (size_t i = 1; i < text.size(); ++i) {
    const unsigned char c = text[i];
    if (c == ':')
      return true;
    if (!isalnum(c) && c != '+' && c != '-' && c != '.')
      return false;
  }
  return false;
}

// PATH with the bytes a URL path cannot hold as they are percent-encoded.
std::string EscapedPath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : path) {
    // '%' is not in the list, so a file name that holds "%20" becomes "%2520" and decodes back to
    // itself.
    if (isalnum(c) ||
        std::string("/-._~!$&'()*+,;=:@").find(c) != std::string::npos) {
      escaped += static_cast<char>(c);
    } else {
      // High four bits first: a blank, 0x20, becomes "%20".
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

// WORD's length on a Windows command line: in quotes when it holds a blank
// or is empty, a backslash before each quote it holds.
size_t QuotedLength(const std::string& word) {
  const std::u16string units = vorel::DecodeUtf8(word);
  // A non-empty word that decodes to nothing is counted in bytes, so it does not pass as empty.
  size_t length = units.empty() && !word.empty() ? word.size() : units.size();
  // Bytes will do here, as UTF-8 never uses the quote's byte inside a longer sequence.
  for (char c : word)
    length += c == '"';
  if (word.empty() || word.find_first_of(" \t") != std::string::npos)
    length += 2;
  return length;
}

}  // namespace

size_t WindowsCommandLineLength(const std::string& program,
                                const std::vector<std::string>& arguments) {
  size_t length = QuotedLength(WindowsPathUnderWine(program));
  // The 1 is the blank before the argument: /a/b.exe with "a b" gives 10 + 1 + 5 = 16.
  for (const std::string& argument : arguments)
    length += 1 + QuotedLength(argument);
  return length;
}

std::string WindowsPathUnderWine(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/')
      c = '\\';
  }
  return windows;
}

std::string PageUrl(const std::string& text,
                    const std::string& base_folder,
                    bool under_wine) {
  if (StartsWithScheme(text))
    return text;
  const std::string path =
      !text.empty() && text[0] == '/' ? text : base_folder + "/" + text;
  return (under_wine ? "file:///Z:" : "file://") + EscapedPath(path);
}

std::string WineLocalAppDataFolder(const std::string& prefix) {
  const std::string users = prefix + "/drive_c/users/";
  std::vector<std::string> candidates;
  // The current user's name is tried first, because readdir gives the others in no fixed order.
  if (const struct passwd* entry = getpwuid(getuid()))
    candidates.push_back(entry->pw_name);
  if (DIR* dir = opendir(users.c_str())) {
    while (const struct dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != ".." && name != "Public")
        candidates.push_back(name);
    }
    closedir(dir);
  }
  for (const std::string& user : candidates) {
    std::string folder = users + user + "/AppData/Local";
    if (IsDirectory(folder))
      return folder;
  }
  return std::string();
}

}  // namespace host
