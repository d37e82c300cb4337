#!/usr/bin/env python3
"""End-to-end tests of the quelt program.

Usage: e2e_test.py <path-to-quelt> <project-source-dir> [group ...]

A group is a test class (ColumnDesign, Menu, TerminalConsole, ...); without
one every group runs. `e2e_test.py --list` names the groups (ctest gives each
its own entry); `e2e_test.py --regenerate <path-to-quelt> <project-source-dir>`
writes every transcript anew from its answer file (see README.md for when).

Each test runs the real binary in a fresh temporary working directory that
holds a copy of the catalogue (or a catalogue file the test writes, or none).
Piped runs compare the whole report with a transcript in this directory and
check the key lines of the report against values worked out by hand; the
working is in README.md next to this file and in the comments below. The
terminal tests drive the program through a pseudo-terminal.
"""

import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

import harness

QUELT = None   # the binary under test, from the command line
SOURCE = None  # the project's source directory, from the command line
TIMEOUT = 60   # seconds; a hang fails the test instead of blocking the build
TERMINAL_TIMEOUT = 5  # seconds: a pause that never ends fails fast on a terminal

REAL = object()  # the catalogue of the project, Sections.txt

MENU = ("\n      DESIGN SOFTWARE QUELT\n"
        + "*" * 33
        + "\nPRESS 1 FOR COLUMN DESIGN"
        "\nPRESS 2 FOR BEAM DESIGN"
        "\nPRESS 3 FOR BEAM-COLUMN DESIGN"
        "\nPRESS 4 TO EXIT"
        "\nEnter Your Choice: ")
EXIT = "4\nYOU SELECTED EXIT\n\n\n"  # the echoed key, then the exit line
PAUSE = "Press any key to continue . . . \n"  # piped input: nothing to wait for
CLOSING = "\n\n\n" + PAUSE  # after every design, however it ended
INVALID = "\n\nINVALID SELECTION...Please try again\n"
SELECTED = "\n\nSection selected = "
MISSING = "Can't find the Sections file called Sections"

COLUMN_START = "1\nYOU SELECTED COLUMN DESIGN\n\n\n"
BEAM_START = "2\nYOU SELECTED BEAM DESIGN\n\n\n"
BEAM_COLUMN_START = "3\nYOU SELECTED BEAM COLUMN DESIGN\n\n\n"

CF_PROMPT = "Enter Cf (kN - Max Compressive axial force the column has to carry):"
L_PROMPT = "Enter L (mm - Length of the column to be designed):"
LU_PROMPT = "Enter Lu (mm - Unsupported length of the beams around column):"
SUPPORT_PROMPT = "Is one end not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
MOMENT_PROMPTS = (
    "w2 for LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
    "Enter maximum moment (Mmax) kNm - no negative-: "
    "Enter moment at 1/4 of unbraced segment (Ma) kNm: "
    "Enter moment at 2/4 of unbraced segment (Mb) kNm: "
    "Enter moment at 3/4 of unbraced segment (Mc) kNm: ")


skip_for_want_of = harness.skip_for_want_of


def fixture_path(name):
    return os.path.join(SOURCE, "tests", "e2e", name)


def read_fixture(name):
    with open(fixture_path(name), encoding="ascii", newline="") as f:
        return f.read()


def answers(name):
    """The answer lines of an input file, one answer a line."""
    return read_fixture(name).splitlines()


def prepare_workdir(workdir, catalogue):
    if catalogue is REAL:
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), workdir)
    elif catalogue is not None:
        with open(os.path.join(workdir, "Sections.txt"), "w", encoding="ascii") as f:
            f.write(catalogue)


def run_quelt_in(workdir, stdin_text, program=None, options=()):
    """Runs the program in `workdir` with piped input; returns (status, stdout,
    stderr)."""
    p = subprocess.run([program or QUELT] + list(options), input=stdin_text.encode("ascii"),
                       cwd=workdir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=TIMEOUT)
    return p.returncode, p.stdout.decode("ascii"), p.stderr.decode("ascii")


def run_quelt(stdin_text, catalogue=REAL, options=()):
    """Runs the program with piped input in a fresh folder holding
    `catalogue`; returns (status, stdout, stderr)."""
    with tempfile.TemporaryDirectory(prefix="quelt-e2e-") as workdir:
        prepare_workdir(workdir, catalogue)
        return run_quelt_in(workdir, stdin_text, options=options)


def segment(text, start, end):
    """The text from the first `start` up to (not including) the next `end`."""
    i = text.index(start)
    return text[i:text.index(end, i + len(start))]


class TranscriptTest(unittest.TestCase):
    """Helpers for the tests that compare a report with a transcript."""

    def assertSameReport(self, actual, expected, what):
        if actual == expected:
            return
        a = actual.split("\n")
        e = expected.split("\n")
        n = next((i for i, (x, y) in enumerate(zip(a, e)) if x != y), min(len(a), len(e)))
        # A name of its own, so that runs at the same time keep their outputs apart.
        fd, keep = tempfile.mkstemp(prefix="quelt-e2e-" + re.sub(r"\W", "_", what) + "-",
                                    suffix=".out")
        with os.fdopen(fd, "w", encoding="ascii", newline="") as f:
            f.write(actual)
        self.fail("%s differs from the transcript at line %d:\n  expected: %r\n  actual:   %r\n"
                  "(%d lines expected, %d printed; the whole output is in %s)"
                  % (what, n + 1, e[n] if n < len(e) else "<end>",
                     a[n] if n < len(a) else "<end>", len(e), len(a), keep))

    def run_answers(self, name, options=()):
        """Runs name.in, checks exit status 0 and an empty stderr; returns the
        report. The tests check its hand-worked lines first, then compare the
        whole report with name.out."""
        status, out, err = run_quelt(read_fixture(name + ".in"), options=options)
        self.assertEqual(0, status, err)
        self.assertEqual("", err)
        return out

    def assertTranscript(self, out, name):
        self.assertSameReport(out, read_fixture(name + ".out"), name)

    # Short messages: the reports are far too long to print on a failure.
    def assertContains(self, part, text):
        self.assertTrue(part in text, "not in the report: %r" % part[:400])

    def assertLacks(self, part, text):
        self.assertFalse(part in text, "in the report: %r" % part[:400])

    def assertEndsWith(self, text, end):
        self.assertTrue(text.endswith(end), "the report does not end with %r" % end[-400:])

    def assertStartsWith(self, text, start):
        self.assertTrue(text.startswith(start), "the report does not start with %r" % start[:400])

    def selections(self, sweep):
        """The designations of the selection lines of a sweep, in order,
        with repeats removed."""
        names = []
        for name in re.findall(r"\n\nSection selected = (W[0-9.]+x[0-9.]+)\n\n", sweep):
            if not names or names[-1] != name:
                names.append(name)
        return names

    def assertSweeps(self, out, count):
        """Every sweep prints one selection line after each of the 203 rows."""
        self.assertEqual(203 * count, out.count(SELECTED))


# Report blocks of the sections the designs choose. The numbers were worked out
# by hand from the catalogue rows (see README.md for the arithmetic):
# PI = 3.141593, PI^2 * 200000 = 1973921.3155, E = 200000, G = 77000,
# Fy = 350, phi = 0.9, n = 1.34.

# W250x73 (row 169): A 9290, Iy 38.9, b 254, t 14.2, w 8.64, h 225.6.
COLUMN_CLASS = ("CLASS CHECK:\n"
                "CLASS 2 Flange\n8.943662<=9.086882\n"  # (254 / 2) / 14.2; 145/sqrt(350) < it <= 170/sqrt(350)
                "CLASS 1 Web\n26.111111<=58.797473\n"   # 225.6 / 8.64 <= 1100/sqrt(350)
                "shapeclass: 2\n")


def column_row(slenderness, Fe, Cr):
    return (COLUMN_CLASS
            + "SLENDERNESS RATIO CHECK:\n"
            "Iy: 38.900000 x 10^6\nArea: 9290.000000"
            "\nslenderness ratio: %s < 200 - OK\n"
            "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
            "Fe = %s MPa\n"
            "Cr (factored axial compressive resistance) = %s kN\n" % (slenderness, Fe, Cr))


# r = sqrt(38.9e6 / 9290) = 64.709336 mm.
# K = 0.65: KL/r = 2275 / 64.709336 = 35.157214; Fe = 1973921.3155 / 35.157214^2
# = 1596.985313; Lambda = sqrt(350 / Fe) = 0.468148; (1 + Lambda^2.68)^(1/1.34)
# = 1.130806^0.746269 = 1.096079; Cr = 0.0009 * 9290 * 350 / 1.096079
# = 2926.35 / 1.096079 = 2669.834710 > Cf 2500.
COLUMN_ROW_K1 = column_row("35.157214", "1596.985313", "2669.834710")
# K = 0.698698: KL/r = 2445.441641 / 64.709336 = 37.791172; Fe = 1382.130714;
# Lambda = 0.503222; (1 + 0.158751)^(1/1.34) = 1.116230; Cr = 2926.35 / 1.116230
# = 2621.637006 > 2500.
COLUMN_ROW_K2 = column_row("37.791172", "1382.130714", "2621.637006")

# W410x60 (row 110): Sx 1060, Zx 1200, Iy 12.0, J 330, Cw 465, d 406, b 178,
# t 12.8, w 7.75, h 380.4. L = 6000, w2 = 1.131371.
BEAM_HEAD = ("CLASS CHECK:\n"
             "CLASS 1 Flange\n6.953125<=7.750576\n"  # 89 / 12.8
             "CLASS 1 Web\n49.083871<=58.797473\n"   # 380.4 / 7.75
             "shapeclass: 1\n"
             "FACTORED SHEAR RESISTANCE (Vr) CHECK:\n"
             "Assuming unstiffened webs Vr = 654.157350 kN\n"  # 406 * 0.2079 * 7.75
             "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:\n"
             "Mr0 = 378.000000 kNm\n"  # class 1: 0.9 * 350 * 1200e3 * 1e-6 = 0.315 * 1200
             "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n")


def beam_row(Mu, Mr):
    return BEAM_HEAD + "\nMu: %s kNm\n\nMr: %s kNm\n" % (Mu, Mr)


# Both K: the square root of G E Iy J + (PI E / Lb)^2 Iy Cw with
# G E Iy J = 77000 * 200000 * 12e6 * 330e3 = 6.0984e22.
# K = 0.65, Lb = 3900: (PI E / Lb)^2 Iy Cw = 161.107333^2 * 12e6 * 465e9 = 1.448321e23;
# Mu = 1.131371 * PI / 3900 * 1e-6 * sqrt(2.058161e23) = 9.113607e-10 * 4.536696e11
# = 413.456636 > 0.67 * 378 / 0.9 = 281.4, so Mr = (1 - 0.311111 * 378 / 413.456636)
# * 1.15 * 378 = 0.715569 * 434.7 = 311.057723 > Mf 300.
BEAM_ROW_K1 = beam_row("413.456636", "311.057723")
# K = 0.567050, Lb = 3402.298851: (PI E / Lb)^2 Iy Cw = 1.903045e23; Mu = 1.044678e-9
# * 5.012869e11 = 523.683361; Mr = (1 - 0.224563) * 434.7 = 337.082386.
BEAM_ROW_K2 = beam_row("523.683361", "337.082386")

