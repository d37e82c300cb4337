#!/usr/bin/env python3
"""End-to-end tests of the command line: help, version, usage errors, the
summary of a menu session, and batches of member schedules with their reports.

Usage: cli_test.py <path-to-quelt> <project-source-dir> [group ...] [-- EMULATOR ...]

Each test runs the real binary (through EMULATOR, such as wine, when given) in
a fresh temporary working directory holding a copy of Sections.txt. The
summary's values are checked against the final blocks of the transcripts of
the same answers, read from the transcript, not recomputed, or against the
hand values of tests/e2e/README.md. A batch is checked against menu sessions
of the same members: the summary row and the design part of the report must
be the same.
"""

import csv
import io
import math
import os
import random
import re
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import harness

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


def sanitized():
    """Whether the program is a build with AddressSanitizer."""
    with open(QUELT, "rb") as f:
        return b"__asan_init" in f.read()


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
            (["--jobs", "1025", "--batch", "x.csv"], "--jobs"),
            (["--jobs", "2"], "--jobs requires --batch"),
            (["--reports", "out"], "--reports requires --batch"),
            (["--summary"], "--summary"),
            (["--fy", "150"], "200 to 700"),
            (["--fy", "199.99"], "200 to 700"),
            (["--fy", "700.01"], "200 to 700"),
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

    def test_the_yield_strengths_at_the_bounds_are_taken(self):
        # 200 and 700 MPa are in the range: the batch designs every member at
        # that yield strength, as its summary's Fy column says.
        for Fy in ("200", "700"):
            with self.subTest(Fy=Fy), tempfile.TemporaryDirectory() as tmp:
                shutil.copy(os.path.join(SOURCE, "examples", "schedule.csv"), tmp)
                status, out, err = run(["--batch", "schedule.csv", "--fy", Fy], "", tmp)
                # The example's beams give a Vf, which only --rules s16-19 reads.
                self.assertEqual((0, "note: the default rules read no Vf; its values are passed over\n"),
                                 (status, err))
                rows = read_csv(out)
                self.assertEqual(11, len(rows))
                self.assertEqual({Fy}, {row["Fy_MPa"] for row in rows})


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

    def test_fy_under_the_default_rules_sets_the_yield_strength_of_the_checks(self):
        # column_design under --fy 345, final block: W250x73 at K 0.698698 (Fy
        # takes no part in K), KL/r 37.791172 and Fe = 1973921.3155 / 37.791172^2
        # = 1382.130714 MPa as at 350 (tests/e2e/README.md); (345 / Fe)^1.34 = 0.249615^1.34 = 0.155719, (1.155719)^(1/1.34) =
        # 1.114050, Cr = 0.9 x 9290 x 0.345 / 1.114050 = 2884.545 / 1.114050
        # = 2589.241955 kN, ratio 2500 / 2589.241955 = 0.965534.
        with tempfile.TemporaryDirectory() as tmp:
            status, out, err = run(["--fy", "345", "--summary", "s.csv"],
                                   fixture("column_design.in"), tmp)
            row = read_csv(read(os.path.join(tmp, "s.csv")))[0]
        self.assertEqual((0, ""), (status, err))
        self.assertIn("YOU SELECTED COLUMN DESIGN\n\n\nRules: QUELT, Fy = 345 MPa\n", out)
        final = final_block(out)
        self.assertTrue(final.startswith("Final Section chosen is: W250.000000x73.000000\n"))
        self.assertIn("Fe = 1382.130714 MPa\n"
                      "Cr (factored axial compressive resistance) = 2589.241955 kN\n", final)
        self.assertEqual(("345", "W250x73", "0.698698", "yes"),
                         (row["Fy_MPa"], row["section"], "%.6f" % float(row["K"]),
                          row["passes"]))
        self.assertAlmostEqual(2500 / 2589.241955, float(row["ratio"]), delta=1e-9)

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

    def test_each_row_is_in_the_file_while_the_menu_waits_for_the_next_answer(self):
        if EMULATOR:
            self.skipTest("the file is read while the program runs, which needs it native")
        answers = " ".join(fixture("column_design.in").split()[:-1]) + "\n"  # no exit key
        with tempfile.TemporaryDirectory() as tmp, tempfile.TemporaryFile() as report:
            shutil.copy(os.path.join(SOURCE, "Sections.txt"), tmp)
            p = subprocess.Popen([QUELT, "--summary", "s.csv"], stdin=subprocess.PIPE,
                                 stdout=report, stderr=subprocess.PIPE, cwd=tmp)
            p.stdin.write(answers.encode("ascii"))
            p.stdin.flush()  # and left open: the menu waits for its next key
            path = os.path.join(tmp, "s.csv")
            deadline = time.monotonic() + TIMEOUT
            while time.monotonic() < deadline and not (
                    os.path.exists(path) and read(path).count("\n") == 2):
                time.sleep(0.01)
            rows = read_csv(read(path))
            still_waiting = p.poll() is None
            p.stdin.close()
            status = p.wait(TIMEOUT)
            p.stderr.close()
        self.assertTrue(still_waiting)
        self.assertEqual(0, status)
        self.assertEqual([("1", "column", "W250x73")],
                         [(r["id"], r["design"], r["section"]) for r in rows])

    def test_a_summary_that_cannot_be_written_is_status_2(self):
        with tempfile.TemporaryDirectory() as tmp:
            status, out, err = run(["--summary", os.path.join(tmp, "no", "s.csv")], "4\n", tmp)
        self.assertEqual(2, status)
        self.assertEqual("", out)
        self.assertTrue(err.startswith("quelt: cannot write the summary: "), err)


# The schedule's columns as examples/schedule.csv writes them.
SCHEDULE_COLUMNS = ["id", "design", "Cf", "Mf", "L", "Lu", "ends", "w1", "Mmax", "Ma", "Mb", "Mc",
                    "braced", "member1", "support1", "support2", "member2"]

# Each design's menu key, its questions in the order the dialogue asks them,
# and the questions of one refinement, asked again at every refinement.
DIALOGUE = {
    "column": ("1", ["Cf", "L", "Lu", "ends"], ["member1", "support1", "member2"]),
    "beam": ("2", ["Mf", "L", "Lu", "ends", "Mmax", "Ma", "Mb", "Mc"],
             ["member1", "support1", "support2"]),
    "beam-column": ("3", ["Cf", "Mf", "L", "Lu", "ends", "w1", "Mmax", "Ma", "Mb", "Mc", "braced"],
                    ["member1", "support1", "support2", "member2"]),
}


def menu_answers(member, refinements):
    """The answers a menu session types for the schedule row `member` (a
    dict), with `refinements` refinements, without the exit key."""
    key, questions, refinement = DIALOGUE[member["design"]]
    once = []
    for q in refinement:
        if q.startswith("member"):
            once += list(re.fullmatch(r"W([\d.]+)x([\d.]+)", member[q]).groups())
        else:
            once.append(member[q])
    return [key] + [member[q] for q in questions] + once * refinements


def schedule_text(rows, columns=SCHEDULE_COLUMNS):
    """A schedule of `rows` (dicts; a missing key is an empty field)."""
    lines = [",".join(columns)]
    lines += [",".join(row.get(c, "") for c in columns) for row in rows]
    return "\n".join(lines) + "\n"


def write(path, text, newline="\n"):
    with open(path, "w", encoding="utf-8", newline=newline) as f:
        f.write(text)


def read(path):
    """A file the program wrote, with the Windows line ends of a text file
    turned back into LF."""
    with open(path, "rb") as f:
        return f.read().decode("utf-8").replace("\r\n", "\n")


def design_part(transcript):
    """The design of a one-design menu session: from its first prompt to the
    end of its final block, without the menu's closing steps."""
    start = re.search(r"YOU SELECTED [A-Z -]+ DESIGN\n\n\n", transcript).end()
    end = transcript.index("\n\n\nPress any key to continue . . . \n\n      DESIGN SOFTWARE",
                           start)
    return transcript[start:end]


def interactive(member, refinements, workdir):
    """Runs the menu on the answers of `member`; returns the transcript and
    the one summary row of the session."""
    stdin = "\n".join(menu_answers(member, refinements) + ["4"]) + "\n"
    status, out, err = run(["--summary", "menu.csv"], stdin, workdir)
    if (status, err) != (0, "") or not out.endswith("YOU SELECTED EXIT\n\n\n"):
        raise AssertionError("the menu session of %s ended with status %d: %s"
                             % (member["id"], status, err))
    rows = read_csv(read(os.path.join(workdir, "menu.csv")))
    if len(rows) != 1:
        raise AssertionError("%s: %d summary rows" % (member["id"], len(rows)))
    return out, rows[0]


def not_designed(summary):
    """What a batch tells standard error of the error rows of `summary`, one
    summary row for each schedule row: each row not designed, named by its id
    (by its row where it has none), with the reason its summary row gives."""
    return "".join("not designed: %s: %s\n" % (r["id"] or "row %d" % n, r["warning"])
                   for n, r in enumerate(summary, 1) if r["passes"] == "error")


def without_id(row):
    return {k: v for k, v in row.items() if k != "id"}


# The members of the four transcripts as schedule rows, and the values of
# their final blocks worked out by hand in README.md: section, class, K, the
# governing check and its ratio (demand over resistance).
TRANSCRIPT_MEMBERS = [
    ({"id": "C1", "design": "column", "Cf": "2500", "L": "3500", "Lu": "8000", "ends": "4",
      "member1": "W310x97", "support1": "2", "member2": "W310x60"},
     ("W250x73", "2", 0.698698, "Cf/Cr", 2500 / 2621.637006)),
    ({"id": "B1", "design": "beam", "Mf": "300", "L": "6000", "Lu": "3500", "ends": "4",
      "Mmax": "100", "Ma": "75", "Mb": "100", "Mc": "75", "member1": "W250x73", "support1": "1",
      "support2": "2"},
     ("W410x60", "1", 0.567050, "Mf/Mr", 300 / 337.082386)),
    # Braced: cross-section 0.839448, overall 0.778976, additional 0.251776,
    # KL/r 39.166592 / 200; lateral-torsional buckling governs.
    ({"id": "BC1", "design": "beam-column", "Cf": "2000", "Mf": "100", "L": "4000", "Lu": "3500",
      "ends": "4", "w1": "0.6", "Mmax": "100", "Ma": "100", "Mb": "100", "Mc": "100",
      "braced": "1", "member1": "W310x97", "support1": "2", "support2": "2",
      "member2": "W310x60"},
     ("W310x79", "2", 0.615434, "lateral-torsional", 0.922911)),
    # Not braced: overall 0.775129, lateral-torsional 0.910102.
    ({"id": "BC2", "design": "beam-column", "Cf": "1000", "Mf": "200", "L": "4000", "Lu": "3500",
      "ends": "4", "w1": "0.6", "Mmax": "100", "Ma": "100", "Mb": "100", "Mc": "100",
      "braced": "2", "member1": "W310x97", "support1": "1", "support2": "2",
      "member2": "W310x60"},
     ("W360x72", "1", 0.621676, "lateral-torsional", 0.910102)),
]


