#!/usr/bin/env python3
"""End-to-end tests of the command line: help, version, usage errors and the
summary of a menu session.

Usage: cli_test.py <path-to-quelt> <project-source-dir> [group ...] [-- EMULATOR ...]

Each test runs the real binary (through EMULATOR, such as wine, when given) in
a fresh temporary working directory holding a copy of Sections.txt. The
summary's values are checked against the final blocks of the transcripts of
the same answers, read from the transcript, not recomputed.
"""

import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

QUELT = None
SOURCE = None
EMULATOR = []
TIMEOUT = 120

SUMMARY_HEADER = ("id,design,rules,Fy_MPa,Cf_kN,Mf_kNm,Vf_kN,L_mm,Lu_mm,K,sweeps,section,"
                  "mass_kg_m,class,governing,ratio,passes,warning")


def fixture(name):
    with open(os.path.join(SOURCE, "tests", "e2e", name), encoding="ascii", newline="") as f:
        return f.read()


def run(args, stdin_text="", workdir=None, catalogue=True):
    """Runs quelt with `args`; returns (status, stdout, stderr) with CR removed."""
    with tempfile.TemporaryDirectory(prefix="quelt-cli-") as tmp:
        cwd = workdir or tmp
        if catalogue:
            shutil.copy(os.path.join(SOURCE, "Sections.txt"), cwd)
        p = subprocess.run(EMULATOR + [QUELT] + args, input=stdin_text.encode("ascii"), cwd=cwd,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
    return (p.returncode, p.stdout.decode("utf-8").replace("\r\n", "\n"),
            p.stderr.decode("utf-8").replace("\r\n", "\n"))


def read_csv(text):
    return list(csv.DictReader(io.StringIO(text)))


def number(pattern, text):
    """Every number the regular expression's group captures, in order."""
    return [float(m) for m in re.findall(pattern, text)]


class Options(unittest.TestCase):
    def test_help_lists_every_option_and_the_exit_statuses(self):
        status, out, err = run(["--help"])
        self.assertEqual((0, ""), (status, err))
        for option in ("-h,--help", "--version", "--catalogue FILE", "--summary FILE",
                       "--batch SCHEDULE", "--reports DIR", "--jobs N", "--rules SET",
                       "--fy MPa", "--html FILE"):
            lines = [line for line in out.splitlines() if line.strip().startswith(option)]
            self.assertEqual(1, len(lines), option)
        for status_line in ("  0 ", "  1 ", "  2 ", "  3 ", "  64 "):
            self.assertIn("\n" + status_line, out)
        self.assertEqual(run(["-h"])[1], out)

    def test_version_names_the_project_version(self):
        self.assertEqual((0, "quelt 0.2.0\n", ""), run(["--version"]))

    def test_a_command_line_that_cannot_be_used_is_status_64_with_the_hint(self):
        cases = [
            (["--jobs", "0", "--batch", "x.csv"], "--jobs"),
            (["--jobs", "2"], "--jobs requires --batch"),
            (["--reports", "out"], "--reports requires --batch"),
            (["--summary"], "--summary"),
            (["--fy", "150"], "200 to 700"),
            (["--fy", "nan"], "200 to 700"),
            (["--fy", "350MPa"], "number"),
            (["--rules", "aisc"], "--rules"),
            (["--colour"], "--colour"),
            (["design"], "design"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                status, out, err = run(args, "1\n")
                self.assertEqual(64, status)
                self.assertEqual("", out)  # no design ran: not even the menu is drawn
                first, hint = err.splitlines()
                self.assertTrue(first.startswith("quelt: "), first)
                self.assertIn(reason, first)
                self.assertEqual("Try 'quelt --help'.", hint)


# The designs of the transcripts; each summary row must agree with the final
# block of its transcript.
TRANSCRIPTS = ["column_design", "beam_design", "beam_column_braced", "beam_column_unbraced"]


def final_block(transcript):
    return transcript[transcript.rindex("Final Section chosen is: "):]


def expected_summary(name):
    """The values of the summary row, read from the transcript's final block."""
    report = fixture(name + ".out")
    final = final_block(report)
    depth, mass = re.search(r"Final Section chosen is: W([\d.]+)x([\d.]+)", final).groups()
    klass = int(re.search(r"shapeclass: (\d)", final).group(1))
    K = number(r"(?:\n|: )K = ([\d.]+)", report)[-1]  # the last refinement's K
    answers = fixture(name + ".in").split()
    if name == "column_design":
        ratio = float(answers[1]) / number(r"Cr \(factored axial compressive resistance\) = "
                                           r"([\d.]+) kN", final)[-1]
    elif name == "beam_design":
        ratio = float(answers[1]) / number(r"\nMr: ([\d.]+) kNm", final)[-1]
    else:
        ratio = max(number(r"([\d.]+) <= 1 - \w", final))
    passes = "no" if "Warning" in final else "yes"
    return float(depth), float(mass), klass, K, ratio, passes


class Summary(unittest.TestCase):
    def test_each_transcript_gives_one_row_that_agrees_with_its_final_block(self):
        for name in TRANSCRIPTS:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                status, out, err = run(["--summary", "summary.csv"], fixture(name + ".in"), tmp)
                self.assertEqual((0, ""), (status, err))
                self.assertEqual(fixture(name + ".out"), out)  # the report is unchanged
                with open(os.path.join(tmp, "summary.csv"), encoding="utf-8", newline="") as f:
                    text = f.read()
                self.assertEqual(SUMMARY_HEADER, text.splitlines()[0])
                rows = read_csv(text)
                self.assertEqual(1, len(rows))
                row = rows[0]
                depth, mass, klass, K, ratio, passes = expected_summary(name)
                self.assertEqual("1", row["id"])
                self.assertEqual("W%gx%g" % (depth, mass), row["section"])
                self.assertEqual(mass, float(row["mass_kg_m"]))
                self.assertEqual(klass, int(row["class"]))
                self.assertEqual("%.6f" % K, "%.6f" % float(row["K"]))
                self.assertAlmostEqual(ratio, float(row["ratio"]), delta=2e-6 * ratio)
                self.assertEqual(passes, row["passes"])
                self.assertEqual(("quelt", "350"), (row["rules"], row["Fy_MPa"]))

    def test_rows_count_the_completed_designs_and_stay_when_input_ends_early(self):
        column = fixture("column_design.in").split()[:-1]  # without the exit key
        beam = fixture("beam_design.in").split()[:-1]
        # Two designs, then a third that the input ends inside: status 1, and
        # the two completed rows are kept.
        stdin = "\n".join(column + beam + ["1", "2500"]) + "\n"
        with tempfile.TemporaryDirectory() as tmp:
            status, _, err = run(["--summary", "s.csv"], stdin, tmp)
            self.assertEqual(1, status)
            self.assertIn("input ended", err)
            with open(os.path.join(tmp, "s.csv"), encoding="utf-8") as f:
                rows = read_csv(f.read())
        self.assertEqual([("1", "column"), ("2", "beam")], [(r["id"], r["design"]) for r in rows])
        self.assertEqual(["2500", ""], [r["Cf_kN"] for r in rows])
        self.assertEqual(["", "300"], [r["Mf_kNm"] for r in rows])

    def test_a_summary_that_cannot_be_written_is_status_2(self):
        with tempfile.TemporaryDirectory() as tmp:
            status, out, err = run(["--summary", os.path.join(tmp, "no", "s.csv")], "4\n", tmp)
        self.assertEqual(2, status)
        self.assertEqual("", out)
        self.assertTrue(err.startswith("quelt: cannot write the summary: "), err)


def groups():
    loader = unittest.TestLoader()
    return [name for name, value in globals().items()
            if isinstance(value, type) and issubclass(value, unittest.TestCase)
            and loader.getTestCaseNames(value)]


if __name__ == "__main__":
    args = sys.argv[1:]
    if args == ["--list"]:
        print("\n".join(groups()))
        sys.exit(0)
    if "--" in args:
        EMULATOR = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    QUELT = os.path.abspath(args[0])
    SOURCE = os.path.abspath(args[1])
    unittest.main(argv=[sys.argv[0]] + args[2:], verbosity=2)