# Beam-columns, L = 4000, w1 = 0.6, w2 = 1, Zx 1280 for both rows below.
# Mu uses L itself: A = PI / 4000 * 1e-6 = 7.853982e-10, the root as for a beam.


def beam_column_row(klass, props, slenderness_y, slenderness_x, braced, Cr0, U1cross, cross,
                    Fex, Crx, U1overall, overall, Fey, Cry, Mu, Mr, U1ltb, ltb, additional):
    text = (klass + "SLENDERNESS RATIO CHECK:\n"
            + props[0] + "\nslenderness ratio y: %s < 200 - OK\n" % slenderness_y
            + props[1] + "\nslenderness ratio x: %s < 200 - OK\n" % slenderness_x)
    if braced:
        text += ("CROSS SECTIONAL STRENGTH CHECK:\n"
                 "Cr0 = %s kN\n"
                 "Mr0 (knM) calculation:\nMr0 = 403.200000 kNm\n"
                 "U1 calculation:\nU1 = %s\n"
                 "%s <= 1 - Cross Sectional Check OK\n\n" % (Cr0, U1cross, cross))
    text += ("OVERALL MEMBER STRENGTH CHECK:\n"
             "Mr0 (knM) calculation:\nMr0 = 403.200000 kNm\n"
             "Crx calculation:\nFe = %s MPa\n"
             "Crx (factored axial compressive resistance) = %s kN\n\n"
             "U1 = %s\n"
             "%s <= 1 - Overall Member Strength Check OK\n\n"
             "LATERAL TORSIONAL BUCKLING CHECK:\n"
             "Mr0 (knM) calculation:\nMr0 = 403.200000 kNm\n"
             "Cry calculation:\nFe = %s MPa\n"
             "Cry (factored axial compressive resistance) = %s kN\n\n"
             "Mr (knM) calculation:\n\nMu: %s kNm\n\nMr: %s kNm\n"
             "U1 = %s\n"
             "%s <= 1 - Lateral Torsional Buckling Check OK\n\n"
             % (Fex, Crx, U1overall, overall, Fey, Cry, Mu, Mr, U1ltb, ltb))
    if braced:
        text += "ADDITIONAL CHECK:\n%s <= 1 - Additional Check OK\n\n" % additional
    return text


# Braced, W310x79 (row 151): A 10100, Ix 177, Iy 39.9, b 254, t 14.6, w 8.76,
# h 277.8; Cf 2000, Mf 100. P = 0.9 * 10100 * 350 * 0.001 = 3181.5, so the web
# limits are 58.797473 * (1 - 0.39 * 2000 / 3181.5) = 44.382251, 56.023635 and
# 60.060905; web 277.8 / 8.76 = 31.712329 is class 1, flange 127 / 14.6 = 8.698630
# class 2. ry = sqrt(39.9e6 / 10100) = 62.852964, rx = sqrt(177e6 / 10100) = 132.381088.
# Ce = 1973921.3155 * 177e6 * 0.001 / 4000^2 = 21836.504553 kN; U1 = 0.6 / (1 - 2000
# / 21836.504553) = 0.6 / 0.908410 = 0.660495: 1.0 in the cross-sectional and lateral
# torsional buckling checks, as computed in the overall member check.
# Mu = 7.853982e-10 * sqrt(4.043147e23 + 8.358348e23) = 874.635182 > 300.16; Mr =
# (1 - 0.311111 * 403.2 / 874.635182) * 1.15 * 403.2 = 397.179109.
BRACED_CLASS = ("CLASS CHECK:\n"
                "CLASS 2 Flange\n8.698630<=9.086882\n"
                "CLASS 1 Web\n31.712329<=44.382251\n"
                "shapeclass: 2\n")
BRACED_PROPS = ("Iy: 39.900000 x 10^6\nArea: 10100.000000",
                "Ix: 177.000000 x 10^6\nArea: 10100.000000")


def braced_row(slenderness_y, slenderness_x, Fex, Crx, overall, Fey, Cry, ltb):
    return beam_column_row(
        BRACED_CLASS, BRACED_PROPS, slenderness_y, slenderness_x, True,
        # 2000 / 3181.5 + 100 * (1.0 * 0.85) / 403.2 = 0.628634 + 0.210813
        "3181.500000", "1.000000", "0.839448",
        Fex, Crx, "0.660495", overall, Fey, Cry, "874.635182", "397.179109", "1.000000", ltb,
        "0.251776")  # 100 / 397.179109


# K = 0.65: KL/ry = 2600 / 62.852964 = 41.366387, KL/rx = 2600 / 132.381088 = 19.640268.
# Crx: Fe = 5117.231133, Lambda = 0.261527, Crx = 3181.5 / 1.020433 = 3117.792960;
# 2000 / 3117.792960 + 100 * (0.660495 * 0.85) / 403.2 = 0.641479 + 0.139241 = 0.780721.
# Cry: Fe = 1153.545323, Lambda = 0.550829, Cry = 3181.5 / 1.147366 = 2772.871738;
# 2000 / 2772.871738 + 85 / 397.179109 = 0.721274 + 0.214009 = 0.935283.
BRACED_ROW_K1 = braced_row("41.366387", "19.640268", "5117.231133", "3117.792960", "0.780721",
                           "1153.545323", "2772.871738", "0.935283")
# K = 0.615434: KL/ry = 2461.736 / 62.852964 = 39.166592, KL/rx = 18.595831.
# Crx: Fe = 5708.192987, Crx = 3126.295873, ratio 0.639735 + 0.139241 = 0.778976.
# Cry: Fe = 1286.762148, Cry = 2821.267254, ratio 0.708901 + 0.214009 = 0.922911.
BRACED_ROW_K2 = braced_row("39.166592", "18.595831", "5708.192987", "3126.295873", "0.778976",
                           "1286.762148", "2821.267254", "0.922911")

# Unbraced, W360x72 (row 130): A 9100, Ix 201, Iy 21.4, b 204, t 15.1, w 8.64,
# h 320.8; Cf 1000, Mf 200. P = 2866.5, web limit 58.797473 * (1 - 0.39 * 1000 /
# 2866.5) = 50.797817; web 320.8 / 8.64 = 37.129630 and flange 102 / 15.1 = 6.754967
# are class 1. U1 = 1.0 in both checks, and there is no cross-sectional or additional
# check. ry = 48.493797, rx = 148.620026. Mu = 7.853982e-10 * sqrt(1.990542e23 +
# 3.178704e23) = 564.681493; Mr = (1 - 0.311111 * 403.2 / 564.681493) * 463.68 = 360.676767.
UNBRACED_CLASS = ("CLASS CHECK:\n"
                  "CLASS 1 Flange\n6.754967<=7.750576\n"
                  "CLASS 1 Web\n37.129630<=50.797817\n"
                  "shapeclass: 1\n")
UNBRACED_PROPS = ("Iy: 21.400000 x 10^6\nArea: 9100.000000",
                  "Ix: 201.000000 x 10^6\nArea: 9100.000000")


def unbraced_row(slenderness_y, slenderness_x, Fex, Crx, overall, Fey, Cry, ltb):
    return beam_column_row(
        UNBRACED_CLASS, UNBRACED_PROPS, slenderness_y, slenderness_x, False, None, None, None,
        Fex, Crx, "1.000000", overall, Fey, Cry, "564.681493", "360.676767", "1.000000", ltb,
        None)


# K = 0.65: KL/ry = 2600 / 48.493797 = 53.615105, KL/rx = 17.494278.
# Crx: Fe = 6449.674628, Crx = 2866.5 / 1.014999 = 2824.140611; 1000 / 2824.140611
# + 200 * 0.85 / 403.2 = 0.354090 + 0.421627 = 0.775717.
# Cry: Fe = 686.681776, Cry = 2866.5 / 1.289081 = 2223.677314; 1000 / 2223.677314
# + 170 / 360.676767 = 0.449706 + 0.471336 = 0.921042.
UNBRACED_ROW_K1 = unbraced_row("53.615105", "17.494278", "6449.674628", "2824.140611",
                               "0.775717", "686.681776", "2223.677314", "0.921042")
# K = 0.621676: KL/ry = 51.278824, KL/rx = 16.731964; Crx: Fe = 7050.761096, Crx =
# 2828.834937, ratio 0.353502 + 0.421627 = 0.775129; Cry: Fe = 750.678047, Cry =
# 2279.118989, ratio 0.438766 + 0.471336 = 0.910102.
UNBRACED_ROW_K2 = unbraced_row("51.278824", "16.731964", "7050.761096", "2828.834937",
                               "0.775129", "750.678047", "2279.118989", "0.910102")


class ColumnDesign(TranscriptTest):
    def test_design_with_one_refinement_matches_transcript_and_hand_values(self):
        out = self.run_answers("column_design")
        self.assertStartsWith(out, (
            MENU + COLUMN_START + CF_PROMPT + L_PROMPT + LU_PROMPT
            + "\nPREELIMINARY (ASSUMPTION) K CALCULATION:\n"
            "The following calculations are for sidesway prevented frames:\n"
            "If BOTH ends are PINNED and not connected to ground PRESS 1:\n"
            "If LOWER end is pinned to the GROUND and UPPER END IS PINNED PRESS 2:\n"
            "If LOWER end is pinned to the GROUND and UPPER END IS FIXED PRESS 3:\n"
            "If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
            "K = 0.650000\n\n"
            "CLASS CHECK:\n"))
        self.assertSweeps(out, 2)
        sweep1 = segment(out, CF_PROMPT, "\nEnter beam sections:\n")
        sweep2 = segment(out, "K = 0.698698", "\n\nFinal Section chosen is:")
        # Row 0, W1100x343, passes first; no row lighter than W250x73 has Cr
        # above 2500 (the nearest: W200x71 2461.49, W360x72 2379.51).
        names = self.selections(sweep1)
        self.assertEqual(("W1100.000000x343.000000", "W250.000000x73.000000"),
                         (names[0], names[-1]))
        self.assertContains(COLUMN_ROW_K1 + SELECTED + "W250.000000x73.000000\n\n", sweep1)
        self.assertEndsWith(sweep1, SELECTED + "W250.000000x73.000000\n\n")
        # Own stiffness 2 * 1e6 * 38.9 / 3500 = 22228.571; upper beam W310x97
        # (Ix 222): 2 * 1e6 * 222 / 8000 = 55500, Gup = 0.400515; lower beam
        # W310x60 (Ix 128): 32000, Glow = 0.694643. 3 Glow Gup = 0.834644;
        # K = (0.834644 + 1.4 * 1.095158 + 0.64) / (0.834644 + 2 * 1.095158 + 1.28)
        # = 3.007865 / 4.304960 = 0.698698.
        self.assertContains(
            "\nEnter beam sections:\n"
            "Enter upper beam section W ? x ?:\n"
            "?1:?2:\nSection chosen: W310.000000x97.000000 \n\n"
            + SUPPORT_PROMPT
            + "Enter lower beam section W ? x ?:\n"
            "?1:?2:\nSection chosen: W310.000000x60.000000 \n\n"
            "K = 0.698698\n\n" + PAUSE + "CLASS CHECK:\n", out)
        self.assertEqual(1, sweep2.count(COLUMN_ROW_K2))
        self.assertEqual(["W250.000000x73.000000"], self.selections(sweep2))
        self.assertEndsWith(sweep2, SELECTED + "W250.000000x73.000000\n\n")
        self.assertLacks(COLUMN_ROW_K1, sweep2)
        self.assertEndsWith(out, (
            "\n\nFinal Section chosen is: W250.000000x73.000000\n" + COLUMN_ROW_K2
            + CLOSING + MENU + EXIT))
        self.assertTranscript(out, "column_design")