def member(name, **changes):
    """A transcript member with some fields changed (None: left empty)."""
    row = dict(next(m for m, _ in TRANSCRIPT_MEMBERS if m["id"] == name))
    for column, value in changes.items():
        row[column] = "" if value is None else value
    return row


# Rows that cannot be designed and the words of their refusal: those of the
# interactive prompt where the menu asks the same question.
BAD_ROWS = [
    (member("C1", id="word", Cf="abc"), "Cf: Please enter a number."),
    (member("C1", id="unit", L="3500mm"), "L: Please enter a number."),
    (member("C1", id="nan", Lu="nan"), "Lu: Please enter a number."),
    (member("C1", id="negative", L="-3500"), "L: Please enter a value greater than 0."),
    (member("B1", id="zero", Lu="0"), "Lu: Please enter a value greater than 0."),
    (member("BC1", id="pull", Cf="-10"), "Cf: Please enter a value of 0 or more."),
    (member("BC1", id="w1", w1="1.2"), "w1: Please enter a value from 0.4 to 1.0."),
    (member("B1", id="mmax", Mmax="0"), "Mmax: Please enter a value greater than 0."),
    (member("C1", id="ends5", ends="5"), "ends: Please enter 1, 2, 3 or 4."),
    (member("C1", id="ends2.5", ends="2.5"), "ends: Please enter a whole number."),
    (member("BC1", id="braced", braced="yes"), "braced: Please enter a whole number."),
    (member("B1", id="support", support2="no"), "support2: Please enter a whole number."),
    (member("BC1", id="truss", design="truss"),
     'design: "truss" is no design: column, beam or beam-column.'),
    (member("C1", id="absent", member1="W310x98"),
     "member1: W310.000000x98.000000 is not in Sections.txt. Please enter another section."),
    (member("C1", id="tiny", member2="W1e-310x60"),
     "member2: W0.000000x60.000000 is not in Sections.txt. Please enter another section."),
    (member("C1", id="noW", member2="310x60"), "member2: Please enter a section such as W310x97."),
    (member("C1", id="empty", Lu=None), "Lu: Please enter a number."),
    (member("B1", id="nomember", member1=None), "member1: Please enter a section such as W310x97."),
    (member("C1", id="unread", Mf="5"), "Mf: a column design reads no Mf; leave it empty."),
    (member("B1", id="unread2", braced="1"), "braced: a beam design reads no braced; leave it empty."),
    (member("C1", id=None), "id: every member needs an id."),
]


class Batch(unittest.TestCase):
    def batch(self, schedule, args=(), workdir=None):
        """Runs --batch on the schedule text; returns (status, summary rows,
        stderr) with the summary read from standard output."""
        with tempfile.TemporaryDirectory() as tmp:
            tmp = workdir or tmp
            write(os.path.join(tmp, "s.csv"), schedule)
            status, out, err = run(["--batch", "s.csv"] + list(args), "", tmp)
        self.assertEqual(SUMMARY_HEADER, out.splitlines()[0] if out else "", err)
        return status, read_csv(out), err

    def assert_hand_values(self, row, expected):
        section, klass, K, governing, ratio = expected
        self.assertEqual((section, klass, governing, "2", "yes", ""),
                         (row["section"], row["class"], row["governing"], row["sweeps"],
                          row["passes"], row["warning"]))
        self.assertEqual("%.6f" % K, "%.6f" % float(row["K"]))
        self.assertAlmostEqual(ratio, float(row["ratio"]), delta=2e-6 * ratio)

    def test_every_good_row_agrees_with_the_hand_values_of_its_transcript(self):
        status, rows, err = self.batch(schedule_text([m for m, _ in TRANSCRIPT_MEMBERS]))
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(["C1", "B1", "BC1", "BC2"], [r["id"] for r in rows])
        for row, (m, expected) in zip(rows, TRANSCRIPT_MEMBERS):
            with self.subTest(m["id"]):
                self.assert_hand_values(row, expected)
                self.assertEqual((m["design"], "quelt", "350"),
                                 (row["design"], row["rules"], row["Fy_MPa"]))
                self.assertEqual([m.get(c, "") for c in ("Cf", "Mf", "L", "Lu")],
                                 [row["Cf_kN"], row["Mf_kNm"], row["L_mm"], row["Lu_mm"]])
                self.assertEqual("", row["Vf_kN"])

    def test_each_bad_row_is_named_with_its_column_and_the_good_rows_are_designed(self):
        # The good rows between and after the bad ones, so that a bad row
        # cannot stop or shift the rest.
        good = [m for m, _ in TRANSCRIPT_MEMBERS]
        rows = []
        for i, (bad, _) in enumerate(BAD_ROWS):
            rows += [bad, good[i % 4]]
        status, summary, err = self.batch(schedule_text(rows))
        self.assertEqual(1, status)
        self.assertEqual(2 * len(BAD_ROWS), len(summary))
        self.assertEqual(not_designed(summary), err)
        for i, (bad, why) in enumerate(BAD_ROWS):
            with self.subTest(bad["id"]):
                row = summary[2 * i]
                self.assertEqual((bad["id"], bad["design"], "error", "row %d, %s" % (2 * i + 1, why)),
                                 (row["id"], row["design"], row["passes"], row["warning"]))
                self.assertEqual("", row["section"] + row["K"] + row["ratio"] + row["Cf_kN"])
                self.assert_hand_values(summary[2 * i + 1], TRANSCRIPT_MEMBERS[i % 4][1])

    def test_a_column_missing_from_the_header_refuses_the_rows_that_read_it(self):
        columns = [c for c in SCHEDULE_COLUMNS if c != "w1"]
        status, rows, err = self.batch(schedule_text([m for m, _ in TRANSCRIPT_MEMBERS], columns))
        self.assertEqual(["yes", "yes", "error", "error"], [r["passes"] for r in rows])
        missing = "the schedule has no w1 column; a beam-column needs the moment factor w1"
        self.assertEqual(["row 3: " + missing, "row 4: " + missing],
                         [r["warning"] for r in rows[2:]])
        self.assertEqual((1, "not designed: BC1: row 3: %s\nnot designed: BC2: row 4: %s\n"
                          % (missing, missing)), (status, err))

    def test_a_design_whose_K_or_ratio_is_no_number_is_an_error_row(self):
        # Lu 1e308: the beams' term 2e6 Ix / Lu is about 1e-300, G about 1e304,
        # 3 Ga Gb overflows and K = inf / inf is no number. L 1e308: KL/r is
        # about 1e306, Fe about 0, Cr 0 and Cf / Cr infinite.
        cases = [
            (member("C1", id="lu", Lu="1e308"), "row 1: the design gives K = nan: check L and Lu"),
            (member("C1", id="l", L="1e308"),
             "row 2: the design gives ratio = inf: check Cf, L and Lu"),
            (member("B1", id="beam", Lu="1e308"),
             "row 3: the design gives K = nan: check L and Lu"),
            (member("BC1", id="bc", L="1e308"),
             "row 4: the design gives ratio = inf: check Cf, Mf, L and Lu"),
        ]
        status, rows, err = self.batch(schedule_text([m for m, _ in cases] + [member("C1")]))
        self.assertEqual(1, status)
        self.assertEqual([("error", reason) for _, reason in cases] + [("yes", "")],
                         [(r["passes"], r["warning"]) for r in rows])

        # The menu designs the first and says it does not pass.
        with tempfile.TemporaryDirectory() as tmp:
            answers = "\n".join(menu_answers(cases[0][0], 1) + ["4"]) + "\n"
            status, out, err = run(["--summary", "menu.csv"], answers, tmp)
            row = read_csv(read(os.path.join(tmp, "menu.csv")))[0]
        self.assertEqual((0, ""), (status, err))
        self.assertIn("Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!", final_block(out))
        self.assertEqual("no", row["passes"])

    def test_a_slenderness_fail_that_decides_nothing_is_in_the_warning_column(self):
        # Braced, K 1 (ends 1), L 8000, Cf 20, Mf 5: the lightest row, W100x19.3,
        # passes the four checks. Its KL/r about y is 8000 / sqrt(1.61e6 / 2470)
        # = 8000 / 25.530870 = 313.347, above 200: printed as FAIL, the governing
        # check (313.347 / 200 = 1.566735), and the final block's warning.
        slender = {"id": "slender", "design": "beam-column", "Cf": "20", "Mf": "5",
                   "L": "8000", "Lu": "3500", "ends": "1", "w1": "1.0", "Mmax": "5", "Ma": "5",
                   "Mb": "5", "Mc": "5", "braced": "1", "member1": "W310x97", "support1": "2",
                   "support2": "2", "member2": "W310x60"}
        status, rows, err = self.batch(schedule_text([slender]))
        self.assertEqual((0, "1 of 1 members do not pass: slender\n"), (status, err))
        row = rows[0]
        self.assertEqual(("W100x19.3", "KL/r", "no"),
                         (row["section"], row["governing"], row["passes"]))
        self.assertEqual("Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!", row["warning"])
        self.assertAlmostEqual(8000 / math.sqrt(1.61e6 / 2470) / 200, float(row["ratio"]),
                               delta=1e-9)
        self.assertAlmostEqual(1.566735, float(row["ratio"]), delta=1e-6)

    def test_the_columns_may_stand_in_any_order_and_the_file_as_a_spreadsheet_writes_it(self):
        # A byte-order mark, CRLF line ends, quoted fields, spaces around the
        # answers (an id keeps its spaces) and blank lines: the same rows.
        plain = schedule_text([m for m, _ in TRANSCRIPT_MEMBERS])
        columns = list(reversed(SCHEDULE_COLUMNS))
        lines = ['"' + '","'.join(columns) + '"']
        for m, _ in TRANSCRIPT_MEMBERS:
            fields = [m["id"] if c == "id" else ' "%s"\t' % m[c] if c in m else " "
                      for c in columns]
            lines += ["", ",".join(fields)]
        status, rows, err = self.batch("\ufeff" + "\r\n".join(lines) + "\r\n")
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(self.batch(plain)[1], rows)

    def test_a_value_beyond_the_headers_columns_is_an_error(self):
        # "2,500" unquoted shifts the row by one field.
        text = schedule_text([member("C1")]).replace("column,2500,", "column,2,500,")
        status, rows, err = self.batch(text)
        beyond = 'row 1, field 18: "W310x60" stands beyond the header\'s 17 columns.'
        self.assertEqual((1, "not designed: C1: " + beyond + "\n"), (status, err))
        self.assertEqual(beyond, rows[0]["warning"])
        # Empty fields there, as a spreadsheet pads its rows, are no values.
        text = schedule_text([member("C1")])
        header, row = text.splitlines()
        status, rows, _ = self.batch(header + "\n" + row + ", ,\n")
        self.assertEqual((0, "yes"), (status, rows[0]["passes"]))

    @unittest.skipIf(sys.platform != "linux", "the limit on memory is Linux's")
    def test_threads_that_cannot_start_end_the_batch_with_status_2_and_no_files(self):
        # 999 threads' stacks do not fit in 256 MiB of address space, so the
        # system refuses a thread (a limit that holds for root too, as
        # RLIMIT_NPROC does not).
        if EMULATOR:
            self.skipTest("the limit would bind the emulator")
        if sanitized():
            self.skipTest("a sanitizer build maps its shadow memory beyond the limit")
        import resource
        limit = 256 << 20

        def preexec():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        with tempfile.TemporaryDirectory() as tmp:
            shutil.copy(os.path.join(SOURCE, "Sections.txt"), tmp)
            write(os.path.join(tmp, "s.csv"), schedule_text([member("C1")]))
            p = subprocess.run([QUELT, "--batch", "s.csv", "--jobs", "1000", "--html", "page.html",
                                "--summary", "summary.csv"], cwd=tmp, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT,
                               preexec_fn=preexec)
            left = sorted(os.listdir(tmp))
        self.assertEqual((2, b""), (p.returncode, p.stdout))
        self.assertEqual(b"quelt: cannot start 1000 threads: Resource temporarily unavailable\n",
                         p.stderr)
        self.assertEqual(["Sections.txt", "s.csv"], left)  # no page, no summary, no temporary file

    def test_the_output_is_the_same_for_every_number_of_jobs(self):
        # More rows than one piece of work holds, errors among them.
        good = [m for m, _ in TRANSCRIPT_MEMBERS]
        rows = [dict(m, id="m%d" % i) for i, m in
                enumerate((good + [bad for bad, _ in BAD_ROWS[:3]]) * 200)]
        text = schedule_text(rows)
        outputs = []
        for jobs in ("1", "2", "8"):
            with tempfile.TemporaryDirectory() as tmp:
                write(os.path.join(tmp, "s.csv"), text)
                outputs.append(run(["--batch", "s.csv", "--jobs", jobs], "", tmp))
        self.assertEqual(1, outputs[0][0])
        self.assertEqual(1 + len(rows), len(outputs[0][1].splitlines()))
        self.assertEqual(outputs[0], outputs[1])
        self.assertEqual(outputs[0], outputs[2])

    def test_the_summary_goes_to_the_named_file_or_else_to_standard_output(self):
        text = schedule_text([member("C1")])
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), text)
            status, out, err = run(["--batch", "s.csv", "--summary", "out.csv"], "", tmp)
            self.assertEqual((0, "", ""), (status, out, err))
            in_file = read(os.path.join(tmp, "out.csv"))
            self.assertEqual((0, in_file, ""), run(["--batch", "s.csv"], "", tmp))
        self.assertEqual(["C1"], [r["id"] for r in read_csv(in_file)])

    def test_a_header_that_cannot_be_used_is_status_64(self):
        cases = [
            ("id,design,Cf,Colour\n", 'unknown column "Colour"'),
            ("id,design,cf\n", 'unknown column "cf"'),
            ("design,Cf,L\n", "the header needs the columns id and design"),
            ("id,Cf,L\n", "the header needs the columns id and design"),
            ("id,design,L,L\n", 'the column "L" is named twice'),
            ("", "has no header"),
            ("\n\n", "has no header"),
        ]
        for header, reason in cases:
            with self.subTest(header), tempfile.TemporaryDirectory() as tmp:
                write(os.path.join(tmp, "s.csv"), header + "C1,column,2500,3500\n" * bool(header.strip()))
                status, out, err = run(["--batch", "s.csv"], "", tmp)
                self.assertEqual((64, ""), (status, out))
                self.assertEqual(1, len(err.splitlines()), err)
                self.assertTrue(err.startswith("quelt: "), err)
                self.assertIn(reason, err)

    def test_a_schedule_that_cannot_be_read_is_status_2(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.mkdir(os.path.join(tmp, "folder.csv"))
            for name in ("missing.csv", "folder.csv"):
                with self.subTest(name):
                    status, out, err = run(["--batch", name], "", tmp)
                    self.assertEqual((2, ""), (status, out))
                    self.assertTrue(err.startswith("quelt: cannot read the schedule: "), err)
                    self.assertEqual(1, len(err.splitlines()), err)

    def test_a_summary_that_cannot_be_written_is_status_2(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text([member("C1")]))
            status, out, err = run(["--batch", "s.csv", "--summary", os.path.join("no", "s.csv")],
                                   "", tmp)
        self.assertEqual((2, ""), (status, out))
        self.assertTrue(err.startswith("quelt: cannot write the summary: "), err)

    def test_a_summary_that_fills_the_disk_on_any_worker_is_status_2(self):
        # The rows are written by whichever worker finds them done: a write
        # that fails on a thread of the pool ends the batch as on the first.
        if EMULATOR or not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full for the program")
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), generated_schedule(3000, 8))
            for jobs in ("1", "8"):
                status, out, err = run(["--batch", "s.csv", "--summary", "/dev/full", "--jobs",
                                        jobs], "", tmp)
                self.assertEqual((2, ""), (status, out))
                self.assertEqual("quelt: cannot write the summary: /dev/full: No space left on "
                                 "device\n", err.splitlines(True)[-1])

    def test_a_summary_over_the_schedule_is_refused_and_the_schedule_kept(self):
        text = schedule_text([dict(member("C1"), id="m%d" % i) for i in range(2000)])
        with tempfile.TemporaryDirectory() as tmp:
            os.mkdir(os.path.join(tmp, "sub"))
            path = os.path.join(tmp, "s.csv")
            write(path, text)
            for summary in ("s.csv", os.path.join("sub", os.pardir, "s.csv")):
                with self.subTest(summary):
                    status, out, err = run(["--batch", "s.csv", "--summary", summary], "", tmp)
                    self.assertEqual((2, ""), (status, out))
                    self.assertEqual("quelt: cannot write the summary: %s is the schedule\n"
                                     % summary, err)
                    self.assertEqual(text, read(path))

    def test_a_refused_catalogue_designs_nothing_and_is_status_3(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text([member("C1")]))
            write(os.path.join(tmp, "Sections.txt"), "1 2 3\n")
            status, out, err = run(["--batch", "s.csv"], "", tmp, catalogue=False)
        self.assertEqual((3, ""), (status, out))
        self.assertTrue(err.startswith("quelt: cannot design without the catalogue: "), err)
        self.assertEqual(1, len(err.splitlines()), err)


