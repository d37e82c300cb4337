#!/usr/bin/env python3
"""Makes the README's pictures of the calculation sheet: docs/calc_sheet.png,
docs/sheet_schedule.png and docs/sheet_member.png.

Usage: python3 docs/sheet_screenshot.py [QUELT]

Runs the README's column example (the answers of tests/e2e/column_design.in)
with `--html`, and the example schedule with `--sheets` (dated 2000-01-01),
from the project root, QUELT being the built program (build/quelt by
default), and takes a screenshot of the top of the column's page, of the
schedule's index and of the page of its first member with headless Chromium
(Debian's chromium). Run it again after a change to what the page shows.
"""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def screenshot(page, picture, folder, height):
    command = ["chromium", "--headless", "--disable-gpu", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-first-run",
               "--user-data-dir=" + os.path.join(folder, "profile"), "--hide-scrollbars",
               "--window-size=1000,%d" % height, "--screenshot=" + picture, "file://" + page]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")  # Chromium will not start as root without it
    subprocess.run(command, check=True, timeout=120, stderr=subprocess.DEVNULL)
    print("wrote", os.path.relpath(picture, ROOT))


def main():
    quelt = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "quelt"))
    docs = os.path.join(ROOT, "docs")
    with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
        page = os.path.join(folder, "column.html")
        with open(os.path.join(ROOT, "tests", "e2e", "column_design.in"), "rb") as answers:
            subprocess.run([quelt, "--html", page], stdin=answers, stdout=subprocess.DEVNULL,
                           cwd=ROOT, check=True, timeout=60)
        screenshot(page, os.path.join(docs, "calc_sheet.png"), folder, 1900)
        sheets = os.path.join(folder, "sheets")
        os.mkdir(sheets)
        subprocess.run([quelt, "--batch", "examples/schedule.csv", "--summary",
                        os.path.join(folder, "summary.csv"), "--sheets", sheets,
                        "--project", "Example schedule", "--date", "2000-01-01"],
                       stderr=subprocess.DEVNULL, cwd=ROOT, check=True, timeout=120)
        screenshot(os.path.join(sheets, "index.html"), os.path.join(docs, "sheet_schedule.png"),
                   folder, 640)
        screenshot(os.path.join(sheets, "column_cisc.html"),
                   os.path.join(docs, "sheet_member.png"), folder, 1300)


if __name__ == "__main__":
    main()
