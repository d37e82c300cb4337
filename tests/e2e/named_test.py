#!/usr/bin/env python3
"""End-to-end tests of a named section checked in place of a search, and of
the limits of the search (depth, width, a list of sections), at the menu and
in a batch, under both rule sets.

Usage: named_test.py <path-to-quelt> <project-source-dir> [group ...] [-- EMULATOR ...]

Each test runs the real binary (through EMULATOR, such as wine, when given) in
a fresh temporary working directory holding a copy of Sections.txt. The
resistances are checked against hand calculations from the catalogue's
values, worked out here beside each test.
"""

import csv
import io
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import harness

QUELT = None
SOURCE = None
EMULATOR = []
TIMEOUT = 120

FAILS = "Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!"


def run_keeping(args, stdin_text="", files=None, keep=()):
    """Runs quelt with `args` in a fresh folder holding Sections.txt and
    `files` (name: text); returns (status, stdout, stderr, {name: text} of
    the files `keep` names) with CR removed."""
    with tempfile.TemporaryDirectory(prefix="quelt-named-") as tmp:
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), tmp)
        for name, text in (files or {}).items():
            with open(os.path.join(tmp, name), "w", encoding="utf-8", newline="") as f:
                f.write(text)
        p = subprocess.run(EMULATOR + [QUELT] + args, input=stdin_text.encode("ascii"), cwd=tmp,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
        kept = {}
        for name in keep:
            with open(os.path.join(tmp, name), encoding="utf-8", newline="") as f:
                kept[name] = f.read().replace("\r\n", "\n")
    return (p.returncode, p.stdout.decode("utf-8").replace("\r\n", "\n"),
            p.stderr.decode("utf-8").replace("\r\n", "\n"), kept)


def run(args, stdin_text="", files=None):
    return run_keeping(args, stdin_text, files)[:3]


def menu(args, stdin_text, files=None):
    """A menu session with a summary: (status, report, stderr, summary rows)."""
    status, out, err, kept = run_keeping(args + ["--summary", "sum.csv"], stdin_text, files,
                                         ["sum.csv"])
    return status, out, err, read_csv(kept["sum.csv"])


def read_csv(text):
    return list(csv.DictReader(io.StringIO(text)))


def catalogue():
    """The shipped table by designation: each column's value as a number."""
    with open(os.path.join(SOURCE, "w-sections.csv"), encoding="utf-8") as f:
        return {r["designation"]: {k: float(v) for k, v in r.items() if k != "designation"}
                for r in csv.DictReader(f)}


def hand_Cr(s, KL):
    """Cr by hand, kN, as the column design works it: r = sqrt(Iy / A),
    Fe = pi^2 E / (KL/r)^2, lambda = sqrt(Fy / Fe),
    Cr = phi A Fy (1 + lambda^2n)^(-1/n), n = 1.34, Fy 350, phi 0.9,
    E 200000, pi 3.141593."""
    r = math.sqrt(s["Iy"] * 1e6 / s["A"])
    Fe = 3.141593 ** 2 * 200000 / (KL / r) ** 2
    lam = math.sqrt(350 / Fe)
    return 0.9 * s["A"] * 350 / 1000 * (1 + lam ** 2.68) ** (-1 / 1.34)


def numbers(pattern, text):
    return [float(m) for m in re.findall(pattern, text)]


# The example column: Cf 2400 kN, L 6000 mm, Lu 8000 mm, both ends pinned
# (end condition 1), between beams W310x97 (one end supported: 2) and
# W310x60. Its refinement keeps K = 1.
COLUMN = ["1", "2400", "6000", "8000", "1"]
COLUMN_FRAMING = ["310", "97", "2", "310", "60"]

# A beam: Mf 300 kNm, L 6000 mm, Lu 3500 mm, both ends fixed, moments 100,
# 75, 100, 75, framing column W250x73, supports 1 and 2.
BEAM = ["2", "300", "6000", "3500", "4", "100", "75", "100", "75"]
BEAM_FRAMING = ["250", "73", "1", "2"]


def answers(*parts):
    return "\n".join(a for part in parts for a in part) + "\n"


def final_part(out, line):
    """The report from the final line to the end of the design."""
    start = out.index(line)
    return out[start:out.index("Press any key", start)]


class CheckedSection(unittest.TestCase):
    """--section at the menu: the named row's final block, no search."""

    def test_a_column_that_passes_is_checked_with_one_refinement_and_no_sweep(self):
        status, out, err, rows = menu(["--section", "w310X107"],
                               answers(COLUMN, COLUMN_FRAMING, ["", "4"]))
        self.assertEqual(("", 0), (err, status))
        # The line follows the end condition's K and comes before the framing
        # members, asked once; the refined K, the pause, the final block.
        self.assertIn("K = 1.000000\n\nChecking W310.000000x107.000000: no search.\n"
                      "\nEnter beam sections:", out)
        self.assertEqual(1, out.count("Enter beam sections:"))
        self.assertNotIn("Section selected", out)
        self.assertNotIn("Final Section chosen", out)
        final = final_part(out, "\n\nSection checked is: W310.000000x107.000000\n")
        # W310x107: A 13600 mm2, Iy 81.2e6 mm4: r = sqrt(81.2e6 / 13600) =
        # 77.2695 mm, KL/r = 6000 / 77.2695 = 77.650, Fe = 3.141593^2 * 200000
        # / 77.650^2 = 327.374 MPa, lambda = sqrt(350 / 327.374) = 1.03398,
        # lambda^2.68 = 1.09369, Cr = 0.9 * 13600 * 350 / 1000 * 2.09369^(-1/1.34)
        # = 4284 * 0.576128 = 2468.1 kN > 2400 kN.
        Cr = numbers(r"Cr \(factored axial compressive resistance\) = ([0-9.]+) kN", final)
        self.assertEqual(1, len(Cr))
        self.assertAlmostEqual(2468.1, Cr[0], delta=0.05)
        self.assertAlmostEqual(hand_Cr(catalogue()["W310x107"], 6000), Cr[0], delta=0.01)
        self.assertNotIn(FAILS, final)
        row = rows[0]
        self.assertEqual(("0", "W310x107", "1", "yes", ""),
                         (row["sweeps"], row["section"], row["K"], row["passes"], row["warning"]))
        self.assertAlmostEqual(2400 / Cr[0], float(row["ratio"]), places=6)

    def test_a_column_that_fails_is_reported_with_the_warning(self):
        status, out, err, rows = menu(["--section", "W310x97"],
                               answers(COLUMN, COLUMN_FRAMING, ["", "4"]))
        self.assertEqual(("", 0), (err, status))
        final = final_part(out, "\n\nSection checked is: W310.000000x97.000000\n")
        # W310x97: A 12300, Iy 72.4e6: r = 76.722 mm, KL/r = 78.205, Fe =
        # 322.75 MPa, lambda = 1.04136, lambda^2.68 = 1.11465, Cr = 0.9 * 12300
        # * 350 / 1000 * 2.11465^(-1/1.34) = 3874.5 * 0.57184 = 2215.6 kN
        # (about 2214), below 2400 kN.
        Cr = numbers(r"Cr \(factored axial compressive resistance\) = ([0-9.]+) kN", final)
        self.assertAlmostEqual(hand_Cr(catalogue()["W310x97"], 6000), Cr[0], delta=0.01)
        self.assertLess(Cr[0], 2400)
        self.assertIn(FAILS, final)
        row = rows[0]
        self.assertEqual(("0", "W310x97", "no", FAILS),
                         (row["sweeps"], row["section"], row["passes"], row["warning"]))

    def test_under_the_standards_rules_the_section_takes_its_own_K(self):
        # End condition 4: the framing members are asked once, after the
        # dialogue; the line follows them, before the pause; the final block
        # prints the K of the named section's own stiffness.
        column = ["1", "2400", "6000", "8000", "4"]
        status, out, err, rows = menu(["--rules", "s16-19", "--section", "W310x107"],
                               answers(column, COLUMN_FRAMING, ["", "4"]))
        self.assertEqual(("", 0), (err, status))
        self.assertIn("Section chosen: W310.000000x60.000000 \n\n"
                      "Checking W310.000000x107.000000: no search.\nPress any key", out)
        self.assertEqual(1, out.count("Enter beam sections:"))
        self.assertNotIn("Section selected", out)
        final = final_part(out, "\n\nSection checked is: W310.000000x107.000000\n")
        row = rows[0]
        self.assertEqual(("0", "W310x107"), (row["sweeps"], row["section"]))
        self.assertIn("K = %.6f\n" % float(row["K"]), final)
        self.assertLess(float(row["K"]), 1)

    def test_a_beam_checks_the_named_section_after_its_pause(self):
        status, out, err = run(["--section", "W250x73"], answers(BEAM, BEAM_FRAMING, ["", "4"]))
        self.assertEqual(("", 0), (err, status))
        self.assertIn("Checking W250.000000x73.000000: no search.\nPress any key", out)
        self.assertEqual(1, out.count("Enter column sections:"))
        self.assertIn("\n\nSection checked is: W250.000000x73.000000\n", out)
        for rules in ([], ["--rules", "s16-19"]):
            with self.subTest(rules=rules):
                # Under the standard's rules a beam asks Vf and no K.
                beam = ["2", "300", "200", "6000", "100", "75", "100", "75"] if rules else BEAM
                tail = [] if rules else BEAM_FRAMING
                status, out, err = run(rules + ["--section", "W250x73"],
                                       answers(beam, tail, ["", "4"]))
                self.assertEqual(("", 0), (err, status))
                self.assertIn("Section checked is: W250.000000x73.000000", out)
                self.assertNotIn("Section selected", out)

    def test_a_named_class_4_beam_is_refused_as_the_search_would_with_the_warnings(self):
        # A row of one's own with thin flanges: b/2t = 305 / (2 * 5) = 30.5,
        # beyond every flange limit of a beam: class 4.
        header = "designation,nominaldepth,mass,A,Ix,Sx,Zx,Iy,J,Cw,d,b,t,w,h\n"
        rows = ("W310x97,310,97,12300,222,1440,1590,72.4,907,1550,307,305,15.4,9.91,276.2\n"
                "W310x40,310,40,5000,90,600,650,24,90,500,300,305,5,6,290\n")
        status, out, err, rows = menu(["--catalogue", "own.csv", "--section", "W310x40"], answers(BEAM, ["310", "97", "1", "2"], ["", "4"]),
                               {"own.csv": header + rows})
        self.assertEqual(("", 0), (err, status))
        final = out[out.index("Section checked is: W310.000000x40.000000"):]
        self.assertTrue(final.startswith("Section checked is: W310.000000x40.000000\n\n\n"
                                         "Warning CLASS 4 CHOSEN!\n"), final[:120])
        self.assertIn("CLASS 4 Flange", final)
        self.assertIn(FAILS, final)
        row = rows[0]
        self.assertEqual(("W310x40", "4", "class 4", "no",
                          "Warning CLASS 4 CHOSEN!; " + FAILS),
                         (row["section"], row["class"], row["governing"], row["passes"],
                          row["warning"]))

    def test_a_section_not_in_the_catalogue_or_not_a_designation_is_refused(self):
        cases = [
            (["--section", "W310x61"], "quelt: --section: W310x61 is not in Sections.txt\n"),
            (["--section", "W310"], "--section"),
            (["--section", "W310x60", "--batch", "s.csv"], "--batch excludes --section"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                status, out, err = run(args, "4\n", {"s.csv": "id,design\n"})
                self.assertEqual((64, ""), (status, out))
                self.assertIn(message, err)

    def test_the_sheet_shows_the_checks_with_no_chart_and_nothing_lighter(self):
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copy(os.path.join(SOURCE, "Sections.txt"), tmp)
            p = subprocess.run(EMULATOR + [QUELT, "--section", "W310x107", "--html", "s.html"],
                               input=answers(COLUMN, COLUMN_FRAMING, ["", "4"]).encode("ascii"),
                               cwd=tmp, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=TIMEOUT)
            self.assertEqual(0, p.returncode)
            with open(os.path.join(tmp, "s.html"), encoding="utf-8") as f:
                page = f.read()
        self.assertIn("W310x107 is checked as named, with no search, under K = 1.000.", page)
        self.assertIn("Framing members, asked once:", page)
        self.assertIn("2468\u00a0kN", page)  # Cr 2468.1 kN by hand, to 4 figures
        self.assertNotIn("<svg", page)
        self.assertNotIn("Why nothing lighter", page)
        self.assertNotIn("The search", page)


def left_out(out):
    """Each line of a row left out: (nominal depth, mass, why)."""
    return [(float(d), float(m), why)
            for d, m, why in re.findall(r"^W([0-9.]+)x([0-9.]+) left out: (.*)$", out, re.M)]


class SearchLimits(unittest.TestCase):
    """--max-depth, --min-depth, --max-width and --sections at the menu."""

    def test_a_depth_limited_column_takes_the_lightest_shallow_row_that_passes(self):
        status, out, err, rows = menu(["--max-depth", "300"],
                               answers(COLUMN, COLUMN_FRAMING, ["", "4"]))
        self.assertEqual(("", 0), (err, status))
        table = catalogue()
        deep = [n for n, s in table.items() if s["d"] > 300]
        lines = left_out(out)
        # Two sweeps, each with one line for every row deeper than 300 mm.
        self.assertEqual(2 * len(deep), len(lines))
        self.assertIn((310, 107, "d = 312.000000 mm > 300.000000 mm"), lines)
        self.assertNotIn("W310.000000x107.000000\n", out.replace("left out", ""))
        # K = 1 over 6000 mm, by hand: W250x131 (A 16800, Iy 74.5e6): r =
        # 66.59 mm, KL/r = 90.10, Fe = 243.2 MPa, lambda = 1.1997, Cr =
        # 5292 * (1 + 1.6277)^(-0.7463) = 2572.3 kN > 2400; the next lighter
        # row of d <= 300, W250x115 (A 14600, Iy 64.1e6): r = 66.26 mm, KL/r
        # = 90.55, Fe = 240.7 MPa, Cr = 2226 kN < 2400; every lighter shallow
        # row carries less still.
        self.assertGreater(hand_Cr(table["W250x131"], 6000), 2400)
        self.assertAlmostEqual(2572.3, hand_Cr(table["W250x131"], 6000), delta=0.05)
        lighter = [n for n, s in table.items() if s["d"] <= 300 and s["mass"] < 131]
        self.assertEqual([], [n for n in lighter if hand_Cr(table[n], 6000) > 2400])
        self.assertIn("\n\nFinal Section chosen is: W250.000000x131.000000\n", out)
        row = rows[0]
        self.assertEqual(("W250x131", "yes"), (row["section"], row["passes"]))

    def test_limits_of_width_and_least_depth_leave_their_rows_out(self):
        # Nothing passes the first sweep: the final block follows it at once,
        # with no framing members asked.
        status, out, err = run(["--min-depth", "500", "--max-width", "200"],
                               answers(COLUMN, ["", "4"]))
        self.assertEqual(0, status, err)
        lines = left_out(out)
        table = catalogue()
        self.assertIn((250, 131, "d = 274.000000 mm < 500.000000 mm"), lines)
        # W1100x343 is deep enough, and wider than 200 mm.
        self.assertIn((1100, 343, "b = %.6f mm > 200.000000 mm" % table["W1100x343"]["b"]),
                      lines)
        # No row of d >= 500 and b <= 200 carries 2400 kN over 6000 mm: the
        # final block names the first row within the limits, with the warning.
        within = [n for n, s in table.items() if s["d"] >= 500 and s["b"] <= 200]
        self.assertEqual([], [n for n in within if hand_Cr(table[n], 6000) > 2400])
        first = next(n for n in table if n in within)
        depth, mass = first[1:].split("x")
        self.assertIn("Final Section chosen is: W%.6fx%.6f\n" % (float(depth), float(mass)), out)
        self.assertIn(FAILS, out)

    def test_no_section_within_the_limits_fails_the_summary_with_its_own_words(self):
        status, out, err, rows = menu(["--min-depth", "500", "--max-width", "200"],
                               answers(COLUMN, ["", "4"]))
        self.assertEqual(0, status, err)
        row = rows[0]
        self.assertEqual(("no", "no section within the limits passes; " + FAILS),
                         (row["passes"], row["warning"]))

    def test_limits_that_leave_no_row_design_nothing_and_return_to_the_menu(self):
        status, out, err = run(["--max-depth", "50"], "1\n2\n4\n")
        self.assertEqual(0, status, err)
        self.assertIn("YOU SELECTED COLUMN DESIGN\n\n\nno section of Sections.txt is within the "
                      "limits\n", out)
        self.assertNotIn("Enter Cf", out)
        self.assertIn("YOU SELECTED EXIT", out)

    def test_a_beam_chooses_among_three_listed_sections(self):
        listed = "W310x97\n\nw250x73\n W200X46.1 \n"
        status, out, err = run(["--sections", "list.txt"], answers(BEAM, BEAM_FRAMING, ["", "4"]),
                               {"list.txt": listed})
        self.assertEqual(("", 0), (err, status))
        lines = left_out(out)
        self.assertEqual(2 * 200, len(lines))
        self.assertEqual({"not in the list of sections"}, {why for _, _, why in lines})
        self.assertEqual(6, out.count("CLASS CHECK:") - 1)
        # W200x46.1 (class 3: Sx 451e3 mm3) can carry at most Mr0 = 0.9 *
        # 451e3 * 350 / 1e6 = 142.065 kNm < 300 kNm, whatever K; W250x73 is
        # class 1 or 2: Mr0 = 0.9 * 990e3 * 350 / 1e6 = 311.85 kNm, and its Mr
        # (at most Mr0) is above 300.
        self.assertIn("Mr0 = 142.065000 kNm", out)
        self.assertIn("Mr0 = 311.850000 kNm", out)
        final = final_part(out, "\n\nFinal Section chosen is: W250.000000x73.000000\n")
        Mr = numbers(r"\nMr: ([0-9.]+) kNm", final)
        self.assertTrue(300 < Mr[0] <= 311.85, Mr)
        # The same list as a CSV of designations.
        csv_list = "designation,note\nW310x97,stock\n\"W250x73\",\nW200x46.1,\n"
        status, out2, err = run(["--sections", "list.csv"],
                                answers(BEAM, BEAM_FRAMING, ["", "4"]), {"list.csv": csv_list})
        self.assertEqual(("", 0), (err, status))
        self.assertEqual(out, out2)

    def test_the_sheet_says_why_a_lighter_row_was_left_out(self):
        status, out, err, kept = run_keeping(["--max-depth", "300", "--html", "s.html"],
                                             answers(COLUMN, COLUMN_FRAMING, ["", "4"]), None,
                                             ["s.html"])
        self.assertEqual(("", 0), (err, status))
        page = kept["s.html"]
        # W310x129 (129 kg/m), among the five lighter rows nearest the chosen
        # W250x131 in mass, is 318 mm deep.
        self.assertIn("left out: d = 318\u00a0mm &gt; 300\u00a0mm", page)
        self.assertIn("Why nothing lighter", page)
        self.assertNotIn("W1100x343", page)  # heavier than the chosen row: not listed, not drawn

    def test_a_list_that_cannot_be_used_is_refused_naming_its_line(self):
        cases = [
            ("W310x97\nW310x61\n", "quelt: list.txt line 2: W310x61 is not in Sections.txt\n"),
            ("W310x97\n\nbeam\n", "quelt: list.txt line 3: beam is no designation such as W310x97"),
            ("\n\n", "quelt: list.txt names no section"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                status, out, err = run(["--sections", "list.txt"], "4\n", {"list.txt": text})
                self.assertEqual((64, ""), (status, out))
                self.assertIn(message, err)
        status, out, err = run(["--sections", "missing.txt"], "4\n")
        self.assertEqual(64, status)
        self.assertIn("missing.txt cannot be read: ", err)

    def test_the_list_is_never_written_over_and_may_be_the_catalogue(self):
        status, out, err, kept = run_keeping(["--sections", "list.txt", "--summary", "list.txt"],
                                             "4\n", {"list.txt": "W310x97\n"}, ["list.txt"])
        self.assertEqual((2, ""), (status, out))
        self.assertEqual("quelt: cannot write the summary: list.txt is the list of sections\n", err)
        self.assertEqual("W310x97\n", kept["list.txt"])
        # The shipped CSV as both the catalogue and the list: every row listed.
        with open(os.path.join(SOURCE, "w-sections.csv"), encoding="utf-8") as f:
            table = f.read()
        status, out, err = run(["--catalogue", "w.csv", "--sections", "w.csv"],
                               answers(COLUMN, COLUMN_FRAMING, ["", "4"]), {"w.csv": table})
        self.assertEqual(("", 0), (err, status))
        self.assertEqual([], left_out(out))
        self.assertIn("Final Section chosen is: W310.000000x107.000000", out)

    def test_a_limit_that_is_no_length_is_refused(self):
        for value in ("0", "-5", "deep", "inf"):
            with self.subTest(value=value):
                status, out, err = run(["--max-depth", value], "4\n")
                self.assertEqual((64, ""), (status, out))
                self.assertIn("the limit must be a number of mm greater than 0", err)

    def test_under_the_standards_rules_a_row_left_out_prints_no_K(self):
        column = ["1", "2400", "6000", "8000", "4"]
        status, out, err, rows = menu(["--rules", "s16-19", "--max-depth", "300"],
                               answers(column, COLUMN_FRAMING, ["", "4"]))
        self.assertEqual(("", 0), (err, status))
        self.assertIn("left out: d = 312.000000 mm > 300.000000 mm\n\n\nSection selected", out)
        row = rows[0]
        self.assertLessEqual(catalogue()[row["section"]]["d"], 300)
        self.assertEqual(("1", "yes"), (row["sweeps"], row["passes"]))


SCHEDULE = ("id,design,Cf,L,Lu,ends,member1,support1,member2,section,max_depth,min_depth,"
            "max_width\n")


def batch(rows, args=()):
    status, out, err = run(["--batch", "s.csv"] + list(args), "", {"s.csv": SCHEDULE + rows})
    return status, read_csv(out), err


class NamedInSchedule(unittest.TestCase):
    """The columns section, max_depth, min_depth and max_width of a schedule."""

    def test_a_row_checks_its_section_or_keeps_to_its_limits(self):
        rows = ("C1,column,2400,6000,8000,1,W310x97,2,W310x60,W310X107,,,\n"
                "C2,column,2400,6000,8000,1,W310x97,2,W310x60,,300,,\n"
                "C3,column,2400,6000,8000,1,W310x97,2,W310x60,,,,\n")
        status, got, err = batch(rows)
        self.assertEqual((0, ""), (status, err))
        self.assertEqual([("0", "W310x107"), ("2", "W250x131"), ("2", "W310x107")],
                         [(r["sweeps"], r["section"]) for r in got])

    def test_the_column_wins_over_the_option(self):
        rows = ("C1,column,2400,6000,8000,1,W310x97,2,W310x60,,,,\n"
                "C2,column,2400,6000,8000,1,W310x97,2,W310x60,,400,,\n")
        status, got, err = batch(rows, ["--max-depth", "300"])
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(["W250x131", "W310x107"], [r["section"] for r in got])

    def test_a_row_that_cannot_be_used_is_an_error_row(self):
        rows = ("C1,column,2400,6000,8000,1,W310x97,2,W310x60,,,,\n"
                "C2,column,2400,6000,8000,1,W310x97,2,W310x60,W310x61,,,\n"
                "C3,column,2400,6000,8000,1,W310x97,2,W310x60,,50,,\n"
                "C4,column,2400,6000,8000,1,W310x97,2,W310x60,,,0,\n"
                "C5,column,2400,6000,8000,1,W310x97,2,W310x60,310x60,,,\n")
        status, got, err = batch(rows)
        self.assertEqual(1, status)
        self.assertEqual(["yes", "error", "error", "error", "error"], [r["passes"] for r in got])
        self.assertEqual(["row 2, section: W310x61 is not in Sections.txt",
                          "row 3: no section of Sections.txt is within the limits",
                          "row 4, min_depth: Please enter a value greater than 0.",
                          "row 5, section: Please enter a section such as W310x97."],
                         [r["warning"] for r in got[1:]])

    def test_a_list_of_the_run_holds_for_every_row(self):
        rows = "C1,column,2400,6000,8000,1,W310x97,2,W310x60,,,,\n"
        files = {"s.csv": SCHEDULE + rows, "list.txt": "W360x134\nW310x129\n"}
        status, out, err = run(["--batch", "s.csv", "--sections", "list.txt"], "", files)
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(["W310x129"], [r["section"] for r in read_csv(out)])
        files["list.txt"] = "W310x129\nW310x130\n"
        status, out, err = run(["--batch", "s.csv", "--sections", "list.txt"], "", files)
        self.assertEqual((64, ""), (status, out))
        self.assertIn("list.txt line 2: W310x130 is not in Sections.txt", err)


class ExampleChecked(unittest.TestCase):
    """examples/checked.csv: a checked member and depth-limited members, under
    both rule sets."""

    def test_it_designs_every_member_under_both_rule_sets(self):
        path = os.path.join(SOURCE, "examples", "checked.csv")
        with open(path, encoding="utf-8") as f:
            members = list(csv.DictReader(f))
        table = catalogue()
        for rules in ([], ["--rules", "s16-19"]):
            with self.subTest(rules=rules):
                status, out, err = run(["--batch", path] + rules)
                self.assertEqual(0, status, err)
                got = read_csv(out)
                self.assertEqual([m["id"] for m in members], [r["id"] for r in got])
                self.assertEqual(["yes"] * len(members), [r["passes"] for r in got])
                for m, r in zip(members, got):
                    if m["section"]:
                        self.assertEqual(("0", m["section"]), (r["sweeps"], r["section"]))
                    if m["max_depth"]:
                        self.assertLessEqual(table[r["section"]]["d"], float(m["max_depth"]))
                # With reports every row of every sweep is evaluated; without,
                # each sweep stops where it knows its row: the same summary.
                status, full, err, kept = run_keeping(
                    ["--batch", path, "--reports", "."] + rules, "", None,
                    [m["id"] + ".txt" for m in members])
                self.assertEqual((0, out), (status, full))
                self.assertIn("left out: d = ", kept["column_shallow.txt"])
                self.assertIn("Section checked is: W310.000000x107.000000",
                              kept["column_checked.txt"])
                # The checked column under either set: W310x107, Cf/Cr = 2400 /
                # 2468.1 = 0.9724 under this program's rules (hand Cr above).
                self.assertAlmostEqual(2400 / hand_Cr(table["W310x107"], 6000),
                                       float(got[0]["ratio"]), places=4)


if __name__ == "__main__":
    harness.main(globals())