class Reports(unittest.TestCase):
    def test_an_id_that_is_no_plain_file_name_or_repeats_one_is_an_error_row(self):
        unsafe = ["../x", "a/b", "a\\b", "C:x", ".hidden", "CON", "nul.txt", "com1", "Lpt9.log",
                  "a b", "x" * 101]
        fine = ["beam", "x" * 100, "W310x97-1_a.b"]
        rows = [member("B1", id=i) for i in fine + unsafe + ["Beam"]]
        with tempfile.TemporaryDirectory() as tmp:
            os.mkdir(os.path.join(tmp, "out"))
            write(os.path.join(tmp, "s.csv"), schedule_text(rows))
            status, out, err = run(["--batch", "s.csv", "--reports", "out"], "", tmp)
            written = sorted(os.listdir(os.path.join(tmp, "out")))
            around = sorted(os.listdir(tmp))
            # Without reports an id names no file, and every row is designed.
            plain = run(["--batch", "s.csv"], "", tmp)
        self.assertEqual(1, status)
        self.assertEqual(sorted(i + ".txt" for i in fine), written)
        self.assertEqual(sorted(["out", "s.csv", "Sections.txt"]), around)
        summary = read_csv(out)
        self.assertEqual(not_designed(summary), err)
        self.assertEqual(["yes"] * len(fine) + ["error"] * (len(unsafe) + 1),
                         [r["passes"] for r in summary])
        for n, row in enumerate(summary[len(fine):-1], len(fine) + 1):
            self.assertEqual('row %d, id: "%s" cannot name a report file '
                             "(letters, digits, '.', '-', '_')." % (n, row["id"]), row["warning"])
        self.assertEqual('row %d, id: "Beam" names an earlier member.' % len(rows),
                         summary[-1]["warning"])
        self.assertEqual((0, ""), (plain[0], plain[2]))
        self.assertEqual(["yes"] * len(rows), [r["passes"] for r in read_csv(plain[1])])

    def test_a_link_in_the_folder_is_kept_and_the_file_it_points_to_replaced(self):
        posix_only(self)  # under wine the program sees no link, only the file
        with tempfile.TemporaryDirectory() as tmp:
            os.mkdir(os.path.join(tmp, "out"))
            target = os.path.join(tmp, "target.txt")
            write(target, "old\n")
            os.symlink(target, os.path.join(tmp, "out", "C1.txt"))
            write(os.path.join(tmp, "s.csv"), schedule_text([member("C1")]))
            status, _, err = run(["--batch", "s.csv", "--reports", "out"], "", tmp)
            self.assertEqual((0, ""), (status, err))
            report = os.path.join(tmp, "out", "C1.txt")
            self.assertEqual(target, os.readlink(report))
            self.assertEqual(design_part(fixture("column_design.out")), read(target))
            self.assertEqual(["C1.txt"], os.listdir(os.path.join(tmp, "out")))
            self.assertEqual(sorted(["out", "s.csv", "Sections.txt", "target.txt"]),
                             sorted(os.listdir(tmp)))

    def test_a_folder_that_is_not_there_is_status_2(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text([member("C1")]))
            write(os.path.join(tmp, "file"), "")
            for folder in ("missing", "file"):
                with self.subTest(folder):
                    status, out, err = run(["--batch", "s.csv", "--reports", folder], "", tmp)
                    self.assertEqual((2, ""), (status, out))
                    self.assertTrue(err.startswith("quelt: cannot write the report: "), err)

    def test_the_reports_are_the_same_for_every_number_of_jobs(self):
        rows = [dict(m, id="m%d" % i) for i, (m, _) in enumerate(TRANSCRIPT_MEMBERS * 10)]
        rows.insert(7, BAD_ROWS[0][0])
        texts = []
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text(rows))
            for jobs in ("1", "8"):
                folder = os.path.join(tmp, "out" + jobs)
                os.mkdir(folder)
                result = run(["--batch", "s.csv", "--jobs", jobs, "--reports", folder], "", tmp)
                texts.append((result, {name: read(os.path.join(folder, name))
                                       for name in os.listdir(folder)}))
        self.assertEqual(1, texts[0][0][0])
        self.assertEqual(40, len(texts[0][1]))
        self.assertEqual(texts[0], texts[1])
        transcripts = ["column_design", "beam_design", "beam_column_braced", "beam_column_unbraced"]
        for i in range(40):
            self.assertEqual(design_part(fixture(transcripts[i % 4] + ".out")),
                             texts[0][1]["m%d.txt" % i])

    @unittest.skipIf(sys.platform != "linux", "the peak memory of a child is Linux's")
    def test_the_memory_of_a_batch_with_reports_on_many_threads_stays_flat(self):
        # Each worker of a batch keeps its class blocks for the whole batch.
        # Threads started for each piece of 60 rows took about 45 KiB a row
        # more; the same 15 workers for the whole batch keep it flat.
        if EMULATOR:
            self.skipTest("the emulator's memory is not the program's")
        if sanitized():
            self.skipTest("a sanitizer build keeps freed memory aside")
        with open(os.path.join(SOURCE, "examples", "schedule.csv"), newline="") as f:
            example = list(csv.DictReader(f))
        peaks = []
        for count in (300, 3000):
            rows = [dict(example[i % len(example)], id="m%d" % i) for i in range(count)]
            with tempfile.TemporaryDirectory() as tmp:
                shutil.copy(os.path.join(SOURCE, "Sections.txt"), tmp)
                os.mkdir(os.path.join(tmp, "out"))
                write(os.path.join(tmp, "s.csv"), schedule_text(rows, list(example[0])))
                p = subprocess.Popen([QUELT, "--batch", "s.csv", "--reports", "out", "--jobs",
                                      "15", "--summary", "summary.csv"], cwd=tmp,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
                _, status, usage = os.wait4(p.pid, 0)
                p.returncode = os.waitstatus_to_exitcode(status)
                self.assertEqual(0, p.returncode)
                self.assertEqual(count, len(os.listdir(os.path.join(tmp, "out"))))
            # KiB; the kernel carries the high-water mark across exec, so a
            # peak below this script's own size reads as that size.
            peaks.append(usage.ru_maxrss)
        # 2700 rows more: about 120 MiB more with a thread for each piece.
        self.assertLess(peaks[1] - peaks[0], 16 << 10, peaks)


def posix_only(test):
    """Skips `test` where the files it makes (FIFOs, links, device nodes)
    are not files of the platform the program runs on."""
    if EMULATOR or os.name != "posix":
        test.skipTest("FIFOs, links and device nodes are files of POSIX systems")


def read_fifo_into(path, got):
    """A thread that reads the FIFO `path` to its end into the list `got`."""
    def reader():
        with open(path, "rb") as f:
            got.append(f.read().decode("utf-8"))
    thread = threading.Thread(target=reader, daemon=True)
    thread.start()
    return thread


def read_socket_into(path, got):
    """A thread that listens on the socket `path` and reads the one
    connection it takes to its end into the list `got`."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)

    def reader():
        connection, _ = server.accept()
        data = b""
        while True:
            chunk = connection.recv(65536)
            if not chunk:
                break
            data += chunk
        connection.close()
        server.close()
        got.append(data.decode("utf-8"))
    thread = threading.Thread(target=reader, daemon=True)
    thread.start()
    return thread


def leftovers(folder):
    """The temporary files left in `folder` and the folders below it."""
    return [name for _, _, files in os.walk(folder) for name in files if ".tmp" in name]


class OutputFiles(unittest.TestCase):
    """What each output path is: a file replaced whole, a link followed, a
    device or a FIFO written in place, or standard output for `-`."""

    def test_a_fifo_a_socket_a_link_and_a_device_are_written_in_place_and_stay_so(self):
        posix_only(self)
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text([member("C1"), member("B1")]))
            status, _, err = run(["--batch", "s.csv", "--html", "plain.html"], "", tmp)
            self.assertEqual((0, ""), (status, err))
            expected_page = read(os.path.join(tmp, "plain.html"))
            for option in ("--html", "--summary"):
                with self.subTest(option, target="fifo"):
                    fifo = os.path.join(tmp, "fifo")
                    os.mkfifo(fifo)
                    got = []
                    thread = read_fifo_into(fifo, got)
                    status, out, err = run(["--batch", "s.csv", option, "fifo"], "", tmp)
                    thread.join(TIMEOUT)
                    self.assertEqual((0, ""), (status, err))
                    self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
                    if option == "--html":
                        self.assertEqual([expected_page], got)
                    else:
                        self.assertEqual(2, len(read_csv(got[0])))
                    os.remove(fifo)
                with self.subTest(option, target="socket"):
                    sock = os.path.join(tmp, "sock")
                    got = []
                    thread = read_socket_into(sock, got)
                    status, out, err = run(["--batch", "s.csv", option, "sock"], "", tmp)
                    thread.join(TIMEOUT)
                    self.assertEqual((0, ""), (status, err))
                    self.assertTrue(stat.S_ISSOCK(os.lstat(sock).st_mode))
                    if option == "--html":
                        self.assertEqual([expected_page], got)
                    else:
                        self.assertEqual(2, len(read_csv(got[0])))
                    os.remove(sock)
                with self.subTest(option, target="link"):
                    write(os.path.join(tmp, "old.txt"), "old\n")
                    os.symlink("old.txt", os.path.join(tmp, "link"))
                    status, out, err = run(["--batch", "s.csv", option, "link"], "", tmp)
                    self.assertEqual((0, ""), (status, err))
                    self.assertEqual("old.txt", os.readlink(os.path.join(tmp, "link")))
                    written = read(os.path.join(tmp, "old.txt"))
                    if option == "--html":
                        self.assertEqual(expected_page, written)
                    else:
                        self.assertEqual(2, len(read_csv(written)))
                    os.remove(os.path.join(tmp, "link"))
                with self.subTest(option, target="device"):
                    # A node of our own with /dev/null's numbers: the machine's
                    # /dev/null is never put at risk.
                    if os.geteuid() != 0:
                        self.skipTest("only root makes device nodes")
                    node = os.path.join(tmp, "null")
                    os.mknod(node, stat.S_IFCHR | 0o666, os.stat("/dev/null").st_rdev)
                    status, out, err = run(["--batch", "s.csv", option, "null"], "", tmp)
                    self.assertEqual((0, ""), (status, err))
                    self.assertTrue(stat.S_ISCHR(os.lstat(node).st_mode))
                    os.remove(node)
            self.assertEqual([], leftovers(tmp))

    def test_the_menus_page_in_a_fifo_is_written_once_when_the_session_ends(self):
        posix_only(self)
        column = fixture("column_design.in").split()[:-1]
        beam = fixture("beam_design.in").split()[:-1]
        with tempfile.TemporaryDirectory() as tmp:
            fifo = os.path.join(tmp, "fifo")
            os.mkfifo(fifo)
            got = []
            thread = read_fifo_into(fifo, got)
            status, out, err = run(["--html", "fifo"], "\n".join(column + beam + ["4"]) + "\n",
                                   tmp)
            thread.join(TIMEOUT)
            self.assertEqual((0, ""), (status, err))
            self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
            self.assertEqual([], leftovers(tmp))
        page = got[0]
        # One whole page holding both designs, not a page after each design.
        self.assertEqual(1, page.count("<!DOCTYPE html>"))
        self.assertEqual(1, page.count("</html>"))
        self.assertIn("W250x73", page)
        self.assertIn("W410x60", page)

    def test_a_dash_sends_the_summary_or_the_page_to_standard_output(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text([member("C1")]))
            plain = run(["--batch", "s.csv"], "", tmp)
            self.assertEqual(plain, run(["--batch", "s.csv", "--summary", "-"], "", tmp))
            status, out, err = run(["--batch", "s.csv", "--summary", "out.csv", "--html", "-"],
                                   "", tmp)
            self.assertEqual((0, ""), (status, err))
            self.assertEqual(plain[1], read(os.path.join(tmp, "out.csv")))
            run(["--batch", "s.csv", "--html", "page.html"], "", tmp)
            self.assertEqual(read(os.path.join(tmp, "page.html")), out)
            self.assertFalse(os.path.exists(os.path.join(tmp, "-")))
            if os.path.exists("/proc/self/fd/1") and not EMULATOR:
                # A link such as /dev/stdout (one of the test's own, so that a
                # program that replaced it would not break the machine) to a
                # pipe, which has no path to put a file beside.
                os.symlink("/proc/self/fd/1", os.path.join(tmp, "stdout"))
                self.assertEqual((0, out, ""), run(["--batch", "s.csv", "--summary", "out.csv",
                                                    "--html", "stdout"], "", tmp))

    def test_two_outputs_on_standard_output_are_refused_with_status_64(self):
        cases = [
            (["--summary", "-"], "--summary -: the menu's report is on standard output"),
            (["--html", "-"], "--html -: the menu's report is on standard output"),
            (["--batch", "s.csv", "--html", "-"],
             "--html -: the summary is on standard output; name a file for --summary"),
            (["--batch", "s.csv", "--summary", "-", "--html", "-"],
             "--html -: the summary is on standard output; name a file for --summary"),
        ]
        for args, reason in cases:
            with self.subTest(args=args):
                self.assertEqual((64, "", "quelt: %s\nTry 'quelt --help'.\n" % reason),
                                 run(args, "1\n"))

    def test_two_runs_files_that_are_one_file_are_refused_before_anything_is_written(self):
        schedule = schedule_text([member("C1")])
        catalogue = read(os.path.join(SOURCE, "Sections.txt"))
        cases = [
            (["--batch", "s.csv", "--html", "s.csv"],
             "cannot write the calculation sheet: s.csv is the schedule"),
            (["--batch", "s.csv", "--html", "sub/../s.csv"],
             "cannot write the calculation sheet: sub/../s.csv is the schedule"),
            (["--batch", "s.csv", "--summary", "x.csv", "--html", "x.csv"],
             "cannot write the calculation sheet: x.csv is the summary"),
            (["--batch", "s.csv", "--catalogue", "c.txt", "--summary", "c.txt"],
             "cannot write the summary: c.txt is the catalogue"),
            (["--batch", "s.csv", "--summary", "Sections.txt"],
             "cannot write the summary: Sections.txt is the catalogue"),
            (["--batch", "s.csv", "--catalogue", "s.csv"],
             "cannot read the catalogue: s.csv is the schedule"),
            (["--catalogue", "c.txt", "--summary", "c.txt"],
             "cannot write the summary: c.txt is the catalogue"),
            (["--html", "Sections.txt"], "cannot write the calculation sheet: Sections.txt is the "
             "catalogue"),
            (["--summary", "x.csv", "--html", "x.csv"],
             "cannot write the calculation sheet: x.csv is the summary"),
        ]
        for args, reason in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as tmp:
                os.mkdir(os.path.join(tmp, "sub"))
                write(os.path.join(tmp, "s.csv"), schedule)
                write(os.path.join(tmp, "c.txt"), catalogue)
                status, out, err = run(args, fixture("column_design.in"), tmp)
                self.assertEqual((2, "", "quelt: %s\n" % reason), (status, out, err))
                self.assertEqual(schedule, read(os.path.join(tmp, "s.csv")))
                self.assertEqual(catalogue, read(os.path.join(tmp, "c.txt")))
                self.assertEqual(catalogue, read(os.path.join(tmp, "Sections.txt")))
                self.assertEqual(["Sections.txt", "c.txt", "s.csv", "sub"], sorted(os.listdir(tmp)))

    def test_a_report_that_is_a_file_of_the_run_is_an_error_row(self):
        rows = [dict(member("C1"), id=i) for i in ("m", "Sections", "sum", "page", "C1")]
        with tempfile.TemporaryDirectory() as tmp:
            schedule = schedule_text(rows)
            write(os.path.join(tmp, "m.txt"), schedule)
            status, out, err = run(["--batch", "m.txt", "--reports", ".", "--summary", "sum.txt",
                                    "--html", "page.txt"], "", tmp)
            self.assertEqual((1, ""), (status, out))
            self.assertEqual(["not designed: m: row 1, id: ./m.txt is the schedule",
                              "not designed: Sections: row 2, id: ./Sections.txt is the catalogue",
                              "not designed: sum: row 3, id: ./sum.txt is the summary",
                              "not designed: page: row 4, id: ./page.txt is the calculation sheet"],
                             err.splitlines())
            summary = read_csv(read(os.path.join(tmp, "sum.txt")))
            self.assertEqual(schedule, read(os.path.join(tmp, "m.txt")))
            self.assertTrue(read(os.path.join(tmp, "page.txt")).startswith("<!DOCTYPE html>"))
            self.assertEqual(design_part(fixture("column_design.out")),
                             read(os.path.join(tmp, "C1.txt")))
        self.assertEqual(["row 1, id: ./m.txt is the schedule",
                          "row 2, id: ./Sections.txt is the catalogue",
                          "row 3, id: ./sum.txt is the summary",
                          "row 4, id: ./page.txt is the calculation sheet", ""],
                         [r["warning"] for r in summary])
        self.assertEqual(["error"] * 4 + ["yes"], [r["passes"] for r in summary])

    def test_a_page_or_summary_that_cannot_be_written_fails_before_the_first_design(self):
        cases = [
            (["--html", "folder"], "cannot write the calculation sheet: folder: Is a directory"),
            (["--html", ""], "cannot write the calculation sheet: : No such file or directory"),
            (["--summary", "folder"], "cannot write the summary: folder: Is a directory"),
            (["--summary", ""], "cannot write the summary: : No such file or directory"),
        ]
        for args, reason in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as tmp:
                os.mkdir(os.path.join(tmp, "folder"))
                os.mkdir(os.path.join(tmp, "out"))
                write(os.path.join(tmp, "s.csv"), schedule_text([member("C1")]))
                status, out, err = run(["--batch", "s.csv", "--reports", "out"] + args, "", tmp)
                self.assertEqual((2, "", "quelt: %s\n" % reason), (status, out, err))
                self.assertEqual([], os.listdir(os.path.join(tmp, "out")))  # no design ran
                self.assertEqual([], os.listdir(os.path.join(tmp, "folder")))
                # The menu, too, stops before it is drawn.
                self.assertEqual((2, "", "quelt: %s\n" % reason),
                                 run(args, fixture("column_design.in"), tmp))


class ExampleSchedule(unittest.TestCase):
    """examples/schedule.csv: the batch against a menu session of each member."""

    @classmethod
    def setUpClass(cls):
        path = os.path.join(SOURCE, "examples", "schedule.csv")
        with open(path, encoding="utf-8", newline="") as f:
            cls.members = list(csv.DictReader(f))
        with tempfile.TemporaryDirectory() as tmp:
            os.mkdir(os.path.join(tmp, "reports"))
            cls.status, cls.out, cls.err = run(
                ["--batch", path, "--summary", "batch.csv", "--reports", "reports"], "", tmp)
            cls.summary = read_csv(read(os.path.join(tmp, "batch.csv")))
            cls.reports = {name[:-4]: read(os.path.join(tmp, "reports", name))
                           for name in os.listdir(os.path.join(tmp, "reports"))}
            cls.menu = {}
            for m, row in zip(cls.members, cls.summary):
                # A converged design refines once after every sweep but the last.
                cls.menu[m["id"]] = interactive(m, int(row["sweeps"]) - 1, tmp)

    def test_every_member_designs(self):
        # The beams' Vf is there for a run under --rules s16-19.
        self.assertEqual((0, "", "note: the default rules read no Vf; its values are passed over\n"),
                         (self.status, self.out, self.err))
        self.assertEqual([m["id"] for m in self.members], [r["id"] for r in self.summary])
        self.assertEqual(["yes"] * len(self.members), [r["passes"] for r in self.summary])
        self.assertEqual({"column", "beam", "beam-column"}, {m["design"] for m in self.members})
        self.assertIn(("column", "4"), [(m["design"], m["ends"]) for m in self.members])
        self.assertIn(("beam-column", "2"), [(m["design"], m["braced"]) for m in self.members])
        # A member refined twice takes the same answers at both refinements.
        self.assertIn("3", [r["sweeps"] for r in self.summary])

    def test_it_designs_every_member_under_the_other_rules_too(self):
        with tempfile.TemporaryDirectory() as tmp:
            status, out, err = run(["--batch", os.path.join(SOURCE, "examples", "schedule.csv"),
                                    "--rules", "s16-19"], "", tmp)
        # The beams' Lu, ends and framing; the framing of the members that
        # ask none under these rules (end conditions 1 and 2, a frame not
        # braced): member2 is a column's or a beam-column's.
        self.assertEqual((0, "note: --rules s16-19 read no Lu, ends, member1, member2, support1 "
                          "and support2; their values are passed over\n"), (status, err))
        rows = read_csv(out)
        self.assertEqual(["yes"] * len(self.members), [r["passes"] for r in rows])
        # Each beam's Vf is read, and only a beam's.
        self.assertEqual([m["Vf"] for m in self.members], [r["Vf_kN"] for r in rows])

    def test_the_summary_equals_the_summaries_of_the_menu_sessions(self):
        for row in self.summary:
            with self.subTest(row["id"]):
                self.assertEqual(without_id(self.menu[row["id"]][1]), without_id(row))

    def test_the_reports_equal_the_designs_of_the_menu_sessions(self):
        self.assertEqual(sorted(m["id"] for m in self.members), sorted(self.reports))
        for m in self.members:
            with self.subTest(m["id"]):
                self.assertEqual(design_part(self.menu[m["id"]][0]), self.reports[m["id"]])

    def test_it_holds_the_worked_examples_and_the_transcripts(self):
        by_id = {m["id"]: m for m in self.members}
        sweeps = {r["id"]: int(r["sweeps"]) for r in self.summary}
        named = [(os.path.join(SOURCE, "docs", "examples"), name[:-3])
                 for name in os.listdir(os.path.join(SOURCE, "docs", "examples"))
                 if name.endswith(".in")]
        named += [(os.path.join(SOURCE, "tests", "e2e"), n) for n in
                  ("column_fixed", "beam_fixed", "beam_column_braced", "beam_column_unbraced")]
        files = {"column_fixed": "column_design", "beam_fixed": "beam_design"}
        self.assertEqual(8, len(named))
        for folder, name in named:
            with self.subTest(name):
                with open(os.path.join(folder, files.get(name, name) + ".in"),
                          encoding="ascii") as f:
                    answers = f.read().split()
                m = by_id[name]
                self.assertEqual(answers, menu_answers(m, sweeps[name] - 1) + ["4"])


def batch_of(text, args=()):
    """Runs --batch on the schedule text `text` (bytes as they are); returns
    the status, the summary rows read from standard output, and stderr."""
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "s.csv"), "wb") as f:
            f.write(text.encode("utf-8"))
        status, out, err = run(["--batch", "s.csv"] + list(args), "", tmp)
    return status, read_csv(out), err


C1_TEXT = "C1,column,2500,3500,8000,4,W310x97,2,W310x60\n"
COLUMN_HEADER = "id,design,Cf,L,Lu,ends,member1,support1,member2\n"
MISQUOTED = ("the field's quotes are out of place; enclose the whole field in quotes and double "
             "each quote inside it.")


class Schedules(unittest.TestCase):
    """Schedules as people write them: quotes, rows left empty, spreadsheets'
    separators, notes, and one schedule for both rule sets."""

    def test_a_quote_that_never_closes_ends_the_batch_after_the_rows_before_it(self):
        text = COLUMN_HEADER + C1_TEXT + C1_TEXT.replace("C1", '"first') + C1_TEXT.replace("C1", "C3")
        status, rows, err = batch_of(text)
        self.assertEqual(
            (2, "quelt: cannot read the schedule: s.csv: row 2 has a quote that never closes\n"),
            (status, err))
        self.assertEqual(["C1"], [r["id"] for r in rows])

    def test_a_stray_quote_is_an_error_row_and_swallows_no_row(self):
        # The second stray quote once closed the first: rows 3 vanished.
        text = (COLUMN_HEADER + C1_TEXT + C1_TEXT.replace("C1", 'fir"st')
                + C1_TEXT.replace("C1", "C3") + C1_TEXT.replace("C1", "C4").replace("W310x60", 'W310x60"'))
        status, rows, err = batch_of(text)
        self.assertEqual(['C1', 'fir"st', "C3", "C4"], [r["id"] for r in rows])
        self.assertEqual(["yes", "error", "yes", "error"], [r["passes"] for r in rows])
        self.assertEqual(["row 2, id: " + MISQUOTED, "row 4, member2: " + MISQUOTED],
                         [rows[1]["warning"], rows[3]["warning"]])
        self.assertEqual((1, 'not designed: fir"st: row 2, id: %s\nnot designed: C4: row 4, '
                          "member2: %s\n" % (MISQUOTED, MISQUOTED)), (status, err))

    def test_the_quoting_of_rfc_4180_is_taken(self):
        # A doubled quote, a comma and a line break inside quoted ids; a
        # quoted line break before a number is no number.
        text = (COLUMN_HEADER + C1_TEXT.replace("C1", '"say ""hi"""')
                + C1_TEXT.replace("C1", '"a,b"') + C1_TEXT.replace("C1", '"two\nlines"')
                + C1_TEXT.replace("C1,column,2500", 'C4,column,"\n2500"'))
        status, rows, err = batch_of(text)
        self.assertEqual(['say "hi"', "a,b", "two\nlines", "C4"], [r["id"] for r in rows])
        self.assertEqual(["yes", "yes", "yes", "error"], [r["passes"] for r in rows])
        self.assertEqual("row 4, Cf: Please enter a number.", rows[3]["warning"])
        self.assertEqual((1, "not designed: C4: row 4, Cf: Please enter a number.\n"), (status, err))

    def test_rows_left_empty_are_passed_over_and_still_counted(self):
        # A spreadsheet's empty rows, blank or quoted: row 4 is the bad one.
        text = (COLUMN_HEADER + C1_TEXT + ",,,,,,,,\n" + ' ,"",,,,,,,\n'
                + C1_TEXT.replace("3500", "-1", 1) + ",,,,,,,,\r\n,,,,,,,,\r\n")
        status, rows, err = batch_of(text)
        self.assertEqual(["C1", "C1"], [r["id"] for r in rows])
        self.assertEqual("row 4, L: Please enter a value greater than 0.", rows[1]["warning"])
        self.assertEqual(1, status)

    def test_a_header_separated_by_semicolons_is_refused(self):
        status, rows, err = batch_of(COLUMN_HEADER.replace(",", ";") + C1_TEXT.replace(",", ";"))
        self.assertEqual((64, "quelt: the schedule s.csv: the schedule's columns are separated "
                          "by ';': save it with commas\n"), (status, err))

    def test_a_note_is_free_text_that_no_design_reads(self):
        text = (COLUMN_HEADER.replace("\n", ",note\n")
                + C1_TEXT.replace("\n", ',"base plate, 25 mm"\n') + C1_TEXT.replace("\n", ",\n"))
        status, rows, err = batch_of(text)
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(["yes", "yes"], [r["passes"] for r in rows])

    def test_one_schedule_serves_both_rule_sets(self):
        header = "id,design,Mf,Vf,L,Lu,ends,Mmax,Ma,Mb,Mc,member1,support1,support2,Cf\n"
        beam = "B1,beam,300,200,6000,3500,4,100,75,100,75,W250x73,1,2,\n"
        status, rows, err = batch_of(header + beam)
        self.assertEqual((0, "note: the default rules read no Vf; its values are passed over\n"),
                         (status, err))
        self.assertEqual("", rows[0]["Vf_kN"])
        status, rows, err = batch_of(header + beam, ["--rules", "s16-19"])
        self.assertEqual((0, "note: --rules s16-19 read no Lu, ends, member1, support1 and "
                          "support2; their values are passed over\n"), (status, err))
        self.assertEqual(("200", ""), (rows[0]["Vf_kN"], rows[0]["Lu_mm"]))
        # A value that neither rule set reads in a beam stays an error.
        for args in ([], ["--rules", "s16-19"]):
            with self.subTest(args=args):
                status, rows, err = batch_of(header + beam.replace(",\n", ",10\n"), args)
                self.assertEqual((1, "row 1, Cf: a beam design reads no Cf; leave it empty."),
                                 (status, rows[0]["warning"]))
                self.assertNotIn("note:", err)

    def test_a_missing_column_is_named_with_what_the_row_needs(self):
        header = "id,design,Mf,L,Mmax,Ma,Mb,Mc\n"
        status, rows, err = batch_of(header + "B1,beam,300,6000,100,75,100,75\n",
                                     ["--rules", "s16-19"])
        why = ("row 1: the schedule has no Vf column; a beam under --rules s16-19 needs the "
               "factored shear Vf")
        self.assertEqual((1, why, "not designed: B1: %s\n" % why),
                         (status, rows[0]["warning"], err))

    def test_the_members_that_do_not_pass_are_told_also_with_a_summary_file(self):
        # Cf 90000 kN is more than the heaviest section carries.
        text = (COLUMN_HEADER + C1_TEXT + C1_TEXT.replace("C1,column,2500", "big,column,90000")
                + C1_TEXT.replace("C1,column,2500", "huge,column,95000") + C1_TEXT.replace("C1", "C4"))
        for args in ([], ["--summary", "out.csv"]):
            with self.subTest(args=args):
                with tempfile.TemporaryDirectory() as tmp:
                    write(os.path.join(tmp, "s.csv"), text)
                    status, out, err = run(["--batch", "s.csv"] + args, "", tmp)
                self.assertEqual((0, "2 of 4 members do not pass: big, huge\n"), (status, err))

    def test_a_named_catalogue_is_named_where_a_designation_is_not_in_it(self):
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copy(os.path.join(SOURCE, "w-sections.csv"), os.path.join(tmp, "mine.csv"))
            write(os.path.join(tmp, "s.csv"), COLUMN_HEADER + C1_TEXT.replace("W310x97", "W310x98"))
            status, out, err = run(["--batch", "s.csv", "--catalogue", "mine.csv"], "", tmp)
            self.assertEqual("row 1, member1: W310.000000x98.000000 is not in mine.csv. Please "
                             "enter another section.", read_csv(out)[0]["warning"])
            # The menu asks again, naming it.
            answers = "1\n2500\n3500\n8000\n4\n310\n98\n"
            status, out, err = run(["--catalogue", "mine.csv"], answers, tmp)
            self.assertIn("?2:W310.000000x98.000000 is not in mine.csv. Please enter another "
                          "section.\n", out)


