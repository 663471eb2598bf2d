#!/usr/bin/env python3
"""Lays out a CEF 3.2454 binary distribution's build inputs from a checkout.

A binary distribution holds include/ (with the generated cef_version.h),
libcef_dll/ (the client side of the C++ wrapper only) and Release/ (libcef and
its import library). This makes the same tree from a git checkout of CEF's
branch 2454 at the commit of the libcef build render runs on, so that
`cmake -DCEF_ROOT=OUT` can be tried without a downloaded distribution:

  make_cef_sdk.py --checkout CEF_GIT_DIR --out OUT [--libcef-dll libcef.dll]

With --libcef-dll (a Windows libcef.dll) the DLL goes to OUT/Release and an
import library OUT/Release/libcef.lib is made from its exports with gendef
and x86_64-w64-mingw32-dlltool.
"""

import argparse
import ast
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile

COMMIT = "2782fb8fc85f55b87ea3c8bedaccec243eba65ed"

# The facts of the libcef build made from COMMIT.
CEF_VERSION_MAJOR = 3
CEF_COMMIT_NUMBER = 1344
CHROME_VERSION = (45, 0, 2454, 101)
COPYRIGHT_YEAR = 2015
API_HASH_UNIVERSAL = "9d8715660726cbfa51d66c41a3adec95309552b1"
API_HASH_PLATFORM = {
    "OS_WIN": "66b3cacab3812623bf9f2ecf96847f222ce8869e",
    "OS_MACOSX": "7d7f7520ed63d3f7fd222f8920218d9c103605ff",
    "OS_LINUX": "4cfe16540ae76324a0d3ab1a58cf5c817cc85c0f",
}

# The gypi lists whose libcef_dll/ files make the client-side wrapper.
WRAPPER_LISTS = ("libcef_dll_wrapper_sources_common", "autogen_client_side")


def git(checkout, *args):
    return subprocess.run(["git", "-C", checkout, *args], check=True,
                          stdout=subprocess.PIPE).stdout


def gypi_variables(checkout, name):
    text = git(checkout, "show", f"{COMMIT}:{name}").decode()
    return ast.literal_eval(text)["variables"]


def wrapper_files(checkout):
    variables = {**gypi_variables(checkout, "cef_paths.gypi"),
                 **gypi_variables(checkout, "cef_paths2.gypi")}
    files = set()
    pending = list(WRAPPER_LISTS)
    while pending:
        for entry in variables[pending.pop()]:
            if entry.startswith("<@(") and entry.endswith(")"):
                pending.append(entry[3:-1])
            elif entry.startswith("libcef_dll/"):
                files.add(entry)
    return files


def version_header():
    chrome = dict(zip(("MAJOR", "MINOR", "BUILD", "PATCH"), CHROME_VERSION))
    version = f"{CEF_VERSION_MAJOR}.{CHROME_VERSION[2]}.{CEF_COMMIT_NUMBER}.g{COMMIT[:7]}"
    lines = [
        "// Version facts of the libcef build this tree describes.",
        "#ifndef CEF_INCLUDE_CEF_VERSION_H_",
        "#define CEF_INCLUDE_CEF_VERSION_H_",
        "",
        f'#define CEF_VERSION "{version}"',
        f"#define CEF_VERSION_MAJOR {CEF_VERSION_MAJOR}",
        f"#define CEF_COMMIT_NUMBER {CEF_COMMIT_NUMBER}",
        f'#define CEF_COMMIT_HASH "{COMMIT}"',
        f"#define COPYRIGHT_YEAR {COPYRIGHT_YEAR}",
        "",
        *(f"#define CHROME_VERSION_{part} {value}" for part, value in chrome.items()),
        "",
        "#define DO_MAKE_STRING(p) #p",
        "#define MAKE_STRING(p) DO_MAKE_STRING(p)",
        "",
        "#ifndef APSTUDIO_HIDDEN_SYMBOLS",
        "",
        '#include "include/internal/cef_export.h"',
        "",
        "#ifdef __cplusplus",
        'extern "C" {',
        "#endif",
        "",
        f'#define CEF_API_HASH_UNIVERSAL "{API_HASH_UNIVERSAL}"',
    ]
    for index, (platform, value) in enumerate(API_HASH_PLATFORM.items()):
        lines.append(f"#{'if' if index == 0 else 'elif'} defined({platform})")
        lines.append(f'#define CEF_API_HASH_PLATFORM "{value}"')
    lines += [
        "#endif",
        "",
        "// Entry 0 to 5: CEF major version, commit number, Chrome major, minor,",
        "// build and patch.",
        "CEF_EXPORT int cef_version_info(int entry);",
        "",
        "// Entry 0: the platform's API hash, 1: the universal one, 2: the commit.",
        "CEF_EXPORT const char* cef_api_hash(int entry);",
        "",
        "#ifdef __cplusplus",
        "}",
        "#endif",
        "",
        "#endif  // APSTUDIO_HIDDEN_SYMBOLS",
        "",
        "#endif  // CEF_INCLUDE_CEF_VERSION_H_",
    ]
    return "\n".join(lines) + "\n"


def extract(checkout, out, wanted):
    archive = git(checkout, "archive", "--format=tar", COMMIT, "include",
                  "libcef_dll")
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        members = [m for m in tar.getmembers()
                   if m.isfile() and wanted(m.name)]
        tar.extractall(out, members=members)


def make_import_library(dll, release):
    shutil.copy(dll, os.path.join(release, "libcef.dll"))
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(["gendef", os.path.abspath(dll)], cwd=work, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["x86_64-w64-mingw32-dlltool",
                        "-d", os.path.join(work, "libcef.def"),
                        "-l", os.path.join(release, "libcef.lib"),
                        "-D", "libcef.dll"], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--checkout", required=True,
                        help="a git directory of CEF holding commit " + COMMIT)
    parser.add_argument("--out", required=True)
    parser.add_argument("--libcef-dll", help="a Windows libcef.dll of that build")
    args = parser.parse_args()

    files = wrapper_files(args.checkout)
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    extract(args.checkout, args.out,
            lambda name: name.startswith("include/") or name in files)
    with open(os.path.join(args.out, "include", "cef_version.h"), "w") as f:
        f.write(version_header())

    release = os.path.join(args.out, "Release")
    os.makedirs(release)
    if args.libcef_dll:
        make_import_library(args.libcef_dll, release)
    print(f"{args.out}: include/, {len(files)} wrapper files under libcef_dll/"
          + (", Release/libcef.dll and libcef.lib" if args.libcef_dll else ""))


if __name__ == "__main__":
    sys.exit(main())