class BeamDesign(TranscriptTest):
    def test_design_with_one_refinement_matches_transcript_and_hand_values(self):
        out = self.run_answers("beam_design")
        # w2 = 4 * 100 / sqrt(100^2 + 4 * 75^2 + 7 * 100^2 + 4 * 75^2)
        # = 400 / sqrt(125000) = 1.131371.
        self.assertStartsWith(out, (
            MENU + BEAM_START
            + "Enter Mf (kNm - Max factored moment applied on the beam):"
            "Enter L (mm - Unsupported length of the beam to be designed):"
            "Enter Lu (mm - Unsupported length of the columns around the beam):"
            "\nPREELIMINARY (ASSUMPTION) K CALCULATION:\n"
            "The following calculations are for sidesway prevented frames:\n"
            "If BOTH ends are PINNED | PRESS 1:\n"
            "If LEFT end is PINNED and RIGHT end IS FIXED | PRESS 2:\n"
            "If LEFT end is FIXED and RIGHT end IS PINNED | PRESS 3:\n"
            "If BOTH ends are FIXED | PRESS 4:\n"
            "K = 0.650000\n\n"
            + MOMENT_PROMPTS + "\nw2: 1.131371\n\n" + PAUSE + "CLASS CHECK:\n"))
        self.assertSweeps(out, 2)
        sweep1 = segment(out, PAUSE, "\n\nEnter column sections:\n")
        sweep2 = segment(out, "K = 0.567050", "\n\nFinal Section chosen is:")
        self.assertContains(BEAM_ROW_K1 + SELECTED + "W410.000000x60.000000\n\n", sweep1)
        self.assertEndsWith(sweep1, SELECTED + "W410.000000x60.000000\n\n")
        # W460x60 (row 101, Mr0 0.315 * 1280 = 403.2) has Mr 280.294530 under
        # K = 0.65 and fails Mf 300; under the refined K its Mr is 318.061303 and
        # it is accepted at equal mass, until W410x60, a later row of the same
        # mass, takes the selection back.
        self.assertContains("\nMr: 280.294530 kNm\n", sweep1)
        self.assertLacks(SELECTED + "W460.000000x60.000000", sweep1)
        self.assertContains("\nMr: 318.061303 kNm\n" + SELECTED + "W460.000000x60.000000\n\n", sweep2)
        self.assertEqual(["W410.000000x60.000000", "W460.000000x60.000000",
                          "W410.000000x60.000000"], self.selections(sweep2))
        # Own stiffness (end supported, answer 1): 2 * 1e6 * 12.0 / 6000 = 4000;
        # column W250x73 (Ix 113) with an end not supported (answer 2):
        # 1 * 1e6 * 113 / 3500 = 32285.714; ratio 0.123894 at both ends.
        # K = (3 * 0.123894^2 + 1.4 * 0.247788 + 0.64) / (3 * 0.123894^2 + 2 * 0.247788
        # + 1.28) = 1.032952 / 1.821624 = 0.567050.
        self.assertContains(
            "\n\nEnter column sections:\n\n"
            "Enter column section W ? x ?:\n"
            "?1:?2:\nSection chosen: W250.000000x73.000000 \n\n"
            "Is LEFT or RIGHT end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
            "Is LOWER or UPPER end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
            "K = 0.567050\n\n" + PAUSE + "CLASS CHECK:\n", out)
        self.assertEqual(1, sweep2.count(BEAM_ROW_K2))
        self.assertEndsWith(sweep2, SELECTED + "W410.000000x60.000000\n\n")
        self.assertEndsWith(out, (
            "\n\nFinal Section chosen is: W410.000000x60.000000\n" + BEAM_ROW_K2
            + CLOSING + MENU + EXIT))
        self.assertTranscript(out, "beam_design")


BEAM_COLUMN_HEAD = (
    MENU + BEAM_COLUMN_START
    + "Enter Cf (kN - Max Compressive axial force the beam-column has to carry):"
    "Enter Mf (kNm - Max factored moment applied on the beam-column):"
    "Enter L (mm - Unsupported length of the beam-column to be designed):"
    "Enter Lu (mm - Unsupported length of the columns around the beam-column):"
    "\nThe following calculations are for sidesway prevented frames:\n"
    "If BOTH ends are PINNED and not connected to ground PRESS 1:\n"
    "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS PINNED PRESS 2:\n"
    "If LEFT or LOWER end is pinned to the GROUND and RIGHT or UPPER END IS FIXED PRESS 3:\n"
    "If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
    "K = 0.650000\n\n"
    "Enter w1:"
    + MOMENT_PROMPTS + "\nw2: 1.000000\n\n"  # 400 / sqrt(100^2 * 16)
    "Is the frame braced?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: " + PAUSE + "CLASS CHECK:\n")


def beam_column_refinement(K):
    return ("\nEnter column or beam sections:\n"
            "Enter upper column or beam section W ? x ?:\n"
            "?1:?2:\nSection chosen: W310.000000x97.000000 \n\n"
            + SUPPORT_PROMPT
            + "Are two ends not supported?\nPRESS 1 FOR YES\nPRESS 2 FOR NO: "
            "Enter lower column or beam section W ? x ?:\n"
            "?1:?2:\nSection chosen: W310.000000x60.000000 \n\n"
            "K = " + K + "\n\n" + PAUSE + "CLASS CHECK:\n")


class BeamColumnDesign(TranscriptTest):
    def check(self, name, chosen, row_K1, refinement_K, row_K2, same_mass):
        out = self.run_answers(name)
        self.assertStartsWith(out, BEAM_COLUMN_HEAD)
        self.assertSweeps(out, 2)
        sweep1 = segment(out, PAUSE, "\nEnter column or beam sections:\n")
        sweep2 = segment(out, "K = " + refinement_K, "\n\nFinal Section chosen is:")
        selected = SELECTED + chosen + "\n\n"
        self.assertContains(row_K1 + selected, sweep1)
        self.assertEndsWith(sweep1, selected)
        self.assertContains(beam_column_refinement(refinement_K), out)
        # The second sweep starts from the kept selection; an earlier row of the
        # same mass that passes takes it, and the chosen row, later in the
        # file, takes it back.
        self.assertEqual([chosen, same_mass, chosen], self.selections(sweep2))
        self.assertEqual(1, sweep2.count(row_K2))
        self.assertEndsWith(sweep2, selected)
        self.assertEndsWith(out, (
            "\n\nFinal Section chosen is: " + chosen + "\n" + row_K2 + CLOSING + MENU + EXIT))
        self.assertTranscript(out, name)
        return out

    def test_braced_design_matches_transcript_and_hand_values(self):
        # Own stiffness 2 * 1e6 * 39.9 / 3500 = 22800; upper W310x97: 2 * 1e6 * 222
        # / 3500 = 126857.14, Gup = 0.179730; lower W310x60: 73142.86, Glow = 0.311719.
        # 3 Glow Gup = 0.168075; K = (0.168075 + 1.4 * 0.491449 + 0.64) / (0.168075
        # + 2 * 0.491449 + 1.28) = 1.496103 / 2.430972 = 0.615434.
        self.check("beam_column_braced", "W310.000000x79.000000", BRACED_ROW_K1, "0.615434",
                   BRACED_ROW_K2, "W360.000000x79.000000")

    def test_unbraced_design_matches_transcript_and_hand_values(self):
        # Support answer 1 (one end not supported): the adjoining members count
        # with 1. Own 2 * 1e6 * 21.4 / 3500 = 12228.571; upper 1e6 * 222 / 3500
        # = 63428.571, Gup = 0.192793; lower 36571.429, Glow = 0.334375.
        # K = (0.193395 + 1.4 * 0.527168 + 0.64) / (0.193395 + 2 * 0.527168 + 1.28)
        # = 1.571430 / 2.527731 = 0.621676.
        out = self.check("beam_column_unbraced", "W360.000000x72.000000", UNBRACED_ROW_K1,
                         "0.621676", UNBRACED_ROW_K2, "W530.000000x72.000000")
        for heading in ("CROSS SECTIONAL STRENGTH CHECK:", "U1 calculation:", "ADDITIONAL CHECK:"):
            self.assertLacks(heading, out)

    def test_a_slenderness_fail_of_the_chosen_section_is_warned(self):
        # Cf 50, Mf 20, L 12000, K 1 (answer 1, and again after the refinement),
        # braced, w1 1, uniform moment. W200x41.7 (A 5320, Iy 9.03, Ix 40.8)
        # passes the four checks, but ry = sqrt(9.03e6 / 5320) = 41.199131 and
        # KL/ry = 12000 / 41.199131 = 291.268277 >= 200; rx = sqrt(40.8e6 / 5320)
        # = 87.573773, KL/rx = 137.027262. The row is chosen as before; the
        # final block now says what its report shows.
        stdin = "3\n50\n20\n12000\n4000\n1\n1.0\n20\n20\n20\n20\n1\n310\n97\n2\n2\n310\n97\n4\n"
        status, out, err = run_quelt(stdin)
        self.assertEqual((0, ""), (status, err))
        final = out[out.index("\n\nFinal Section chosen is: "):]
        self.assertStartsWith(final, "\n\nFinal Section chosen is: W200.000000x41.700000\n")
        self.assertContains("Iy: 9.030000 x 10^6\nArea: 5320.000000"
                            "\nslenderness ratio y: 291.268277 >= 200 - FAIL\n"
                            "Ix: 40.800000 x 10^6\nArea: 5320.000000"
                            "\nslenderness ratio x: 137.027262 < 200 - OK\n", final)
        self.assertEndsWith(final, "Additional Check OK\n\n"
                            "\n\nWarning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n\n"
                            + CLOSING + MENU + EXIT)
        self.assertEqual(1, out.count("Warning CHOSEN SECTION"))