def source_file(name):
    return os.path.join(SOURCE, name)


# Three rows of the shipped table, heaviest first, as a named CSV catalogue.
THREE_ROWS = ("designation,nominaldepth,mass,A,Ix,Sx,Zx,Iy,J,Cw,d,b,t,w,h\n"
              "W310x97,310,97,12300,222,1440,1590,72.4,907,1550,307,305,15.4,9.91,276.2\n"
              "W250x73,250,73,9290,113,895,990,38.9,579,556,254,254,14.2,8.64,225.6\n"
              "W200x46.1,200,46.1,5890,45.8,451,498,15.4,223,142,203,203,11.0,7.24,181\n")


def hand_Cr(A, Iy, KL):
    """Cr by hand, kN: Fe = pi^2 E / (KL/r)^2, lambda = sqrt(Fy/Fe),
    Cr = phi A Fy / (1 + lambda^2n)^(1/n), n = 1.34, Fy 350, phi 0.9."""
    r = math.sqrt(Iy * 1e6 / A)
    Fe = 3.141593 ** 2 * 200000 / (KL / r) ** 2
    lam = math.sqrt(350 / Fe)
    return 0.9 * A * 350 / 1000 / (1 + lam ** 2.68) ** (1 / 1.34)


class Catalogue(unittest.TestCase):
    def test_the_shipped_csv_gives_every_transcript_byte_for_byte(self):
        for name in TRANSCRIPTS:
            with self.subTest(name):
                status, out, err = run(["--catalogue", source_file("w-sections.csv")],
                                       fixture(name + ".in"), catalogue=False)
                self.assertEqual((0, ""), (status, err))
                self.assertEqual(fixture(name + ".out"), out)

    def test_a_table_of_three_rows_chooses_the_lightest_that_passes(self):
        # Cf 1500 kN, L 3500 mm, both ends pinned: K 1 in every sweep.
        # W200x46.1: r 51.133 mm, KL/r 68.45, Fe 421.3 MPa, Cr 1206.5 kN < 1500, fails.
        # W250x73: r 64.709 mm, KL/r 54.09, Fe 674.7 MPa, Cr 2258.5 kN, passes.
        answers = "1\n1500\n3500\n8000\n1\n310\n97\n2\n310\n97\n4\n"
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "three.csv"), "w", encoding="ascii") as f:
                f.write(THREE_ROWS)
            status, out, err = run(["--catalogue", "three.csv", "--summary", "s.csv"], answers,
                                   tmp, catalogue=False)
            with open(os.path.join(tmp, "s.csv"), encoding="utf-8") as f:
                row = read_csv(f.read())[0]
        self.assertEqual((0, ""), (status, err))
        self.assertIn("Final Section chosen is: W250.000000x73.000000\n", out)
        self.assertEqual(3 * 2 + 1, out.count("AXIAL COMPRESSIVE RESISTANCE CALCULATION:"))
        Cr = number(r"Cr \(factored axial compressive resistance\) = ([\d.]+) kN", out)
        self.assertAlmostEqual(1206.5, hand_Cr(5890, 15.4, 3500), delta=0.1)
        self.assertAlmostEqual(2258.5, hand_Cr(9290, 38.9, 3500), delta=0.1)
        self.assertAlmostEqual(hand_Cr(5890, 15.4, 3500), Cr[2], delta=1e-6)
        self.assertAlmostEqual(hand_Cr(9290, 38.9, 3500), Cr[1], delta=1e-6)
        self.assertEqual(("W250x73", "1", "yes"), (row["section"], row["K"], row["passes"]))

    def test_a_refused_or_missing_named_file_ends_piped_answers_with_status_3(self):
        bad = THREE_ROWS.replace(",38.9,", ",0,")
        cases = [
            ("bad.csv", bad, "bad.csv row 2: Iy must be a number greater than 0"),
            ("none.csv", None, "none.csv cannot be read: No such file or directory"),
        ]
        for name, text, reason in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                if text is not None:
                    with open(os.path.join(tmp, name), "w", encoding="ascii") as f:
                        f.write(text)
                status, out, err = run(["--catalogue", name], "1\n2500\n3500\n", tmp)
                self.assertEqual(3, status)
                self.assertIn(reason, out)
                self.assertEqual("quelt: cannot design without the catalogue: %s\n" % reason, err)
                self.assertNotIn("Enter Cf", out)  # the rest of the answers is not read


