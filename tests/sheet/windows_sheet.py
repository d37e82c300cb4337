#!/usr/bin/env python3
"""The calculation sheet of the Windows build of quelt, run through an emulator.

Usage: windows_sheet.py QUELT_EXE SOURCE OUTDIR LINUX_QUELT [emulator...]

QUELT_EXE is run (through the emulator, wine from the cross-build's
CMAKE_CROSSCOMPILING_EMULATOR; with none, directly) with --html on the
answers of the calculation sheet's program cases (calc_sheet_test.py: the
worked examples and designs under both rule sets), typed with CRLF line
ends as at a Windows console, and as a batch on the example schedule. Each
page must be well formed, hold no CR byte, and agree with the text report
of its own run as the Linux pages do with theirs.

LINUX_QUELT is the Linux build's program (build/quelt of the README's test
step). Where it exists it runs the same answers with LF line ends, and each
Windows page must be the same bytes as its page, as must each file that
--sheets writes for the example schedule. Where it does not, that
comparison is skipped, except in CI (CI=true), where it fails. OUTDIR keeps
both programs' pages.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calc_sheet_test as sheet  # noqa: E402

QUELT = None   # quelt.exe
LINUX = None   # the Linux build's quelt, or None where there is none
EMULATOR = []  # the command that runs quelt.exe
SOURCE = None
OUTDIR = None
TIMEOUT = 300  # seconds for one run; the emulator's first start can be slow


def run(command, options, stdin, name, schedule=False):
    """Runs `command` with --html page.html in a fresh folder holding the
    catalogue (and the example schedule); keeps the page as OUTDIR/NAME.html.
    Returns the status, the page's bytes and the report's text."""
    with tempfile.TemporaryDirectory(prefix="quelt_sheet_windows_") as folder:
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), folder)
        if schedule:
            shutil.copy(os.path.join(SOURCE, "examples", "schedule.csv"), folder)
        result = subprocess.run(command + options + ["--html", "page.html"], input=stdin,
                                capture_output=True, cwd=folder, timeout=TIMEOUT)
        page = os.path.join(folder, "page.html")
        data = b""
        if os.path.exists(page):
            with open(page, "rb") as f:
                data = f.read()
            shutil.copy(page, os.path.join(OUTDIR, name + ".html"))
    report = result.stdout.decode("ascii").replace("\r\n", "\n")
    return result.returncode, data, report, result.stderr


def run_sheets(command, options, name):
    """Runs `command` on the example schedule with --sheets out in a fresh
    folder; keeps the folder as OUTDIR/NAME. Returns the status and each
    file of the folder by name, as bytes."""
    with tempfile.TemporaryDirectory(prefix="quelt_sheet_windows_") as folder:
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), folder)
        shutil.copy(os.path.join(SOURCE, "examples", "schedule.csv"), folder)
        os.mkdir(os.path.join(folder, "out"))
        result = subprocess.run(command + ["--batch", "schedule.csv", "--summary", "s.csv",
                                           "--sheets", "out"] + options,
                                capture_output=True, cwd=folder, timeout=TIMEOUT)
        files = {}
        for file in os.listdir(os.path.join(folder, "out")):
            with open(os.path.join(folder, "out", file), "rb") as f:
                files[file] = f.read()
        shutil.rmtree(os.path.join(OUTDIR, name), ignore_errors=True)
        shutil.copytree(os.path.join(folder, "out"), os.path.join(OUTDIR, name))
    return result.returncode, files


# The example schedule as a batch under each rule set, and with a title
# block: under the standard's its beams give Lu and end conditions that they
# do not read, which standard error notes.
TITLE = ["--project", "Tower \"B\"", "--designer", "A. Eng", "--date", "2000-01-01"]
BATCHES = [("batch", []), ("batch_s16", sheet.S16), ("batch_titled", TITLE)]


def crlf(data):
    return data.replace(b"\n", b"\r\n")


class WindowsSheet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Each case on Windows: its status, page and report.
        cls.runs = {}
        for name, options, answers in sheet.CASES:
            stdin = crlf(sheet.answers_of(answers))
            cls.runs[name] = run(EMULATOR + [QUELT], options, stdin, "windows_" + name)
        cls.batches = {}
        for name, options in BATCHES:
            cls.batches[name] = run(EMULATOR + [QUELT], ["--batch", "schedule.csv"] + options, b"",
                                    "windows_" + name, schedule=True)

    def test_pages_are_whole_and_well_formed(self):
        for name, (status, page, _, stderr) in list(self.runs.items()) + list(
                self.batches.items()):
            with self.subTest(case=name):
                self.assertEqual(0, status, stderr)
                self.assertNotIn(b"\r", page)  # written as bytes, not as text
                parser = sheet.TreeParser(page.decode("utf-8"), strict=True)
                self.assertEqual([], parser.errors)

    def test_pages_agree_with_their_text_reports(self):
        rows = sheet.catalogue()
        for name, options, answers in sheet.CASES:
            with self.subTest(case=name):
                _, page, report, _ = self.runs[name]
                lines = sheet.answers_of(answers).decode("ascii").split()
                case = {"report": report, "answers": lines, "heading": sheet.HEADINGS[lines[0]],
                        "s16": "s16-19" in options}
                [section] = sheet.TreeParser(page.decode("utf-8"), strict=False).root.find_all(
                    "section", "design")
                sheet.check_against_report(self, case, section, rows)

    def test_pages_are_the_bytes_of_the_linux_program(self):
        if LINUX is None:
            message = "no Linux build of quelt to compare the pages with"
            if os.environ.get("CI") == "true":
                self.fail(message)
            self.skipTest(message)
        for name, options, answers in sheet.CASES:
            with self.subTest(case=name):
                status, page, _, _ = run([LINUX], options, sheet.answers_of(answers),
                                         "linux_" + name)
                self.assertEqual(0, status)
                self.assertTrue(page == self.runs[name][1], "%s: the pages differ" % name)
        for name, options in BATCHES:
            with self.subTest(case=name):
                status, page, _, _ = run([LINUX], ["--batch", "schedule.csv"] + options, b"",
                                         "linux_" + name, schedule=True)
                self.assertEqual(self.batches[name][0], status)
                self.assertTrue(page == self.batches[name][1], "%s: the pages differ" % name)
        # --sheets: the index and each member's page.
        status, linux = run_sheets([LINUX], TITLE, "linux_sheets")
        self.assertEqual(0, status)
        windows_status, windows = run_sheets(EMULATOR + [QUELT], TITLE, "windows_sheets")
        self.assertEqual(0, windows_status)
        self.assertEqual(12, len(linux))  # the index and 11 members
        self.assertEqual(sorted(linux), sorted(windows))
        for file in sorted(linux):
            self.assertTrue(linux[file] == windows[file], "%s: the pages differ" % file)


def main():
    global QUELT, LINUX, EMULATOR, SOURCE, OUTDIR
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    QUELT, SOURCE, OUTDIR = (os.path.abspath(a) for a in sys.argv[1:4])
    LINUX = os.path.abspath(sys.argv[4]) if os.access(sys.argv[4], os.X_OK) else None
    EMULATOR = sys.argv[5:]
    sheet.SOURCE = SOURCE
    os.makedirs(OUTDIR, exist_ok=True)
    print("Linux program: %s" % (LINUX or "none"))
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(WindowsSheet)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
