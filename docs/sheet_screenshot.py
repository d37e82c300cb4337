#!/usr/bin/env python3
"""Makes docs/calc_sheet.png, the README's picture of a calculation sheet.

Usage: python3 docs/sheet_screenshot.py [QUELT]

Runs the README's column example (the answers of tests/e2e/column_design.in)
with `--html` from the project root, QUELT being the built program
(build/quelt by default), and takes a screenshot of the top of the page with
headless Chromium (Debian's chromium). Run it again after a change to what
the page shows.
"""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    quelt = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "quelt"))
    picture = os.path.join(ROOT, "docs", "calc_sheet.png")
    with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
        page = os.path.join(folder, "column.html")
        with open(os.path.join(ROOT, "tests", "e2e", "column_design.in"), "rb") as answers:
            subprocess.run([quelt, "--html", page], stdin=answers, stdout=subprocess.DEVNULL,
                           cwd=ROOT, check=True, timeout=60)
        command = ["chromium", "--headless", "--disable-gpu", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--no-first-run",
                   "--user-data-dir=" + os.path.join(folder, "profile"), "--hide-scrollbars",
                   "--window-size=1000,1900", "--screenshot=" + picture, "file://" + page]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium will not start as root without it
        subprocess.run(command, check=True, timeout=120, stderr=subprocess.DEVNULL)
    print("wrote", os.path.relpath(picture, ROOT))


if __name__ == "__main__":
    main()