def catalogue_of(designations):
    """The rows of the shipped CSV catalogue named, in the order given."""
    with open(source_file("w-sections.csv"), encoding="ascii") as f:
        lines = f.read().splitlines()
    rows = {line.split(",")[0]: line for line in lines[1:]}
    return "\n".join([lines[0]] + [rows[d] for d in designations]) + "\n"


def sweep_ends(transcript, rows):
    """The section each sweep ended on: every rows-th "Section selected"."""
    selected = re.findall(r"Section selected = (W[\d.]+x[\d.]+)\n", transcript)
    return selected[rows - 1::rows]


# The column of the transcript with Cf 2640 kN, over a catalogue that lists
# W250x73 first. Under the preliminary K 0.65 W250x73 is the lightest that
# passes (W310x97 passes too, W310x60 does not). Refined from W250x73, K is
# 0.698698 and its Cr 2621.637006 kN < 2640 (tests/e2e/README.md): it is
# dropped and the search starts again with that K, takes W310x97 and refines
# K from it: Ga = (72.4/3500)/(222/8000) = 0.745431 (upper beam W310x97),
# Gb = (72.4/3500)/(128/8000) = 1.292857 (lower beam W310x60), GaGb = 0.963736,
# K = (2.891208 + 1.4 x 2.038288 + 0.64) / (2.891208 + 2 x 2.038288 + 1.28)
#   = 6.384812 / 8.247785 = 0.774124.
FIRST_ROW = ["W250x73", "W310x97", "W310x60"]
FIRST_ROW_ANSWERS = "1\n2640\n3500\n8000\n4\n" + "310\n97\n2\n310\n60\n" * 2