def design_body(transcript):
    """What a transcript of one design holds between the first menu and the
    menu at which the user exits."""
    assert transcript.startswith(MENU) and transcript.endswith(MENU + EXIT)
    return transcript[len(MENU):-len(MENU + EXIT)]


class Menu(TranscriptTest):
    def test_designs_in_one_run_print_what_they_print_alone(self):
        names = ["column_design", "beam_design", "beam_column_braced", "beam_column_unbraced"]
        # Each answer file ends with the exit key; the run exits only after the last.
        stdin = "".join("\n".join(answers(n + ".in")[:-1]) + "\n" for n in names) + "4\n"
        status, out, err = run_quelt(stdin)
        self.assertEqual(0, status, err)
        self.assertEqual("", err)
        parts = out.split(MENU)
        expected = [""] + [design_body(read_fixture(n + ".out")) for n in names] + [EXIT]
        self.assertEqual(len(expected), len(parts), "menus drawn")
        for what, part, alone in zip(["start"] + names + ["exit"], parts, expected):
            self.assertSameReport(part, alone, "one run, " + what)

    def test_invalid_keys_redraw_the_menu_at_once(self):
        status, out, err = run_quelt("x\n5\n0\n4\n")
        self.assertEqual(0, status)
        self.assertEqual("", err)
        self.assertEqual(MENU + "x" + INVALID + MENU + "5" + INVALID + MENU + "0" + INVALID
                         + MENU + EXIT, out)

    def test_exit_key_first_ends_with_status_0_and_no_pause(self):
        status, out, err = run_quelt("4")
        self.assertEqual((0, MENU + EXIT, ""), (status, out, err))

    def test_end_of_input_at_the_menu_ends_with_status_0(self):
        for stdin, expected in (("", MENU), ("x\n", MENU + "x" + INVALID + MENU),
                                (read_fixture("column_design.in")[:-2],  # without "4\n"
                                 read_fixture("column_design.out")[:-len(EXIT)])):
            with self.subTest(stdin=stdin[:20]):
                status, out, err = run_quelt(stdin)
                self.assertEqual(0, status)
                self.assertEqual("", err)
                self.assertSameReport(out, expected, "end of input at the menu")
                self.assertEndsWith(out, "Enter Your Choice: ")


class RefineK(TranscriptTest):
    def test_beam_refinement_asks_an_unknown_column_again_and_no_case_sweeps_again(self):
        # The beam inputs of beam_design.in, then a column that is not in the
        # catalogue, asked again; then W250x73 and the answer 3 to the first
        # support question: no case applies, so K stays 0.65 and the second
        # sweep repeats the rows of the first one. The selection and its mass are
        # kept, and no row of 60 kg/m or less but W410x60 passes under K 0.65, so
        # every selection line of it names W410x60; the design then ends.
        lines = answers("beam_design.in")
        stdin = "\n".join(lines[:9] + ["999", "99", "250", "73", "3", "1", "4"]) + "\n"
        status, out, err = run_quelt(stdin)
        self.assertEqual(0, status, err)
        self.assertEqual("", err)
        golden = read_fixture("beam_design.out")
        ask = "Enter column section W ? x ?:\n?1:?2:"
        sweep = re.sub(SELECTED + r"W[0-9.x]+", SELECTED + "W410.000000x60.000000",
                       segment(golden, PAUSE + "CLASS CHECK:\n",
                               "\n\nEnter column sections:\n")[len(PAUSE):])
        expected = (golden[:golden.index(ask) + len(ask)]
                    + "W999.000000x99.000000 is not in Sections.txt. Please enter another section.\n"
                    "?1:?2:\nSection chosen: W250.000000x73.000000 \n\n"
                    "Is LEFT or RIGHT end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
                    "Is LOWER or UPPER end not supported?\nPRESS 1 FOR NO\nPRESS 2 FOR YES: "
                    + PAUSE + sweep
                    + "\n\nFinal Section chosen is: W410.000000x60.000000\n" + BEAM_ROW_K1
                    + CLOSING + MENU + EXIT)
        self.assertSameReport(out, expected, "unknown column")
        self.assertLacks("K = 0.567050", out)
        self.assertSweeps(out, 2)


def column_refinement(beam, K):
    """The refinement of a column design with the same beam at both ends and
    both ends supported, up to the first row of the next sweep."""
    chosen = "?1:?2:\nSection chosen: %s \n\n" % beam
    return ("\nEnter beam sections:\nEnter upper beam section W ? x ?:\n" + chosen
            + SUPPORT_PROMPT + "Enter lower beam section W ? x ?:\n" + chosen
            + "K = " + K + "\n\n" + PAUSE + "CLASS CHECK:\n")


def search_again(section, K):
    return ("\n\nSection %s does not pass with K = %s: searching again from the first section.\n"
            % (section, K) + PAUSE + "CLASS CHECK:\n")


def column_block(klass, Iy, A, slenderness, Fe, Cr):
    return (klass + "SLENDERNESS RATIO CHECK:\n"
            "Iy: %s x 10^6\nArea: %s\nslenderness ratio: %s < 200 - OK\n"
            "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
            "Fe = %s MPa\nCr (factored axial compressive resistance) = %s kN\n"
            % (Iy, A, slenderness, Fe, Cr))


def sweeps(out):
    """The report cut after the last selection line of every sweep: the
    sweeps in order (each after the refinement or restart before it), then
    what follows the last one."""
    ends = [m.end() for m in re.finditer(r"\n\nSection selected = W[0-9.]+x[0-9.]+\n\n", out)]
    cuts = [0] + ends[202::203] + [len(out)]
    return [out[a:b] for a, b in zip(cuts, cuts[1:])]


W250X73 = "W250.000000x73.000000"
W310X86 = "W310.000000x86.000000"
W360X162 = "W360.000000x162.000000"
W610X174 = "W610.000000x174.000000"
W1100X343 = "W1100.000000x343.000000"  # row 0


class DesignIteration(TranscriptTest):
    """A selection that fails under the K refined from it while another
    section passes: the search starts again from the first section under the
    same K, and the failed section is never accepted again in that design.
    Column designs, K = (3 G^2 + 2.8 G + 0.64) / (3 G^2 + 4 G + 1.28) with the
    same G at both ends (both ends fixed, both ends supported), G = (2e6 Iy /
    L) / (2e6 Ix_beam / Lu); Cr = 0.0009 A 350 / (1 + Lambda^2.68)^(1/1.34)."""

    def run_design(self, head, refinement, refinements):
        stdin = "\n".join(head + refinement * refinements + ["4"]) + "\n"
        status, out, err = run_quelt(stdin)
        self.assertEqual((0, ""), (status, err))
        self.assertEqual(1, out.count("searching again"))
        self.assertLacks("Warning", out)
        return sweeps(out)

    def test_a_stiffer_assumption_than_the_framing_finds_the_passing_section(self):
        # Cf 2500, L 3500, Lu 20000, both ends fixed (K 0.65); both beams
        # W100x19.3 (Ix 4.7): 2e6 * 4.7 / 20000 = 470.
        # K 0.65: W250x73 is the lightest passing (Cr 2669.834710, see
        # column_design), so the first sweep ends on it.
        # From W250x73 (Iy 38.9): G = 22228.571 / 470 = 47.294833, K = 6843.469168
        # / 6900.862968 = 0.991683; KL/r = 3470.890844 / 64.709336 = 53.638177,
        # Fe = 686.091143, Lambda = 0.714238, Lambda^2.68 = 0.405788, Cr = 2926.35
        # / 1.289401 = 2269.542177 < 2500: it fails under its own K, and no row of
        # 73 kg/m or less passes, so the second sweep keeps it.
        # Restart under K 0.991683: row 0 is named first; the lightest passing is
        # W310x86 (A 11000, Iy 44.5; the next: W250x89, W360x91).
        # From W310x86: G = 25428.571 / 470 = 54.103343, K = 8933.644684 /
        # 8999.208696 = 0.992714; r = sqrt(44.5e6 / 11000) = 63.603888, KL/r =
        # 3474.500642 / 63.603888 = 54.627174, Fe = 1973921.3155 / 54.627174^2 =
        # 661.473378, Lambda = 0.727408, Lambda^2.68 = 0.426152, Cr = 0.0009 *
        # 11000 * 350 / 1.303314 = 3465 / 1.303314 = 2658.606773 > 2500.
        parts = self.run_design(["1", "2500", "3500", "20000", "4"],
                                ["100", "19.3", "2", "100", "19.3"], 2)
        self.assertEqual(5, len(parts))
        first, second, third, fourth, final = parts
        self.assertEqual(W250X73, self.selections(first)[-1])
        self.assertStartsWith(second, column_refinement("W100.000000x19.300000", "0.991683"))
        self.assertContains(column_block(COLUMN_CLASS, "38.900000", "9290.000000", "53.638177",
                                         "686.091143", "2269.542177")
                            + SELECTED + W250X73 + "\n\n", second)
        self.assertEqual([W250X73], self.selections(second))
        self.assertStartsWith(third, search_again(W250X73, "0.991683"))
        names = self.selections(third)
        self.assertEqual((W1100X343, W310X86), (names[0], names[-1]))
        self.assertStartsWith(fourth, column_refinement("W100.000000x19.300000", "0.992714"))
        self.assertEqual([W310X86], self.selections(fourth))
        self.assertEqual(
            "\n\nFinal Section chosen is: " + W310X86 + "\n"
            + column_block("CLASS CHECK:\n"
                           "CLASS 2 Flange\n7.791411<=9.086882\n"  # (254 / 2) / 16.3
                           "CLASS 1 Web\n30.350109<=58.797473\n"   # 277.4 / 9.14
                           "shapeclass: 2\n",
                           "44.500000", "11000.000000", "54.627174", "661.473378", "2658.606773")
            + CLOSING + MENU + EXIT, final)

    def test_a_dropped_section_is_not_taken_again_when_a_later_K_passes_it(self):
        # Cf 6000, L 3500, Lu 10000, K 0.65; both beams W310x60 (Ix 128):
        # 2e6 * 128 / 10000 = 25600.
        # K 0.65: the lightest passing is W360x162 (Cr 6271.63; the next:
        # W530x165, W250x167).
        # From W360x162 (A 20600, Iy 186): G = 106285.714 / 25600 = 4.151786,
        # K = 63.976974 / 69.599117 = 0.919221; KL/r = 3217.273711 / 95.021714 =
        # 33.858300, Fe = 1721.866752, Lambda = 0.450852, Cr = 6489 / 1.086986 =
        # 5969.718728 < 6000. Nothing of 162 kg/m or less passes under it; the
        # lightest row that does is W610x174.
        # From W610x174 (A 22200, Iy 124, b 325, t 21.6, w 14.0, h 573.8):
        # G = 70857.143 / 25600 = 2.767857, K = 31.373099 / 35.334528 = 0.887888;
        # r = sqrt(124e6 / 22200) = 74.736775, KL/r = 3107.607608 / 74.736775 =
        # 41.580702, Fe = 1141.684738, Lambda = 0.553683, Lambda^2.68 = 0.205088,
        # Cr = 6993 / 1.149375 = 6084.177689 > 6000.
        # Under that K W360x162 passes again: KL/r = 3107.607608 / 95.021714 =
        # 32.704188, Fe = 1845.538, Cr = 6489 / 1.079363 = 6011.878458. Taken, it
        # would be refined back to 0.919221 and fail again; it was dropped, so
        # the last sweep prints it and keeps W610x174.
        parts = self.run_design(["1", "6000", "3500", "10000", "4"],
                                ["310", "60", "2", "310", "60"], 2)
        self.assertEqual(5, len(parts))
        first, second, third, fourth, final = parts
        self.assertEqual(W360X162, self.selections(first)[-1])
        self.assertStartsWith(second, column_refinement("W310.000000x60.000000", "0.919221"))
        self.assertContains("Cr (factored axial compressive resistance) = 5969.718728 kN\n"
                            + SELECTED + W360X162 + "\n\n", second)
        self.assertEqual([W360X162], self.selections(second))
        self.assertStartsWith(third, search_again(W360X162, "0.919221"))
        self.assertEqual(W610X174, self.selections(third)[-1])
        self.assertStartsWith(fourth, column_refinement("W310.000000x60.000000", "0.887888"))
        self.assertContains("Cr (factored axial compressive resistance) = 6011.878458 kN\n"
                            + SELECTED + W610X174 + "\n\n", fourth)
        self.assertEqual([W610X174], self.selections(fourth))
        self.assertEqual(
            "\n\nFinal Section chosen is: " + W610X174 + "\n"
            + column_block("CLASS CHECK:\n"
                           "CLASS 1 Flange\n7.523148<=7.750576\n"  # (325 / 2) / 21.6
                           "CLASS 1 Web\n40.985714<=58.797473\n"   # 573.8 / 14.0
                           "shapeclass: 1\n",
                           "124.000000", "22200.000000", "41.580702", "1141.684738",
                           "6084.177689")
            + CLOSING + MENU + EXIT, final)


