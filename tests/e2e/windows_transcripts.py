#!/usr/bin/env python3
"""End-to-end tests of the Windows build of quelt, run through an emulator.

Usage: windows_transcripts.py <path-to-quelt.exe> <project-source-dir> [emulator...]

The emulator (wine, from the cross-build's CMAKE_CROSSCOMPILING_EMULATOR) is
the command that runs quelt.exe; with none, quelt.exe is run directly. Each
run gets a fresh temporary working directory with a copy of Sections.txt.

A Windows report is a text file: every line ends in CRLF and none in a bare
LF. Once its CRLF are read as LF it must equal the Linux transcript of the
same answers, byte for byte, with the same exit status and standard error.
The pseudo-terminal tests have no Windows counterpart here: under the
emulator there is no real console to drive.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

QUELT = None     # quelt.exe, from the command line
SOURCE = None    # the project's source directory, from the command line
EMULATOR = []    # the command that runs quelt.exe, from the command line
TIMEOUT = 120    # seconds; the first start of an emulator can be slow

CF_PROMPT = "Enter Cf (kN - Max Compressive axial force the column has to carry):"
L_PROMPT = "Enter L (mm - Length of the column to be designed):"
MISSING = "Can't find the Sections file called Sections"
MENU = ("\n      DESIGN SOFTWARE QUELT\n"
        + "*" * 33
        + "\nPRESS 1 FOR COLUMN DESIGN"
        "\nPRESS 2 FOR BEAM DESIGN"
        "\nPRESS 3 FOR BEAM-COLUMN DESIGN"
        "\nPRESS 4 TO EXIT"
        "\nEnter Your Choice: ")


def fixture(name):
    with open(os.path.join(SOURCE, "tests", "e2e", name), "rb") as f:
        return f.read()


def crlf(data):
    return data.replace(b"\n", b"\r\n")


def run_quelt(stdin, catalogue=None, copy_catalogue=True, options=()):
    """Runs quelt.exe with piped input; returns (status, stdout, stderr) as bytes.
    The working directory gets Sections.txt: `catalogue` if given, else the
    project's own, or none at all."""
    with tempfile.TemporaryDirectory(prefix="quelt-windows-") as workdir:
        target = os.path.join(workdir, "Sections.txt")
        if catalogue is not None:
            with open(target, "wb") as f:
                f.write(catalogue)
        elif copy_catalogue:
            shutil.copy(os.path.join(SOURCE, "Sections.txt"), target)
        p = subprocess.run(EMULATOR + [QUELT] + list(options), input=stdin, cwd=workdir,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
    return p.returncode, p.stdout, p.stderr


class WindowsTest(unittest.TestCase):
    def assertWindowsText(self, data, expected, what):
        """`data` has CRLF line ends only and, read with LF, equals `expected`."""
        bare = re.search(rb"(?<!\r)\n", data)
        self.assertIsNone(bare, "%s: a bare LF at byte %d" % (what, bare.start() if bare else 0))
        actual = data.replace(b"\r\n", b"\n")
        if actual == expected:
            return
        a = actual.split(b"\n")
        e = expected.split(b"\n")
        n = next((i for i, (x, y) in enumerate(zip(a, e)) if x != y), min(len(a), len(e)))
        keep = os.path.join(tempfile.gettempdir(), "quelt-windows-" + what.replace(" ", "_") + ".out")
        with open(keep, "wb") as f:
            f.write(data)
        self.fail("%s differs at line %d:\n  expected: %r\n  actual:   %r\n"
                  "(%d lines expected, %d printed; the whole output is in %s)"
                  % (what, n + 1, e[n] if n < len(e) else "<end>",
                     a[n] if n < len(a) else "<end>", len(e), len(a), keep))

    def assertRun(self, result, status, stdout, stderr, what):
        """`stderr` is the text expected, or a pattern it must match whole."""
        self.assertEqual(status, result[0], "%s: exit status; stderr %r" % (what, result[2]))
        self.assertWindowsText(result[1], stdout, what + " stdout")
        if isinstance(stderr, bytes):
            self.assertWindowsText(result[2], stderr, what + " stderr")
        else:
            self.assertWindowsText(result[2], result[2].replace(b"\r\n", b"\n"), what + " stderr")
            self.assertRegex(result[2].replace(b"\r\n", b"\n"), stderr, what + " stderr")


class Transcripts(WindowsTest):
    def test_every_transcript_with_lf_and_with_crlf_answers(self):
        names = sorted(os.path.basename(p)[:-3]
                       for p in glob.glob(os.path.join(SOURCE, "tests", "e2e", "*.in")))
        self.assertTrue(names, "no transcripts found")
        for name in names:
            for answers, lineends in ((fixture(name + ".in"), "LF"),
                                      (crlf(fixture(name + ".in")), "CRLF")):
                with self.subTest(name=name, answers=lineends):
                    self.assertRun(run_quelt(answers), 0, fixture(name + ".out"), b"",
                                   "%s, %s answers" % (name, lineends))

    def test_the_transcripts_under_the_standards_rules(self):
        # tests/e2e/s16/: the same designs run with --rules s16-19 --fy 345.
        names = sorted(os.path.basename(p)[:-3]
                       for p in glob.glob(os.path.join(SOURCE, "tests", "e2e", "s16", "*.in")))
        self.assertTrue(names, "no transcripts found")
        for name in names:
            with self.subTest(name=name):
                answers = fixture(os.path.join("s16", name + ".in"))
                self.assertRun(run_quelt(answers, options=["--rules", "s16-19", "--fy", "345"]),
                               0, fixture(os.path.join("s16", name + ".out")), b"",
                               "s16 %s" % name)

    def test_ctrl_z_in_piped_answers_is_an_ordinary_byte(self):
        # Piped input is binary: a Ctrl+Z line before the Cf answer is a wrong
        # answer, refused and asked again, as on Linux; it does not end the input
        # (which would end the design with status 1 at the Cf prompt).
        lines = fixture("column_design.in").split(b"\n")
        answers = crlf(b"\n".join(lines[:1] + [b"\x1a"] + lines[1:]))
        golden = fixture("column_design.out")
        prompt = CF_PROMPT.encode("ascii")
        expected = golden.replace(prompt, prompt + b"Please enter a number.\n" + prompt, 1)
        self.assertRun(run_quelt(answers), 0, expected, b"", "Ctrl+Z answer")

    def test_a_crlf_catalogue_gives_the_same_report(self):
        # Sections.txt saved by a Windows editor has CRLF lines.
        with open(os.path.join(SOURCE, "Sections.txt"), "rb") as f:
            catalogue = crlf(f.read())
        self.assertRun(run_quelt(fixture("column_design.in"), catalogue), 0,
                       fixture("column_design.out"), b"", "CRLF catalogue")


class InstalledProgram(WindowsTest):
    def test_the_catalogue_beside_the_program_serves_any_working_folder(self):
        # As the zip lays it out: quelt.exe with Sections.txt beside it, run
        # from a folder that holds no Sections.txt.
        with tempfile.TemporaryDirectory(prefix="quelt-windows-app-") as app, \
                tempfile.TemporaryDirectory(prefix="quelt-windows-") as workdir:
            program = os.path.join(app, "quelt.exe")
            shutil.copy(QUELT, program)
            shutil.copy(os.path.join(SOURCE, "Sections.txt"), app)
            p = subprocess.run(EMULATOR + [program], input=fixture("column_design.in"),
                               cwd=workdir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=TIMEOUT)
        self.assertRun((p.returncode, p.stdout, p.stderr), 0, fixture("column_design.out"), b"",
                       "catalogue beside the program")


class ExitStatus(WindowsTest):
    def test_statuses_and_standard_error_as_on_linux(self):
        golden = fixture("column_design.out")
        answers = fixture("column_design.in").split(b"\n")
        at_l = golden.index(L_PROMPT.encode("ascii")) + len(L_PROMPT)
        menu = golden[:golden.index(b"1\nYOU SELECTED")]
        # Piped answers end after the closing steps of a design without its
        # catalogue; the folder is the working directory as Windows names it.
        missing = (menu + b"1\nYOU SELECTED COLUMN DESIGN\n\n\n" + MISSING.encode("ascii")
                   + b"\n\n\nPress any key to continue . . . \n")
        no_catalogue = re.compile(rb"\Aquelt: cannot design without the catalogue: Sections\.txt in "
                                  rb"[A-Za-z]:\\[^\n]*quelt-windows-[^\n\\]*: "
                                  rb"No such file or directory\n\Z")
        cases = [
            # (what, answers, catalogue copied, status, stdout, stderr)
            ("end of input inside a design", b"\n".join(answers[:2]) + b"\n", True, 1,
             golden[:at_l], b"quelt: input ended before the design was complete\n"),
            ("end of input at the menu", b"", True, 0, menu, b""),
            ("the exit key first", b"4", True, 0, menu + b"4\nYOU SELECTED EXIT\n\n\n", b""),
            ("no catalogue", b"1\n300\n4\n", False, 3, missing, no_catalogue),
        ]
        for what, stdin, copy, status, stdout, stderr in cases:
            with self.subTest(what):
                self.assertRun(run_quelt(stdin, copy_catalogue=copy), status, stdout, stderr, what)


class FailedWrite(WindowsTest):
    def test_a_report_that_cannot_be_written_ends_with_status_2_and_the_reason(self):
        # As on Linux: a full device or a closed standard output, and, with
        # no SIGPIPE on Windows, a reader that has gone away after the menu.
        menu = fixture("column_design.out")[:len(MENU)]
        self.assertEqual(MENU.encode("ascii"), menu)
        column = fixture("column_design.in")
        cases = [
            ("full device", "No space left on device"),
            ("closed stdout", "Bad file descriptor"),
            ("reader gone", "Broken pipe"),
        ]
        for what, reason in cases:
            with self.subTest(what):
                status, err = self.run_failing(what, column, menu)
                self.assertEqual(2, status, err)
                self.assertWindowsText(err, b"quelt: cannot write the report: %s\n"
                                       % reason.encode("ascii"), what + " stderr")

    def run_failing(self, what, answers, menu):
        """Runs quelt.exe with the column answers and standard output on
        /dev/full, closed, or a pipe closed once the menu is read; returns
        (status, stderr)."""
        with tempfile.TemporaryDirectory(prefix="quelt-windows-") as workdir:
            shutil.copy(os.path.join(SOURCE, "Sections.txt"), workdir)
            with tempfile.TemporaryFile() as stdin:
                stdin.write(answers)
                stdin.seek(0)
                if what == "reader gone":
                    p = subprocess.Popen(EMULATOR + [QUELT], stdin=stdin, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, cwd=workdir)
                    shown = p.stdout.read(len(crlf(menu)))
                    p.stdout.close()
                    err = p.stderr.read()
                    p.stderr.close()
                    self.assertEqual(crlf(menu), shown)
                    return p.wait(TIMEOUT), err
                with open(os.devnull if what == "closed stdout" else "/dev/full", "wb") as out:
                    closing = (lambda: os.close(1)) if what == "closed stdout" else None
                    p = subprocess.run(EMULATOR + [QUELT], stdin=stdin, stdout=out,
                                       stderr=subprocess.PIPE, cwd=workdir, timeout=TIMEOUT,
                                       preexec_fn=closing)
                return p.returncode, p.stderr


def main():
    global QUELT, SOURCE, EMULATOR
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    QUELT = os.path.abspath(sys.argv[1])
    SOURCE = os.path.abspath(sys.argv[2])
    EMULATOR = sys.argv[3:]
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