# A braced beam-column under --fy 345 whose search went from W610x113 to
# W460x113 and back for ever: both weigh 113 kg/m, and each is the lightest
# that passes under the K refined from the other. Lu 3500, so G is Iy over
# Ix of the member framing in: from W610x113 (Iy 34.3) Ga = 34.3/222 = 0.154505,
# Gb = 34.3/128 = 0.267969, K = 1.355670 / 2.249154 = 0.602747; from W460x113
# (Iy 63.3) Ga = 0.285135, Gb = 0.494531, K = 2.154558 / 3.262357 = 0.660430.
TAKING_TURNS = {"id": "turns", "design": "beam-column", "Cf": "2500", "Mf": "400", "L": "3000",
                "Lu": "3500", "ends": "4", "w1": "0.4", "Mmax": "400", "Ma": "250", "Mb": "100",
                "Mc": "-50", "braced": "1", "member1": "W310x97", "support1": "2",
                "support2": "2", "member2": "W310x60"}
KEPT_LINE = ("\n\nSection W610.000000x113.000000 was selected before: the next search keeps it "
             "against sections of the same mass.\n")


class Search(unittest.TestCase):
    def menu(self, args, answers, workdir, catalogue=True):
        status, out, err = run(args, answers + "4\n", workdir, catalogue)
        self.assertEqual((0, ""), (status, err))
        self.assertTrue(out.endswith("YOU SELECTED EXIT\n\n\n"))  # every answer was asked for
        return out

    def test_a_first_selection_on_the_first_row_is_refined_and_checked_under_its_own_K(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "first.csv"), catalogue_of(FIRST_ROW))
            out = self.menu(["--catalogue", "first.csv"], FIRST_ROW_ANSWERS, tmp, False)
            write(os.path.join(tmp, "s.csv"),
                  schedule_text([member("C1", id="first", Cf="2640")]))
            status, summary, err = run(["--catalogue", "first.csv", "--batch", "s.csv"], "", tmp,
                                       catalogue=False)
        self.assertEqual(["K = 0.650000", "K = 0.698698", "K = 0.774124"],
                         re.findall(r"^K = [\d.]+$", out, re.M))
        self.assertEqual(["W250x73", "W250x73", "W310x97", "W310x97"],
                         [d.replace(".000000", "") for d in sweep_ends(out, 3)])
        self.assertIn("\n\nSection W250.000000x73.000000 does not pass with K = 0.698698: "
                      "searching again from the first section.\n", out)
        self.assertIn("Cr (factored axial compressive resistance) = 2621.637006 kN", out)
        final = final_block(out)
        self.assertTrue(final.startswith("Final Section chosen is: W310.000000x97.000000\n"))
        Cr = number(r"Cr \(factored axial compressive resistance\) = ([\d.]+) kN", final)
        self.assertAlmostEqual(hand_Cr(12300, 72.4, 0.774124 * 3500), Cr[0], delta=0.01)
        self.assertNotIn("Warning", out)
        self.assertEqual((0, ""), (status, err))
        row = read_csv(summary)[0]
        self.assertEqual(("W310x97", "0.774124", "4", "yes"),
                         (row["section"], "%.6f" % float(row["K"]), row["sweeps"], row["passes"]))

    def test_a_search_that_runs_as_many_sweeps_as_the_batch_allows_is_designed(self):
        # A catalogue of W250x73 alone, the column's beams W250x73 too: the
        # first sweep takes it and K is refined from it, so the search runs two
        # sweeps, twice the rows, the most a batch allows. Both ends G =
        # (38.9/3500)/(113/8000) = 0.786852, K = (1.857409 + 2.203186 + 0.64) /
        # (1.857409 + 3.147408 + 1.28) = 0.747929; KL/r 40.453980, Fe 1206.166701,
        # Lambda 0.538679, Cr 2569.232378 kN > 2500.
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "one.csv"), catalogue_of(["W250x73"]))
            write(os.path.join(tmp, "s.csv"), schedule_text(
                [member("C1", id="one", member1="W250x73", member2="W250x73")]))
            status, summary, err = run(["--catalogue", "one.csv", "--batch", "s.csv"], "", tmp,
                                       catalogue=False)
        self.assertEqual((0, ""), (status, err))
        row = read_csv(summary)[0]
        self.assertEqual(("W250x73", "0.747929", "2", "yes"),
                         (row["section"], "%.6f" % float(row["K"]), row["sweeps"], row["passes"]))
        self.assertAlmostEqual(2569.232378, hand_Cr(9290, 38.9, 0.7479286 * 3500), delta=1e-3)
        self.assertAlmostEqual(2500 / 2569.232378, float(row["ratio"]), delta=1e-6)

    def test_sections_of_equal_mass_that_take_turns_settle_on_the_one_selected_before(self):
        answers = "\n".join(menu_answers(TAKING_TURNS, 3)) + "\n"
        with tempfile.TemporaryDirectory() as tmp:
            out = self.menu(["--fy", "345"], answers, tmp)
        self.assertEqual(["K = 0.650000", "K = 0.602747", "K = 0.660430", "K = 0.602747"],
                         re.findall(r"^K = [\d.]+$", out, re.M))
        ends = ["W610.000000x113.000000", "W460.000000x113.000000", "W610.000000x113.000000",
                "W610.000000x113.000000"]
        self.assertEqual(ends, sweep_ends(out, 203))
        # The line stands between the third sweep and its refinement.
        third = out.index(KEPT_LINE)
        self.assertEqual(1, out.count(KEPT_LINE))
        self.assertEqual(2, out.count("Enter column or beam sections:", 0, third))
        self.assertTrue(final_block(out).startswith("Final Section chosen is: W610.000000x113"))
        self.assertNotIn("Warning", out)

        # The same member in a batch, over the shipped catalogue and over one
        # of four rows, the two of 113 kg/m after W310x97 (the search that
        # did not settle ended as "no convergence after 8 sweeps").
        for catalogue in (None, ["W310x97", "W610x113", "W460x113", "W310x60"]):
            with self.subTest(catalogue), tempfile.TemporaryDirectory() as tmp:
                args = ["--fy", "345", "--batch", "s.csv"]
                if catalogue:
                    write(os.path.join(tmp, "pair.csv"), catalogue_of(catalogue))
                    args += ["--catalogue", "pair.csv"]
                write(os.path.join(tmp, "s.csv"), schedule_text([TAKING_TURNS]))
                status, summary, err = run(args, "", tmp)
                self.assertEqual((0, ""), (status, err))
                row = read_csv(summary)[0]
                self.assertEqual(("W610x113", "0.602747", "4", "yes", ""),
                                 (row["section"], "%.6f" % float(row["K"]), row["sweeps"],
                                  row["passes"], row["warning"]))