class LoadSections(TranscriptTest):
    def test_missing_or_short_catalogue_ends_a_design_before_its_prompts_and_the_run(self):
        # Piped answers: after the closing steps of the design that could not
        # run, the program ends with status 3 and reads none of the answers
        # meant for that design (the "3" of 300 would start a beam-column).
        with open(os.path.join(SOURCE, "Sections.txt"), encoding="ascii") as f:
            numbers = f.read().split()
        self.assertEqual(2842, len(numbers))
        cases = [
            (None, MISSING),
            (" ".join(str(i + 1) for i in range(100)) + "\n",
             "Sections.txt holds only 100 of the 2842 numbers needed"),
            (" ".join(numbers[:2841]) + "\n",
             "Sections.txt holds only 2841 of the 2842 numbers needed"),
            # A word stops the reading: only the numbers before it count.
            (" ".join(numbers[:50]) + " W310x97 " + " ".join(numbers[50:]) + "\n",
             "Sections.txt holds only 50 of the 2842 numbers needed"),
        ]
        starts = [("1", COLUMN_START), ("2", BEAM_START), ("3", BEAM_COLUMN_START)]
        for catalogue, message in cases:
            for key, start in starts:
                with self.subTest(message=message, key=key), \
                        tempfile.TemporaryDirectory(prefix="quelt-e2e-") as workdir:
                    prepare_workdir(workdir, catalogue)
                    status, out, err = run_quelt_in(workdir, key + "\n300\n6000\n3500\n4\n")
                    reason = message
                    if catalogue is None:
                        reason = ("Sections.txt in %s: No such file or directory"
                                  % os.path.realpath(workdir))
                    self.assertEqual(3, status, err)
                    self.assertEqual("quelt: cannot design without the catalogue: %s\n" % reason,
                                     err)
                    self.assertEqual(MENU + start + message + CLOSING, out)

    def run_measured(self, workdir, stdin_text):
        """Runs the program in `workdir`; returns (status, stdout, stderr,
        peak memory in bytes)."""
        with tempfile.TemporaryFile() as answers:
            answers.write(stdin_text.encode("ascii"))
            answers.seek(0)
            p = subprocess.Popen([QUELT], cwd=workdir, stdin=answers, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
            out = p.stdout.read()  # standard error holds a line at most
            err = p.stderr.read()
            _, status, usage = os.wait4(p.pid, 0)
            p.returncode = os.waitstatus_to_exitcode(status)
            p.stdout.close()
            p.stderr.close()
        # The peak includes the size of this Python process at the fork (the
        # kernel keeps the high-water mark across exec), some MB.
        return p.returncode, out.decode("ascii"), err.decode("ascii"), usage.ru_maxrss * 1024

    def test_what_follows_the_table_is_never_read(self):
        # The shipped catalogue followed by 1 GiB of zero bytes (a sparse file):
        # the column design is the transcript's, and the program never holds
        # more than a block of the file.
        with tempfile.TemporaryDirectory(prefix="quelt-e2e-") as workdir:
            prepare_workdir(workdir, REAL)
            os.truncate(os.path.join(workdir, "Sections.txt"), 1 << 30)
            status, out, err, peak = self.run_measured(
                workdir, read_fixture("column_design.in"))
        self.assertEqual((0, ""), (status, err))
        self.assertSameReport(out, read_fixture("column_design.out"), "1 GiB catalogue")
        self.assertLess(peak, 64 << 20)

    def test_a_catalogue_that_cannot_be_read_is_refused_with_the_reason(self):
        # A folder named Sections.txt; Sections.txt linked to /dev/zero, whose
        # endless first token is a word.
        cases = [("folder", "Sections.txt cannot be read: Is a directory"),
                 ("/dev/zero", "Sections.txt holds only 0 of the 2842 numbers needed")]
        for what, message in cases:
            with self.subTest(what), tempfile.TemporaryDirectory(prefix="quelt-e2e-") as workdir:
                target = os.path.join(workdir, "Sections.txt")
                if what == "folder":
                    os.mkdir(target)
                else:
                    os.symlink(what, target)
                status, out, err, peak = self.run_measured(workdir, "1\n300\n4\n")
                self.assertEqual(3, status, err)
                self.assertEqual("quelt: cannot design without the catalogue: %s\n" % message, err)
                self.assertEqual(MENU + COLUMN_START + message + CLOSING, out)
                self.assertLess(peak, 64 << 20)

    def test_each_design_reads_the_catalogue_as_the_file_holds_it_then(self):
        # The column design of column_design.in runs on the shipped catalogue.
        # Then, while the program waits at the menu, Sections.txt is rewritten
        # with Iy 437 instead of 331 in row 0 (W1100x343, A 43700), and the same
        # design runs again. Row 0 now has r = sqrt(437e6 / 43700) = 100 mm:
        # K 0.65: KL/r = 2275 / 100 = 22.75; Fe = 1973921.3155 / 517.5625 =
        # 3813.880093; Lambda = sqrt(350 / Fe) = 0.302936, Lambda^2.68 = 0.040740;
        # Cr = 0.0009 * 43700 * 350 / 1.040740^0.746269 = 13765.5 / 1.030248 =
        # 13361.341510, still far above 2500.
        # K 0.698698 (KL 2445.441641): KL/r = 24.454416; Fe = 1973921.3155 /
        # 598.018482 = 3300.769751; Lambda = 0.325631, Lambda^2.68 = 0.049443;
        # Cr = 13765.5 / 1.036671 = 13278.560155.
        # Row 0 is accepted first and W250x73 chosen as before, so the second
        # report differs from the first in row 0's lines of the two sweeps only.
        with open(os.path.join(SOURCE, "Sections.txt"), encoding="ascii", newline="") as f:
            lines = f.read().split("\n")
        row0 = lines[0].split()
        self.assertEqual((["1100", "343", "43700"], "331"), (row0[:3], row0[6]))
        row0[6] = "437"
        changed = "\n".join([" ".join(row0)] + lines[1:])

        old = re.findall(r"Iy: 331\.000000 x 10\^6\nArea: 43700\.000000\n.*?kN\n",
                         read_fixture("column_design.out"), re.S)
        self.assertEqual(2, len(old), "row 0 once in each sweep")
        new = ["Iy: 437.000000 x 10^6\nArea: 43700.000000\n"
               "slenderness ratio: %s < 200 - OK\n"
               "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
               "Fe = %s MPa\n"
               "Cr (factored axial compressive resistance) = %s kN\n" % values
               for values in (("22.750000", "3813.880093", "13361.341510"),
                              ("24.454416", "3300.769751", "13278.560155"))]
        body = design_body(read_fixture("column_design.out"))
        self.assertEqual(1, body.count(old[0]))
        self.assertEqual(1, body.count(old[1]))
        changed_body = body.replace(old[0], new[0]).replace(old[1], new[1])

        design = "\n".join(answers("column_design.in")[:-1]) + "\n"  # without the exit key
        with tempfile.TemporaryDirectory(prefix="quelt-e2e-") as workdir:
            prepare_workdir(workdir, REAL)
            proc = subprocess.Popen([QUELT], cwd=workdir, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                report = Output(proc.stdout.fileno())
                proc.stdin.write(design.encode("ascii"))
                proc.stdin.flush()
                # The first design is over once the menu is drawn after its final block.
                report.read_until(b"\n\nFinal Section chosen is: ", TIMEOUT)
                report.read_until(TERMINAL_PROMPT, TIMEOUT)
                self.assertSameReport(report.data.decode("ascii"), MENU + body + MENU,
                                      "design on the shipped catalogue")
                prepare_workdir(workdir, changed)
                proc.stdin.write((design + "4\n").encode("ascii"))
                proc.stdin.close()
                rest = report.read_until(EXIT.encode("ascii"), TIMEOUT).decode("ascii")
                self.assertEqual(0, proc.wait(TIMEOUT))
                self.assertEqual(b"", proc.stderr.read())
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait(TIMEOUT)
                proc.stdout.close()
                proc.stderr.close()
        self.assertSameReport(rest, changed_body + MENU + EXIT, "design on the changed catalogue")


class InstalledProgram(TranscriptTest):
    def test_the_installed_program_reads_the_catalogue_of_its_installation(self):
        # `cmake --install` of the build folder into a prefix of its own; the
        # program runs from another folder, which holds no Sections.txt.
        cmake = shutil.which("cmake")
        if cmake is None:
            self.skipTest("no cmake to install with")
        with tempfile.TemporaryDirectory(prefix="quelt-e2e-prefix-") as prefix, \
                tempfile.TemporaryDirectory(prefix="quelt-e2e-") as workdir:
            subprocess.run([cmake, "--install", os.path.dirname(QUELT), "--prefix", prefix],
                           check=True, stdout=subprocess.DEVNULL, timeout=TIMEOUT)
            program = os.path.join(prefix, "bin", "quelt")
            installed = os.path.join(prefix, "share", "quelt", "Sections.txt")
            self.assertTrue(os.path.isfile(installed))
            status, out, err = run_quelt_in(workdir, read_fixture("column_design.in"), program)
            self.assertEqual((0, ""), (status, err))
            self.assertSameReport(out, read_fixture("column_design.out"), "installed program")

            # A Sections.txt of the working folder comes first.
            message = "Sections.txt holds only 3 of the 2842 numbers needed"
            prepare_workdir(workdir, "310 95 12000\n")
            self.assertEqual(
                (3, MENU + COLUMN_START + message + CLOSING,
                 "quelt: cannot design without the catalogue: %s\n" % message),
                run_quelt_in(workdir, "1\n4\n", program))

            # With neither, the file is missing from the working folder.
            os.remove(os.path.join(workdir, "Sections.txt"))
            os.remove(installed)
            self.assertEqual(
                (3, MENU + COLUMN_START + MISSING + CLOSING,
                 "quelt: cannot design without the catalogue: Sections.txt in %s: "
                 "No such file or directory\n" % os.path.realpath(workdir)),
                run_quelt_in(workdir, "1\n4\n", program))


class ReadNumber(TranscriptTest):
    def test_wrong_answers_are_asked_again_and_the_design_goes_on(self):
        lines = answers("column_design.in")
        golden = read_fixture("column_design.out")
        k_menu = "If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
        cases = [
            # (index of the answer the wrong one goes before, wrong answer,
            #  text after which the program reacts, what it prints there)
            (1, "abc", CF_PROMPT, "Please enter a number.\n" + CF_PROMPT),
            (2, "3500mm", L_PROMPT, "Please enter a number.\n" + L_PROMPT),
            (4, "four", k_menu, "Please enter a whole number.\n"),
            (4, "7", k_menu, "Please enter 1, 2, 3 or 4: "),
            (7, "no", SUPPORT_PROMPT, "Please enter a whole number.\n" + SUPPORT_PROMPT),
        ]
        for index, wrong, anchor, reaction in cases:
            with self.subTest(wrong=wrong):
                stdin = "\n".join(lines[:index] + [wrong] + lines[index:]) + "\n"
                status, out, err = run_quelt(stdin)
                self.assertEqual(0, status, err)
                self.assertEqual("", err)
                self.assertSameReport(out, golden.replace(anchor, anchor + reaction, 1),
                                      "wrong answer " + wrong)


class InputEnded(TranscriptTest):
    def test_end_of_input_inside_a_design_ends_with_status_1(self):
        lines = answers("column_design.in")
        golden = read_fixture("column_design.out")
        lower = "Enter lower beam section W ? x ?:\n?1:"
        cases = [
            (lines[:2], MENU + COLUMN_START + CF_PROMPT + L_PROMPT),
            # The first sweep runs; input ends at the lower beam's designation.
            (lines[:8], golden[:golden.index(lower) + len(lower)]),
        ]
        for stdin_lines, expected in cases:
            with self.subTest(answers=len(stdin_lines)):
                status, out, err = run_quelt("\n".join(stdin_lines) + "\n")
                self.assertEqual(1, status)
                self.assertSameReport(out, expected, "end of input")
                self.assertEqual(1, err.count("\n"), err)
                self.assertTrue(err.endswith("\n") and len(err) > 1, err)


class Output:
    """What the program writes to one descriptor, read as it comes."""

    def __init__(self, fd):
        self.fd = fd
        self.data = b""
        self.pos = 0  # how far read_until has consumed self.data
        self.ended = False  # the writer closed its end

    def read(self, timeout):
        """Waits up to `timeout` for bytes; returns whether any came."""
        if self.ended:
            time.sleep(timeout)
            return False
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # a terminal whose other side is gone
            data = b""
        self.ended = not data
        self.data += data
        return bool(data)

    def read_until(self, pattern, timeout):
        """Reads until `pattern` appears after what was consumed before;
        returns the bytes up to and including it."""
        deadline = time.monotonic() + timeout
        while True:
            i = self.data.find(pattern, self.pos)
            if i >= 0:
                start, self.pos = self.pos, i + len(pattern)
                return self.data[start:self.pos]
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no %r in the output; last bytes: %r"
                                     % (pattern[:200], self.data[-300:]))
            self.read(left)

    def quiet_for(self, seconds):
        """The bytes written within `seconds` beyond those consumed."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read(max(0.0, deadline - time.monotonic()))
        return self.data[self.pos:]


class Terminal:
    """The program on a pseudo-terminal: stdin, stdout and stderr are the
    slave, which is also its controlling terminal, so a Ctrl-C typed on the
    master reaches it as SIGINT. With `piped` "stdin" or "stdout", that stream
    is a pipe instead and the other two stay on the terminal."""

    def __init__(self, workdir, piped=None):
        assert piped in (None, "stdin", "stdout")
        self.master, self.slave = os.openpty()
        mode = termios.tcgetattr(self.slave)
        mode[1] |= termios.OPOST | termios.ONLCR
        mode[3] |= termios.ICANON | termios.ECHO | termios.ISIG
        termios.tcsetattr(self.slave, termios.TCSANOW, mode)
        self.before = termios.tcgetattr(self.slave)
        slave = self.slave
        tty = 1 if piped == "stdin" else 0  # a standard stream on the terminal

        def take_terminal():
            fcntl.ioctl(tty, termios.TIOCSCTTY, 0)

        try:
            self.proc = subprocess.Popen(
                [QUELT], cwd=workdir, stdin=subprocess.PIPE if piped == "stdin" else slave,
                stdout=subprocess.PIPE if piped == "stdout" else slave, stderr=slave,
                start_new_session=True, preexec_fn=take_terminal)
        except BaseException:
            os.close(self.master)
            os.close(self.slave)
            raise
        # Where the report arrives, and, when that is a pipe, what the
        # terminal shows besides (its own echo).
        self.terminal = Output(self.master)
        self.report = (Output(self.proc.stdout.fileno()) if piped == "stdout"
                       else self.terminal)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(TIMEOUT)
        for stream in (self.proc.stdin, self.proc.stdout):
            if stream is not None:
                stream.close()
        os.close(self.master)
        os.close(self.slave)

    @property
    def output(self):
        return self.report.data

    def read_until(self, pattern, timeout=TERMINAL_TIMEOUT):
        return self.report.read_until(pattern, timeout)

    def quiet_for(self, seconds):
        return self.report.quiet_for(seconds)

    def wait_mode(self, canonical, echo, timeout=TERMINAL_TIMEOUT):
        """Waits until the program has put the terminal into the given mode."""
        deadline = time.monotonic() + timeout
        while True:
            lflag = termios.tcgetattr(self.slave)[3]
            if bool(lflag & termios.ICANON) == canonical and bool(lflag & termios.ECHO) == echo:
                return
            if time.monotonic() > deadline:
                raise AssertionError("terminal never reached ICANON=%s ECHO=%s" % (canonical, echo))
            self.report.read(0.01)

    def type(self, data):
        os.write(self.master, data)

    def wait(self):
        deadline = time.monotonic() + TERMINAL_TIMEOUT
        while self.proc.poll() is None:
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end")
            self.report.read(0.05)
        self.report.quiet_for(0.1)
        if self.terminal is not self.report:
            self.terminal.quiet_for(0.1)
        return self.proc.returncode

    def mode(self):
        return termios.tcgetattr(self.slave)


def on_terminal(text):
    return text.replace("\n", "\r\n").encode("ascii")


TERMINAL_PROMPT = b"Enter Your Choice: "
TERMINAL_PAUSE = b"Press any key to continue . . . "
CLEAR_SCREEN = b"\x1b[H\x1b[2J"


class TerminalConsole(unittest.TestCase):
    def start(self, catalogue=REAL, piped=None):
        workdir = tempfile.mkdtemp(prefix="quelt-e2e-pty-")
        self.addCleanup(shutil.rmtree, workdir, True)
        prepare_workdir(workdir, catalogue)
        try:
            term = Terminal(workdir, piped)
        except (OSError, subprocess.SubprocessError) as e:
            skip_for_want_of(self, "no pseudo-terminal to run on: %s" % e)
        self.addCleanup(term.close)
        term.workdir = workdir
        return term

    def at_menu_key(self, term):
        term.read_until(TERMINAL_PROMPT)
        # One key without Enter, echoed by the terminal.
        term.wait_mode(canonical=False, echo=True)

    def at_pause(self, term):
        """Reads up to the pause prompt and returns what was shown."""
        shown = term.read_until(TERMINAL_PAUSE)
        # The key that ends the pause is not echoed.
        term.wait_mode(canonical=False, echo=False)
        self.assertEqual(b"", term.quiet_for(0.3), "the pause did not wait for a key")
        return shown

    def test_menu_key_acts_without_enter(self):
        term = self.start()
        self.at_menu_key(term)
        # Enter is a key like any other here: invalid, and the menu comes again
        # without a pause and without clearing the screen.
        term.type(b"\n")
        redraw = term.read_until(TERMINAL_PROMPT)
        self.assertIn(b"INVALID SELECTION...Please try again\r\n" + on_terminal(MENU), redraw)
        self.assertNotIn(b"Press any key", redraw)
        self.assertNotIn(CLEAR_SCREEN, redraw)
        term.wait_mode(canonical=False, echo=True)
        term.type(b"4")  # no newline
        term.read_until(b"4\r\nYOU SELECTED EXIT\r\n\r\n\r\n")
        self.assertEqual(0, term.wait())
        self.assertEqual(term.before, term.mode())

    def test_pause_waits_for_one_key_then_the_screen_is_cleared(self):
        term = self.start(catalogue=None)
        self.at_menu_key(term)
        term.type(b"1")
        shown = self.at_pause(term)  # the menu is not drawn until a key comes
        self.assertEqual(b"1\r\nYOU SELECTED COLUMN DESIGN\r\n\r\n\r\n"
                         b"Can't find the Sections file called Sections\r\n\r\n\r\n"
                         + TERMINAL_PAUSE, shown)
        term.type(b"x")
        # The key is not echoed: a newline, the cleared screen, the menu.
        self.assertEqual(b"\r\n" + CLEAR_SCREEN + on_terminal(MENU), term.read_until(TERMINAL_PROMPT))
        term.wait_mode(canonical=False, echo=True)
        term.type(b"4")
        term.read_until(b"YOU SELECTED EXIT")
        self.assertEqual(0, term.wait())
        self.assertEqual(term.before, term.mode())

    def test_answers_piped_to_a_terminal_clear_the_screen_after_the_pause(self):
        # Input from a pipe: the menu key is read and echoed by the program, the
        # pause prints its prompt and goes on; the output is a terminal, so the
        # screen is cleared after the pause that closes the design, before the
        # menu is drawn again.
        term = self.start(piped="stdin")
        term.proc.stdin.write(("\n".join(answers("column_design.in")) + "\n").encode("ascii"))
        term.proc.stdin.close()
        self.assertEqual(0, term.wait())
        golden = read_fixture("column_design.out")
        self.assertEqual(1, golden.count(CLOSING + MENU))
        cleared = golden.replace(CLOSING + MENU, CLOSING + CLEAR_SCREEN.decode("ascii") + MENU)
        self.assertEqual(on_terminal(cleared), term.output)
        self.assertEqual(term.before, term.mode())

    def test_answers_piped_to_a_terminal_end_at_a_missing_catalogue(self):
        # Not typed at the terminal: the design closes as always, then the
        # program ends with status 3, and the message on standard error stays
        # on the screen, which is not cleared.
        term = self.start(catalogue=None, piped="stdin")
        term.proc.stdin.write(b"1\n4\n")
        term.proc.stdin.close()
        self.assertEqual(3, term.wait())
        folder = os.path.realpath(term.workdir)
        self.assertEqual(on_terminal(MENU + COLUMN_START + MISSING + CLOSING
                                     + "quelt: cannot design without the catalogue: Sections.txt"
                                     " in %s: No such file or directory\n" % folder),
                         term.output)
        self.assertEqual(term.before, term.mode())

    def test_keys_typed_with_the_report_piped_away_never_clear_the_screen(self):
        # Input from a terminal: the keys act without Enter and the pause waits,
        # but the report goes to a pipe, which gets no ESC[H ESC[2J; the
        # terminal shows only its own echo of the two menu keys.
        term = self.start(catalogue=None, piped="stdout")
        self.at_menu_key(term)
        term.type(b"1")
        self.at_pause(term)
        term.type(b"x")
        self.at_menu_key(term)
        term.type(b"4")
        self.assertEqual(0, term.wait())
        # The keys are not in the report: the program does not echo them here.
        self.assertEqual((MENU + COLUMN_START[1:] + MISSING + CLOSING + MENU + EXIT[1:])
                         .encode("ascii"), term.output)
        self.assertEqual(b"14", term.terminal.data)
        self.assertEqual(term.before, term.mode())

    def test_terminal_mode_is_restored_when_stopped_at_the_menu_key(self):
        for how, stop, status in (("Ctrl-C", lambda t: t.type(b"\x03"), -signal.SIGINT),
                                  ("SIGTERM", lambda t: t.proc.send_signal(signal.SIGTERM),
                                   -signal.SIGTERM)):
            with self.subTest(how=how):
                term = self.start()
                self.at_menu_key(term)
                self.assertNotEqual(term.before, term.mode())
                stop(term)
                self.assertEqual(status, term.wait())
                self.assertEqual(term.before, term.mode())

    def test_a_refused_answer_ended_by_the_end_of_input_key_costs_no_later_line(self):
        # "abc", then Ctrl-D twice: the first hands the line over without a
        # newline, the second is the terminal's end of input, which ends the
        # token and its line. At a terminal the input goes on after it, so
        # the refusal asks again and the next line typed is the answer.
        term = self.start()
        self.at_menu_key(term)
        term.type(b"1")
        term.read_until(on_terminal(CF_PROMPT))
        term.wait_mode(canonical=True, echo=True)
        term.type(b"abc\x04\x04")
        self.assertEqual(b"abc" + on_terminal("Please enter a number.\n" + CF_PROMPT),
                         term.read_until(on_terminal(CF_PROMPT)))
        term.type(b"2500\n")
        self.assertEqual(b"2500\r\n" + on_terminal(L_PROMPT), term.read_until(on_terminal(L_PROMPT)))

    def test_newline_after_an_answer_never_becomes_a_key(self):
        # The column design of column_design.in, typed line by line; each
        # answer ends with Enter, and every pause and the next menu must still
        # wait for their own key.
        lines = answers("column_design.in")
        self.assertEqual(11, len(lines))
        term = self.start()
        self.at_menu_key(term)
        term.type(lines[0].encode())
        for prompt, answer in zip(
                [CF_PROMPT, L_PROMPT, LU_PROMPT, "PRESS 4:\n", "?1:", "?2:", "PRESS 2 FOR NO: ",
                 "?1:", "?2:"], lines[1:10]):
            term.read_until(on_terminal(prompt))
            term.wait_mode(canonical=True, echo=True)
            term.type(answer.encode() + b"\n")
        self.at_pause(term)  # after the refinement
        term.type(b" ")
        term.read_until(b"Final Section chosen is: W250.000000x73.000000")
        self.at_pause(term)  # closing the design
        term.type(b"k")
        self.assertTrue(term.read_until(TERMINAL_PROMPT).endswith(CLEAR_SCREEN + on_terminal(MENU)))
        term.wait_mode(canonical=False, echo=True)
        self.assertEqual(b"", term.quiet_for(0.3))
        term.type(b"4")
        term.read_until(b"YOU SELECTED EXIT")
        self.assertEqual(0, term.wait())
        self.assertNotIn(b"INVALID SELECTION", term.output)
        self.assertEqual(term.before, term.mode())


# Under --rules s16-19 --fy 345. Constants: pi to full precision, E 200000,
# G 77000, Fy 345, phi 0.9, n 1.34; sqrt(345) = 18.574176, so 200/sqrt(Fy) =
# 10.767638, 670/sqrt(Fy) = 36.071587, 145/sqrt(Fy) = 7.806538, 1100/sqrt(Fy)
# = 59.222009; kv 5.34: 439 sqrt(kv/Fy) = 54.616718. The working is in
# README.md beside this file.
S16_RULES_LINE = "Rules: CSA S16-19, Fy = 345 MPa\n"


class S16Rules(TranscriptTest):
    """The four designs under the standard's rules: their transcripts, and the
    lines of each chosen section against values worked out by hand."""

    def check(self, name, start, sweeps, final):
        out = self.run_answers(name, S16_OPTIONS)
        self.assertStartsWith(out, MENU + start + S16_RULES_LINE)
        self.assertSweeps(out, sweeps)
        self.assertContains(final, out[out.index("\n\nFinal Section chosen is: "):])
        self.assertLacks("Warning", out)
        self.assertTranscript(out, name)
        return out

    def test_column_of_class_4_on_its_effective_area(self):
        # W150x22.5: flange 76 / 6.6 = 11.515152 > 10.767638 (class 4), web
        # 138.8 / 5.84 = 23.767123 <= 36.071587. b_e = 200 * 6.6 / 18.574176 =
        # 71.066411; A_e = 2860 - 4 * 4.933589 * 6.6 = 2729.753252 mm2. Refined
        # K: own 2e6 * 3.88 / 4000 = 1940 over the beam's 2e6 * 222 / 8000 =
        # 55500, G 0.034955, the ground end G 10: the chart gives 0.700514.
        # KL = 2802.056620: KL/ry = 2802.056620 / 36.832756 = 76.075368,
        # KL/rx = 43.079161; Fex 1063.641478, Fey 341.068507, Fez = (5.153826e9
        # + 3.234e9) / (2860 * 5587.412) = 524.895271; Lambda = sqrt(345 /
        # 341.068507) = 1.005747, Cr = 0.9 * 2729.753252 * 0.345 / 1.687126 =
        # 502.385913 kN; 300 / 502.385913 = 0.597151. One sweep, each row at
        # the K of its own stiffness: W1100x343, the first row, own 2e6 * 331 /
        # 4000 = 165500 over 55500, G 2.981982 at the upper end, 10 at the ground:
        # the chart gives 0.926513.
        out = self.check("s16/column_design", COLUMN_START, 1, (
            "\n\nFinal Section chosen is: W150.000000x22.500000\nK = 0.700514\n"
            "CLASS CHECK:\nCLASS 4 Flange\n11.515152>10.767638\nCLASS 3 Web\n"
            "23.767123<=36.071587\nshapeclass: 4\n"
            "EFFECTIVE AREA CALCULATION:\n"
            "b_e = 71.066411 mm (each flange outstand; b/2 = 76.000000 mm)\n"
            "h_e = 138.800000 mm (web; h = 138.800000 mm)\n"
            "A_e = 2729.753252 mm2\n"
            "SLENDERNESS RATIO CHECK:\n"
            "Iy: 3.880000 x 10^6\nArea: 2860.000000\nslenderness ratio y: 76.075368 <= 200 - OK\n"
            "Ix: 12.100000 x 10^6\nArea: 2860.000000\nslenderness ratio x: 43.079161 <= 200 - OK\n"
            "AXIAL COMPRESSIVE RESISTANCE CALCULATION:\n"
            "Fex = 1063.641478 MPa\nFey = 341.068507 MPa\nFez = 524.895271 MPa\n"
            "Fe = 341.068507 MPa (Fey governs)\n"
            "Cr (factored axial compressive resistance) = 502.385913 kN\n"
            "Cf/Cr = 0.597151 <= 1 - OK\n"))
        # The framing members follow the end condition, once, then the pause;
        # end condition 3 prints no preliminary K.
        self.assertContains("If BOTH ends are FIXED and not connected to ground PRESS 4:\n"
                            "\nEnter beam sections:\n", out)
        self.assertContains("Section chosen: W310.000000x97.000000 \n\n" + PAUSE
                            + "K = 0.926513\nCLASS CHECK:\n", out)
        self.assertEqual(1, out.count("Enter beam sections:"))
        self.assertLacks("K = 0.800000\n", out)


    def test_beam_without_K_with_its_shear_and_w2_capped(self):
        # Mf 300, Vf 500, L 9000, moments 100, 0, 0, 0: w2 = 400 / 100 = 4,
        # taken as 2.5. W360x72: h/w 37.129630 <= 54.616718, Fs = 0.66 * 345 =
        # 227.7, Vr = 0.9 * 351 * 8.64 * 227.7 / 1000 = 621.478915 kN, 500 /
        # 621.478915 = 0.804533. Mr0 = 0.9 * 345 * 1280e3 / 1e6 = 397.44 kNm;
        # Mu over L = 9000 (no K): 2.5 pi / 9000 * sqrt(1.990542e23 + 6.278918e22)
        # / 1e6 = 446.548078 kNm > 0.67 * 441.6 = 295.872; Mr = 1.15 * 397.44 *
        # (1 - 0.28 * 441.6 / 446.548078) = 330.498384 kNm; 300 / 330.498384 = 0.907720.
        out = self.check("s16/beam_design", BEAM_START, 1, (
            "\n\nFinal Section chosen is: W360.000000x72.000000\n"
            "CLASS CHECK:\nCLASS 1 Flange\n6.754967<=7.806538\nCLASS 1 Web\n"
            "37.129630<=59.222009\nshapeclass: 1\n"
            "FACTORED SHEAR RESISTANCE (Vr) CHECK:\n"
            "h/w = 37.129630 <= 54.616718: Fs = 0.66 Fy\nFs = 227.700000 MPa\n"
            "Assuming unstiffened webs Vr = 621.478915 kN\nVf/Vr = 0.804533 <= 1 - OK\n"
            "0 UNSUPPORTED LENGTH Mr0 (knM) CALCULATION:\nMr0 = 397.440000 kNm\n"
            "LATERALLY UNSUPPORTED LENGTH Mr (knM) CALCULATION:\n"
            "\nMu: 446.548078 kNm\n\nMr: 330.498384 kNm\nMf/Mr = 0.907720 <= 1 - OK\n"))
        # The prompts: Vf after Mf, then L; no Lu, no end conditions, no
        # framing members; the moments, then the pause and one sweep.
        self.assertContains(
            S16_RULES_LINE + "Enter Mf (kNm - Max factored moment applied on the beam):"
            "Enter Vf (kN - Max factored shear force on the beam):"
            "Enter L (mm - Unsupported length of the beam to be designed):" + MOMENT_PROMPTS
            + "\nWARNING W2 > 2.5\n\nw2: 2.500000\n\n" + PAUSE + "CLASS CHECK:\n", out)
        self.assertLacks("K = ", out)
        self.assertLacks("Enter column sections", out)

    def test_braced_beam_column_with_the_least_buckling_stress(self):
        # W410x100, Cf 2000, Mf 300, L 3700, w1 0.4, w2 = 1200 / sqrt(90000 +
        # 140625 + 39375 + 5625) = 2.285714. Refined K: own 2e6 * 49.5 / 3700 =
        # 26756.757 over 55500 (W310x97) and 32000 (W310x60): G 0.482104 and
        # 0.836149, chart K 0.715702. (a) 2000 / 3912.3 + 0.85 * 300 / 661.365 =
        # 0.896774; (b) Crx 3875.062265, U1 0.4 / (1 - 2000 / 57242.3) = 0.414482:
        # 0.675931; (c) Fey 1105.849 < Fez 1407.24, Cr 3393.6279: 0.974906;
        # (d) 300 / 661.365 = 0.453607.
        out = self.check("s16/beam_column_braced", BEAM_COLUMN_START, 1,
                         "\n\nFinal Section chosen is: W410.000000x100.000000\n")
        final = out[out.index("\n\nFinal Section chosen is: "):]
        for line in ("0.896774 <= 1 - Cross Sectional Check OK\n\n",
                     "0.675931 <= 1 - Overall Member Strength Check OK\n\n",
                     "Fe = 1105.849165 MPa (Fey governs)\n",
                     "0.974906 <= 1 - Lateral Torsional Buckling Check OK\n\n",
                     "0.453607 <= 1 - Additional Check OK\n\n"):
            self.assertContains(line, final)
        self.assertContains("Final Section chosen is: W410.000000x100.000000\nK = 0.715702\n",
                            out)
        # The framing members after the answer braced, once, then the pause.
        self.assertContains("PRESS 2 FOR NO: \nEnter column or beam sections:\n", out)
        self.assertEqual(1, out.count("Enter column or beam sections:"))

    def test_unbraced_beam_column_checks_its_moment_too(self):
        # Not braced: K = 1 for every row, whatever the end condition (4), and
        # no framing members. W310x79, Cf 1000, Mf 200, L 4000, w2 1: KL/ry =
        # 4000 / sqrt(39.9e6 / 10100) = 63.640595, KL/rx = 30.215796; Mr0 = 0.9 *
        # 345 * 1280e3 / 1e6 = 397.44. (b) Fex = pi^2 E / 30.215796^2 =
        # 2162.029677, Crx = 3136.05 / (1 + 0.399465^2.68)^(1/1.34) = 2949.807932:
        # 1000 / 2949.807932 + 0.85 * 200 / 397.44 = 0.766743. (c) Fey 487.372792
        # < Fez = (pi^2 E 849e9 / 4000^2 + 77000 * 658e3) / (10100 * 21475.25) =
        # 716.492285, Cr = 2178.454627; Mu = pi / 4000 * sqrt(4.04315e23 +
        # 8.35834e23) / 1e6 = 874.635 kNm, Mr = 1.15 * 397.44 * (1 - 0.28 / 0.9 *
        # 397.44 / 874.635) = 392.441551: 1000 / 2178.454627 + 0.85 * 200 /
        # 392.441551 = 0.892227; (d) 200 / 392.441551 = 0.509630.
        out = self.check("s16/beam_column_unbraced", BEAM_COLUMN_START, 1, (
            "\n\nFinal Section chosen is: W310.000000x79.000000\n"))
        final = out[out.index("\n\nFinal Section chosen is: "):]
        for line in ("slenderness ratio y: 63.640595 <= 200 - OK\n",
                     "0.766743 <= 1 - Overall Member Strength Check OK\n\n",
                     "Fe = 487.372792 MPa (Fey governs)\n",
                     "U1 = 1.000000\n0.892227 <= 1 - Lateral Torsional Buckling Check OK\n\n"
                     "ADDITIONAL CHECK:\n0.509630 <= 1 - Additional Check OK\n\n"):
            self.assertContains(line, final)
        self.assertLacks("CROSS SECTIONAL STRENGTH CHECK:", out)
        self.assertContains(
            "PRESS 2 FOR NO: \nFrame not braced: K = 1, and Mf must include the second-order "
            "(sway) effects from the frame's analysis.\n" + PAUSE + "CLASS CHECK:\n", out)
        self.assertLacks("Enter column or beam sections", out)
        self.assertLacks("K = ", out.replace("Frame not braced: K = 1,", ""))


class RulesOption(TranscriptTest):
    """The program's own rules named on the command line: the default report,
    with the Rules line after each "YOU SELECTED" line."""

    def test_quelt_rules_at_350_print_the_default_transcripts(self):
        line = "Rules: QUELT, Fy = 350 MPa\n"
        for options in (["--rules", "quelt", "--fy", "350"], ["--fy", "350"], ["--rules", "quelt"]):
            for name in DEFAULT_TRANSCRIPTS:
                with self.subTest(name=name, options=options):
                    out = self.run_answers(name, options)
                    expected = read_fixture(name + ".out")
                    for start in (COLUMN_START, BEAM_START, BEAM_COLUMN_START):
                        expected = expected.replace(start, start + line)
                    self.assertEqual(1, out.count(line))
                    self.assertSameReport(out, expected, name + " with " + " ".join(options))


class TranscriptValues(unittest.TestCase):
    """Every value line of the four transcripts against the same run worked
    out by hand (tests/verification/transcripts.py: the design rules in
    Python, the catalogue rows from Sections.txt, the answers from the .in
    file), so that a transcript cannot hold a value nobody worked out."""

    def test_every_value_line_is_the_hand_value(self):
        for name in TRANSCRIPTS:
            with self.subTest(name):
                lines, failures = transcript_values().check_fixture(SOURCE, name)
                self.assertEqual([], failures)
                # At least nine value lines a row in every sweep.
                sweeps = read_fixture(name + ".out").count(SELECTED) // 203
                self.assertGreaterEqual(sweeps, 1)
                self.assertGreater(lines, 203 * sweeps * 9)

    def test_a_changed_digit_in_any_kind_of_line_is_found(self):
        # The last digit of the first line of each kind, one kind at a time.
        check = transcript_values()
        rows = check.handcalc.load_catalogue(os.path.join(SOURCE, "Sections.txt"))
        for name in TRANSCRIPTS:
            text, stdin = read_fixture(name + ".out"), answers(name + ".in")
            for kind in check.KINDS:
                m = re.search(kind, text)
                digits = list(re.finditer(r"\d", m.group(0))) if m else []
                if not digits:
                    continue
                i = m.start() + digits[-1].start()
                changed = text[:i] + str((int(text[i]) + 1) % 10) + text[i + 1:]
                with self.subTest(name=name, line=m.group(0).strip()):
                    rules, formulas, designs = check.rules_of(name)
                    _, failures = check.check_transcript(changed, stdin, rows, rules, formulas,
                                                         designs)
                    self.assertNotEqual([], failures)


DEFAULT_TRANSCRIPTS = ["column_design", "beam_design", "beam_column_braced",
                       "beam_column_unbraced"]
# The same designs under the standard's rules, run with S16_OPTIONS.
S16_TRANSCRIPTS = ["s16/" + name for name in DEFAULT_TRANSCRIPTS]
TRANSCRIPTS = DEFAULT_TRANSCRIPTS + S16_TRANSCRIPTS
S16_OPTIONS = ["--rules", "s16-19", "--fy", "345"]


def options_of(name):
    """The command-line options a transcript was run with."""
    return S16_OPTIONS if name.startswith("s16/") else []


def transcript_values():
    """The hand recomputation of the transcripts, tests/verification/transcripts.py."""
    folder = os.path.join(SOURCE, "tests", "verification")
    if folder not in sys.path:
        sys.path.insert(0, folder)
    import transcripts
    return transcripts


def groups():
    """The names of the test classes of this file that hold tests, in file order."""
    return harness.groups(globals())


def regenerate():
    """Writes every transcript anew from its answer file. Returns the exit status."""
    status = 0
    folder = os.path.join(SOURCE, "tests", "e2e")
    names = sorted(f[:-len(".in")] for f in os.listdir(folder) if f.endswith(".in"))
    names += sorted("s16/" + f[:-len(".in")] for f in os.listdir(os.path.join(folder, "s16"))
                    if f.endswith(".in"))
    for name in names:
        code, out, err = run_quelt(read_fixture(name + ".in"), options=options_of(name))
        if code != 0 or err:
            sys.stderr.write("%s.in: status %d, %s; transcript left as it was\n" % (name, code, err))
            status = 1
            continue
        check = transcript_values()
        rows = check.handcalc.load_catalogue(os.path.join(SOURCE, "Sections.txt"))
        rules, formulas, designs = check.rules_of(name)
        _, failures = check.check_transcript(out, answers(name + ".in"), rows, rules, formulas,
                                             designs)
        if failures:
            sys.stderr.write("%s.out: the new report differs from the hand values; transcript "
                             "left as it was:\n  %s\n" % (name, "\n  ".join(failures)))
            status = 1
            continue
        changed = out != read_fixture(name + ".out")
        with open(fixture_path(name + ".out"), "w", encoding="ascii", newline="") as f:
            f.write(out)
        print("%s.out %s" % (name, "changed" if changed else "unchanged"))
    print("Check the key numbers of every changed line by hand (tests/e2e/README.md) "
          "before the transcripts are committed.")
    return status


USAGE = """usage: e2e_test.py <path-to-quelt> <project-source-dir> [group ...]
       e2e_test.py --list
       e2e_test.py --regenerate <path-to-quelt> <project-source-dir>
"""

if __name__ == "__main__":
    args = sys.argv[1:]
    if args == ["--list"]:
        print("\n".join(groups()))
        sys.exit(0)
    regenerating = args[:1] == ["--regenerate"]
    if regenerating:
        args = args[1:]
    if len(args) < 2 or (regenerating and len(args) != 2) or not set(args[2:]) <= set(groups()):
        sys.stderr.write(USAGE)
        sys.exit(2)
    QUELT = os.path.abspath(args[0])
    SOURCE = os.path.abspath(args[1])
    if regenerating:
        sys.exit(regenerate())
    unittest.main(argv=[sys.argv[0]] + args[2:], verbosity=2)
