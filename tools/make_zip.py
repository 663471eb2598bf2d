#!/usr/bin/env python3
"""Writes a zip archive whose bytes follow from its files' contents alone.

    make_zip.py ARCHIVE FOLDER NAME=PATH...

Each PATH goes in as FOLDER/NAME, in the byte order of the names, with the
time SOURCE_DATE_EPOCH (UTC; zip keeps even seconds), mode 0755 when PATH is
executable and 0644 otherwise, and deflate at level 9. Nothing of the
machine, the user, the folder or the clock enters the archive.
"""

import os
import sys
import time
import zipfile


def main(argv):
    if len(argv) < 4 or any("=" not in arg for arg in argv[3:]):
        sys.exit("usage: make_zip.py ARCHIVE FOLDER NAME=PATH...")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None or not epoch.isdigit():
        sys.exit("make_zip.py: SOURCE_DATE_EPOCH must give the files' time "
                 "in seconds")
    date_time = time.gmtime(int(epoch))[:6]
    archive, folder = argv[1], argv[2]
    files = dict(arg.split("=", 1) for arg in argv[3:])
    with zipfile.ZipFile(archive, "w") as out:
        for name in sorted(files):
            path = files[name]
            entry = zipfile.ZipInfo(f"{folder}/{name}", date_time)
            entry.create_system = 3  # Unix, so that the mode below is read
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                out.writestr(entry, data.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv)