# Under --rules s16-19 each row is checked under the K of its own stiffness,
# in one sweep. The three members of the search that K refined from the
# selection got wrong, worked by hand (G = (2 Iy / L) / (2 Ix / Lu), the
# chart's equation solved for K, Fe the least of Fex, Fey and Fez).
#
# HEAVIER: at Fy 300, W100x19.3 (Iy 1.61): G lower (W200x46.1, Ix 45.8) =
# (2 * 1.61e6 / 5376) / (2 * 45.8e6 / 9318) = 0.060929, G upper (W250x73,
# Ix 113) = 0.024695, K 0.521229; KL/ry = 2802.13 / 25.531 = 109.755, Fey
# 163.864 < Fex 478.360, Fez 917.360; lambda = sqrt(300 / 163.864) =
# 1.35307, Cr = 0.9 * 2470 * 0.3 / 2.409213 = 276.812417 kN >= 271.2. The
# next lighter row, W150x18 (Iy 1.24), takes K 0.516404 and Cr 227.767 kN.
HEAVIER = {"id": "heavier", "design": "column", "Cf": "271.2", "L": "5376", "Lu": "9318",
           "ends": "4", "member1": "W250x73", "support1": "2", "member2": "W200x46.1"}
# NO_PASS_BEFORE: at Fy 350, W360x347 (Iy 479): both ends G = (2 * 479e6 /
# 12000) / (2 * 1360e6 / 4000) = 0.117402, K 0.556685; KL/ry = 6680.22 /
# 104.10 = 64.1703, Fey 479.360 MPa, lambda 0.854482, Cr = 0.9 * 44200 *
# 0.35 / 1.457122 = 9555.139470 kN >= 9000. The next lighter, W920x345,
# class 4 on A_e 42314.71 mm2, G 0.047794, K 0.523735: Cr 6115.344 kN.
NO_PASS_BEFORE = {"id": "nopass", "design": "column", "Cf": "9000", "L": "12000",
                  "Lu": "4000", "ends": "4", "member1": "W690x140", "support1": "2",
                  "member2": "W690x140"}
# UNBRACED: at Fy 345, not braced, K = 1 for every row. W310x79: KL/ry =
# 4000 / 62.853 = 63.640595, Fey 487.372792 < Fez 716.492; Cr = 3136.05 /
# 1.439568 = 2178.454627 kN; Mu = pi / 4000 * sqrt(4.04315e23 + 8.35834e23)
# / 1e6 = 874.635 kNm, Mr = 1.15 * 397.44 * (1 - 0.28 / 0.9 * 397.44 /
# 874.635) = 392.441551; (c) 1000 / 2178.454627 + 0.85 * 200 / 392.441551 =
# 0.892227. The next lighter, W410x75, fails (c): 1000 / 1279.8542 + 0.85 *
# 200 / 377.66760 = 1.231470.
UNBRACED = {"id": "sway", "design": "beam-column", "Cf": "1000", "Mf": "200", "L": "4000",
            "Lu": "3500", "ends": "4", "w1": "0.6", "Mmax": "100", "Ma": "100", "Mb": "100",
            "Mc": "100", "braced": "2", "member1": "W310x97", "support1": "1", "support2": "2",
            "member2": "W310x60"}
FRAME_NOT_BRACED = ("Frame not braced: K = 1, and Mf must include the second-order (sway) "
                    "effects from the frame's analysis.")


class OwnKSearch(unittest.TestCase):
    def batch(self, member, Fy):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text([member]))
            status, out, err = run(["--rules", "s16-19", "--fy", Fy, "--batch", "s.csv"], "", tmp)
        return status, read_csv(out)[0], err

    def test_each_row_at_its_own_K_finds_the_lighter_column(self):
        status, row, err = self.batch(HEAVIER, "300")
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(("W100x19.3", "0.521229", "1", "Cf/Cr", "yes", ""),
                         (row["section"], "%.6f" % float(row["K"]), row["sweeps"],
                          row["governing"], row["passes"], row["warning"]))
        self.assertAlmostEqual(271.2 / 276.812417, float(row["ratio"]), delta=1e-6)

        # The menu: the framing members once, after the end condition, then
        # the pause; a K line before each row and before the final block.
        answers = "\n".join(menu_answers(HEAVIER, 1)) + "\n4\n"
        status, out, err = run(["--rules", "s16-19", "--fy", "300"], answers)
        self.assertEqual((0, ""), (status, err))
        self.assertTrue(out.endswith("YOU SELECTED EXIT\n\n\n"))
        self.assertEqual(1, out.count("Enter beam sections:"))
        self.assertIn("PRESS 4:\n\nEnter beam sections:\n", out)
        self.assertEqual(204, len(re.findall(r"^K = [\d.]+\nCLASS CHECK:", out, re.M)))
        self.assertEqual(203, out.count("Section selected = "))
        final = final_block(out)
        self.assertTrue(final.startswith("Final Section chosen is: W100.000000x19.300000\n"
                                         "K = 0.521229\nCLASS CHECK:\n"), final[:200])
        Cr = number(r"Cr \(factored axial compressive resistance\) = ([\d.]+) kN", final)
        self.assertAlmostEqual(276.812417, Cr[0], delta=2e-6)
        self.assertAlmostEqual(163.864, number(r"Fey = ([\d.]+) MPa", final)[0], delta=5e-4)
        self.assertNotIn("Warning", out)
        # W150x18, the next lighter row, fails under its own K.
        lighter = out[out.index("K = 0.516404\n"):]
        lighter = lighter[:lighter.index("Section selected = ")]
        self.assertAlmostEqual(227.767171, number(r"Cr \(factored axial compressive resistance\) "
                                                  r"= ([\d.]+) kN", lighter)[0], delta=2e-6)
        self.assertIn("> 1 - FAIL\n", lighter)

    def test_a_column_that_passes_only_under_its_own_K_is_found(self):
        status, row, err = self.batch(NO_PASS_BEFORE, "350")
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(("W360x347", "0.556685", "1", "yes", ""),
                         (row["section"], "%.6f" % float(row["K"]), row["sweeps"],
                          row["passes"], row["warning"]))
        self.assertAlmostEqual(9000 / 9555.139470, float(row["ratio"]), delta=1e-6)

    def test_an_unbraced_beam_column_takes_K_1_and_asks_no_framing(self):
        status, row, err = self.batch(UNBRACED, "345")
        self.assertEqual((0, "note: --rules s16-19 read no member1, member2, support1 and "
                             "support2; their values are passed over\n"), (status, err))
        self.assertEqual(("W310x79", "1.000000", "1", "lateral-torsional", "yes", ""),
                         (row["section"], "%.6f" % float(row["K"]), row["sweeps"],
                          row["governing"], row["passes"], row["warning"]))
        self.assertAlmostEqual(0.892227, float(row["ratio"]), delta=1e-6)
        # The menu: the end condition answered, no framing members.
        answers = "\n".join(menu_answers(UNBRACED, 0)) + "\n4\n"
        status, out, err = run(["--rules", "s16-19", "--fy", "345"], answers)
        self.assertEqual((0, ""), (status, err))
        self.assertTrue(out.endswith("YOU SELECTED EXIT\n\n\n"))
        self.assertEqual(1, out.count(FRAME_NOT_BRACED))
        self.assertIn("PRESS 2 FOR NO: \n" + FRAME_NOT_BRACED + "\nPress any key", out)
        self.assertNotIn("Enter column or beam sections", out)
        self.assertIn("0.892227 <= 1 - Lateral Torsional Buckling Check OK", final_block(out))
        # Under the default rules the same member is asked its framing and
        # refines K as before.
        answers = "\n".join(menu_answers(UNBRACED, 2)) + "\n4\n"
        status, out, err = run([], answers)
        self.assertNotIn(FRAME_NOT_BRACED, out)
        self.assertIn("Enter column or beam sections", out)


def generated_schedule(members, seed):
    """`members` rows of the three designs in turn at random, with a fixed
    seed: loads from none to more than the heaviest section carries, lengths
    from short to slender, every end condition, braced and unbraced frames,
    framing members from the whole catalogue."""
    with open(source_file("Sections.txt"), encoding="ascii") as f:
        names = ["W%gx%g" % (float(line.split()[0]), float(line.split()[1]))
                 for line in f if len(line.split()) == 14]
    rnd = random.Random(seed)

    def uniform(a, b):
        return "%.6g" % rnd.uniform(a, b)

    def load(top):  # most loads light, a few beyond every section
        return "%.6g" % (top * rnd.random() ** 2)

    rows = []
    for n in range(members):
        design = rnd.choice(["column", "beam", "beam-column"])
        row = {"id": "m%d" % (n + 1), "design": design, "L": uniform(500, 12000),
               "Lu": uniform(1000, 12000), "ends": str(rnd.randint(1, 4)),
               "member1": rnd.choice(names), "support1": str(rnd.randint(1, 2))}
        if design == "column":
            row.update(Cf=load(15000), member2=rnd.choice(names))
        else:
            Mmax = rnd.uniform(1, 3000)
            row.update(Mmax="%.6g" % Mmax, Ma=uniform(-Mmax, Mmax), Mb=uniform(-Mmax, Mmax),
                       Mc=uniform(-Mmax, Mmax), support2=str(rnd.randint(1, 2)))
            if design == "beam":
                row.update(Mf=load(3000), Vf=load(3000))
            else:
                row.update(Cf=load(10000), Mf=load(2500), w1=uniform(0.4, 1.0),
                           braced=str(rnd.randint(1, 2)), member2=rnd.choice(names))
        rows.append(row)
    return schedule_text(rows)


# Members whose searches take the rarer paths: a restart (the column of
# tests/e2e's DesignIteration group, Lu 20000 over W100x19.3 beams), sections
# of equal mass taking turns (at --fy 345), a K and a ratio that are no number
# (error rows; the beam's K is no number from the first refinement on), a
# slenderness fail that decides nothing, a member no section carries, the
# class-4 column of s16/column_design on its effective area, and the
# transcripts' members.
RARE_PATHS = [m for m, _ in TRANSCRIPT_MEMBERS] + [
    member("C1", id="restart", Lu="20000", member1="W100x19.3", member2="W100x19.3"),
    dict(TAKING_TURNS),
    member("C1", id="Knan", Lu="1e308"),
    member("C1", id="ratioinf", L="1e308"),
    member("B1", id="beamKnan", Lu="1e308"),
    member("BC1", id="bcratioinf", L="1e308"),
    member("C1", id="heavy", Cf="40000"),
    member("B1", id="heavybeam", Mf="40000"),
    member("BC1", id="heavybc", Cf="20000", Mf="3000"),
    member("BC2", id="slender", Cf="20", Mf="5", L="8000", ends="1", w1="1.0", Mmax="5",
           Ma="5", Mb="5", Mc="5", braced="1"),
    {"id": "class4", "design": "column", "Cf": "300", "L": "4000", "Lu": "8000", "ends": "3",
     "member1": "W310x97", "support1": "2", "member2": "W310x97"},
]


class Pruning(unittest.TestCase):
    """Without reports nor a sheet a search stops where it knows the row it
    ends on and passes over the rows that cannot pass; --every-row (for the
    tests alone) evaluates every row. The summaries, statuses and messages
    of the two must be the same, byte for byte."""

    def assertSameBatch(self, schedule, args, workdir, catalogue=True):
        outputs = []
        for every in ([], ["--every-row"]):
            status, out, err = run(["--batch", schedule, "--summary", "summary.csv"] + args
                                   + every, "", workdir, catalogue)
            with open(os.path.join(workdir, "summary.csv"), "rb") as f:
                outputs.append((status, out, err, f.read()))
        self.assertEqual(outputs[1], outputs[0])
        return outputs[0]

    def test_the_example_schedule(self):
        path = os.path.join(SOURCE, "examples", "schedule.csv")
        for args in ([], ["--rules", "s16-19"], ["--fy", "450"],
                     ["--rules", "s16-19", "--fy", "260"]):
            with self.subTest(args=args), tempfile.TemporaryDirectory() as tmp:
                status, _, _, summary = self.assertSameBatch(path, args, tmp)
                self.assertEqual(0, status)
                self.assertEqual(12, summary.count(b"\n"))

    def test_a_generated_schedule_of_the_three_designs(self):
        # Smaller where the program runs slower: under the sanitizers or an
        # emulator.
        members = 2000 if sanitized() or EMULATOR else 10000
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), generated_schedule(members, 26))
            for args in ([], ["--rules", "s16-19"], ["--fy", "450"],
                         ["--rules", "s16-19", "--fy", "260"]):
                with self.subTest(args=args):
                    status, _, err, summary = self.assertSameBatch("s.csv", args, tmp)
                    rows = read_csv(summary.decode("utf-8"))
                    self.assertEqual(members, len(rows))
                    # The schedule reaches searches of several sweeps, class-4
                    # finals and members that do not pass.
                    self.assertGreater(sum(r["passes"] == "no" for r in rows), members // 50)
                    self.assertGreater(sum(r["class"] == "4" for r in rows), 0)
                    if "s16-19" not in args:
                        self.assertGreater(sum(r["sweeps"] not in ("1", "2") for r in rows),
                                           members // 20)

    def test_members_whose_searches_restart_take_turns_fail_or_give_no_number(self):
        summaries = {}
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "s.csv"), schedule_text(RARE_PATHS))
            for args in ([], ["--fy", "345"], ["--rules", "s16-19"],
                         ["--rules", "s16-19", "--fy", "345"]):
                with self.subTest(args=args):
                    status, _, err, summary = self.assertSameBatch("s.csv", args, tmp)
                    self.assertEqual(1, status)  # the rows whose numbers are no number
                    summaries[" ".join(args)] = {r["id"]: r
                                                 for r in read_csv(summary.decode("utf-8"))}
        # The paths are taken: the restart ends on W310x86 (the Search
        # group's hand values), the beam's K is no number, the heavy members
        # pass nowhere, the class-4 column is chosen under the standard's
        # rules at 345 MPa and the sections of equal mass settle.
        rows = summaries[""]
        self.assertEqual(("W310x86", "4"), (rows["restart"]["section"], rows["restart"]["sweeps"]))
        self.assertEqual("error", rows["beamKnan"]["passes"])
        self.assertEqual(["no"] * 3, [rows[i]["passes"] for i in ("heavy", "heavybeam", "heavybc")])
        self.assertEqual(("W610x113", "yes"),
                         (summaries["--fy 345"]["turns"]["section"],
                          summaries["--fy 345"]["turns"]["passes"]))
        self.assertEqual(("W150x22.5", "4"),
                         (summaries["--rules s16-19 --fy 345"]["class4"]["section"],
                          summaries["--rules s16-19 --fy 345"]["class4"]["class"]))

    def test_a_catalogue_whose_first_row_restarts(self):
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "first.csv"), catalogue_of(FIRST_ROW))
            write(os.path.join(tmp, "s.csv"),
                  schedule_text([member("C1", id="first", Cf="2640")]))
            status, _, _, summary = self.assertSameBatch(
                "s.csv", ["--catalogue", "first.csv"], tmp, catalogue=False)
        self.assertEqual(0, status)
        self.assertIn(b"W310x97", summary)

    def test_a_sheet_reads_every_row_of_the_last_sweep(self):
        # Its chart and "why nothing lighter" show every row: the page of a
        # batch without reports is that of one whose reports are written,
        # where nothing stops early, also with the beam whose K is no number.
        path = os.path.join(SOURCE, "examples", "schedule.csv")
        with tempfile.TemporaryDirectory() as tmp:
            write(os.path.join(tmp, "rare.csv"), schedule_text(RARE_PATHS))
            os.mkdir(os.path.join(tmp, "reports"))
            for schedule, args in ((path, []), (path, ["--rules", "s16-19"]), ("rare.csv", [])):
                with self.subTest(schedule=schedule, args=args):
                    pages = []
                    for reports in ([], ["--reports", "reports"]):
                        run(["--batch", schedule, "--summary", "s.csv", "--html", "page.html"]
                            + args + reports, "", tmp)
                        pages.append(read(os.path.join(tmp, "page.html")))
                    self.assertEqual(pages[1], pages[0])
                    self.assertIn("<svg", pages[0])

    def test_the_switch_is_not_in_the_help(self):
        status, out, err = run(["--help"])
        self.assertEqual((0, ""), (status, err))
        self.assertNotIn("--every-row", out)


if __name__ == "__main__":
    harness.main(globals())
