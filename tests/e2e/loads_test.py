#!/usr/bin/env python3
"""End-to-end tests of beams given by their loads: the schedule's load
columns and --loads in the menu, the factored effects, both deflection
checks, the summary's extra columns and the refusals.

Usage: loads_test.py <path-to-quelt> <project-source-dir> [group ...] [-- EMULATOR ...]

The numbers are checked against hand values worked out in the comments
(E 200000 MPa, g 9.80665 m/s², the bundled catalogue's Ix), never against
an earlier run.
"""

import csv
import io
import os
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

HEADER = ("id,design,rules,Fy_MPa,Cf_kN,Mf_kNm,Vf_kN,L_mm,Lu_mm,K,sweeps,section,"
          "mass_kg_m,class,governing,ratio,passes,warning")
LOAD_HEADER = HEADER + ",Mf_from_loads,deflection_live_mm,deflection_total_mm"
LOAD_COLUMNS = "id,design,span,L,wD,wL,PD,PL,a,Lb,live_limit,total_limit,selfweight"


def run(args, stdin_text="", files=None):
    """Runs quelt in a fresh folder holding Sections.txt and `files` (name:
    text); returns (status, stdout, stderr, {name: text} of the folder's
    files afterwards)."""
    with tempfile.TemporaryDirectory(prefix="quelt-loads-") as tmp:
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), tmp)
        for name, text in (files or {}).items():
            path = os.path.join(tmp, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
        p = subprocess.run(EMULATOR + [QUELT] + args, input=stdin_text.encode("ascii"), cwd=tmp,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
        left = {}
        for root, _, names in os.walk(tmp):
            for name in names:
                path = os.path.join(root, name)
                if name != "Sections.txt":
                    with open(path, encoding="utf-8", newline="") as f:
                        left[os.path.relpath(path, tmp)] = f.read().replace("\r\n", "\n")
    return (p.returncode, p.stdout.decode("utf-8").replace("\r\n", "\n"),
            p.stderr.decode("utf-8").replace("\r\n", "\n"), left)


def batch(rows, args=(), header=LOAD_COLUMNS):
    """The summary rows (dicts), the header line, the status and stderr of a
    batch of `rows` under `header`."""
    text = header + "\n" + "".join(r + "\n" for r in rows)
    status, out, err, _ = run(["--batch", "s.csv"] + list(args), files={"s.csv": text})
    return list(csv.DictReader(io.StringIO(out))), out.split("\n", 1)[0], status, err


def final_block(report):
    return report[report.index("Final Section chosen is: "):]


# A simple span of 7500 mm, wD 10 and wL 15 kN/m, deck-braced (Lb 0), under
# --rules s16-19. Every row lighter than W460x52 needs more stiffness than it
# has: I ≥ 240 × 5 (wD + self-weight + wL) L³ / (384 E) = 168.16e6 mm⁴ for
# W460x52 (Ix 212e6). W460x52: self-weight 52 × 9.80665 / 1000 = 0.509946
# kN/m; 1.25 × 10.509946 + 1.5 × 15 = 35.637432 kN/m (1.4 D: 14.71);
# Mf = 35.637432 × 7.5² / 8 = 250.575696 kNm, Vf = 35.637432 × 3.75 =
# 133.640371 kN; Δ live = 5 × 15 × 7500⁴ / (384 × 200000 × 212e6) = 14.575023
# mm ≤ 20.833 (L/360); Δ total = 5 × 25.509946 × 7500⁴ / (384 × 200000 ×
# 212e6) = 24.787202 mm ≤ 31.25 (L/240), ratio 0.793190, which governs
# (Mf/Mr = 250.58 / (0.9 × 1090 × 350 / 1000 = 343.35) = 0.7298).
DECK = "deck,beam,simple,7500,10,15,,,,0,,,"


class Schedule(unittest.TestCase):
    def test_a_deck_braced_span_is_chosen_by_its_total_deflection(self):
        rows, header, status, err = batch([DECK], ["--rules", "s16-19"])
        self.assertEqual((0, LOAD_HEADER), (status, header))
        r = rows[0]
        self.assertEqual(("W460x52", "deflection (total)", "yes", "", "", ""),
                         (r["section"], r["governing"], r["passes"], r["Mf_kNm"], r["Vf_kN"],
                          r["K"]))
        self.assertAlmostEqual(0.793190, float(r["ratio"]), delta=1e-6)
        self.assertAlmostEqual(250.575696, float(r["Mf_from_loads"]), delta=1e-6)
        self.assertAlmostEqual(14.575023, float(r["deflection_live_mm"]), delta=1e-6)
        self.assertAlmostEqual(24.787202, float(r["deflection_total_mm"]), delta=1e-6)

    def test_the_report_names_each_effects_combination_and_both_deflection_checks(self):
        text = LOAD_COLUMNS + "\n" + DECK + "\n"
        status, _, _, files = run(["--batch", "s.csv", "--rules", "s16-19", "--reports", "out"],
                                  files={"s.csv": text, "out/.keep": ""})
        self.assertEqual(0, status)
        block = final_block(files[os.path.join("out", "deck.txt")])
        self.assertIn("Mf = 250.575696 kNm (1.25 D + 1.5 L)\n", block)
        self.assertIn("Vf = 133.640371 kN (1.25 D + 1.5 L)\n", block)
        self.assertIn("LATERALLY SUPPORTED (Lb = 0): Mr = Mr0\n", block)
        self.assertIn("Deflection under live load: 14.575023 mm <= L/360 = 20.833333 mm - OK\n",
                      block)
        self.assertIn("Deflection under total load: 24.787202 mm <= L/240 = 31.250000 mm - OK\n",
                      block)
        # W410x46.1 fails on its total deflection: Ix 156e6, 5 × 25.452087 ×
        # 7500⁴ / (384 × 200000 × 156e6) = 4.026609e17 / 1.19808e16 =
        # 33.608771 mm.
        report = files[os.path.join("out", "deck.txt")]
        self.assertIn("Deflection under total load: 33.608771 mm > L/240 = 31.250000 mm - FAIL\n",
                      report)

    def test_limits_from_the_run_and_the_row_decide_the_choice(self):
        # L/360 on the total load needs I ≥ 360 / 240 × 168.16e6 = 252e6
        # about: W460x60 (Ix 255e6, 60 kg/m) is the lightest that has it.
        rows, _, _, _ = batch([DECK], ["--rules", "s16-19", "--total-limit", "360"])
        self.assertEqual("W460x60", rows[0]["section"])
        rows, _, _, _ = batch(["deck,beam,simple,7500,10,15,,,,0,,360,"], ["--rules", "s16-19"])
        self.assertEqual("W460x60", rows[0]["section"])
        # A row's own limit stands against the run's.
        rows, _, _, _ = batch(["deck,beam,simple,7500,10,15,,,,0,,240,"],
                              ["--rules", "s16-19", "--total-limit", "360"])
        self.assertEqual("W460x52", rows[0]["section"])

    def test_the_sections_own_weight_can_change_the_choice(self):
        # wD 17: W460x52 with its weight deflects 5 × 32.509946 × 7500⁴ /
        # (384 × 200000 × 212e6) = 31.589 mm > 31.25, without it 5 × 32 ×
        # 3.1640625e15 / 1.62816e16 = 31.093381 mm.
        rows, _, _, _ = batch(["y,beam,simple,7500,17,15,,,,0,,,yes",
                               "n,beam,simple,7500,17,15,,,,0,,,no"], ["--rules", "s16-19"])
        self.assertEqual(("W410x60", "W460x52"), (rows[0]["section"], rows[1]["section"]))
        self.assertAlmostEqual(31.093381, float(rows[1]["deflection_total_mm"]), delta=1e-6)

    def test_a_point_load_off_midspan_and_a_cantilever_against_their_closed_forms(self):
        rows, _, _, _ = batch(["point,beam,simple,6000,,,20,40,1500,0,,,no",
                               "tip,beam,cantilever,3000,2,,,10,,,,,"], ["--rules", "s16-19"])
        p, t = rows
        # P 1.25 × 20 + 1.5 × 40 = 85 kN at 1500 mm: Mf = 85 × 1.5 × 4.5 / 6 =
        # 95.625 kNm. W310x23.8 (Ix 42.9e6), 40 kN at b = 1500 mm:
        # P b (L² − b²)^(3/2) / (9√3 E I L) = 40000 × 1500 × 33.75e6^1.5 /
        # (9√3 × 200000 × 42.9e6 × 6000) = 14.659537 mm; 60 kN: 21.989305 mm.
        self.assertEqual(("W310x23.8", "Mf/Mr"), (p["section"], p["governing"]))
        self.assertAlmostEqual(95.625, float(p["Mf_from_loads"]), delta=1e-9)
        self.assertAlmostEqual(14.659537, float(p["deflection_live_mm"]), delta=1e-6)
        self.assertAlmostEqual(21.989305, float(p["deflection_total_mm"]), delta=1e-6)
        # W310x28.3 (Ix 54.1e6, 0.277528 kN/m): 1.25 D + 1.5 L gives
        # 2.846910 × 3² / 2 + 15 × 3 = 57.811096 kNm; Δ live = P L³ / (3 E I) =
        # 10000 × 3000³ / (3 × 200000 × 54.1e6) = 8.317930 mm; Δ total adds
        # w L⁴ / (8 E I) = 2.277528 × 3000⁴ / (8 × 200000 × 54.1e6) = 2.131236.
        self.assertEqual("W310x28.3", t["section"])
        self.assertAlmostEqual(57.811096, float(t["Mf_from_loads"]), delta=1e-6)
        self.assertAlmostEqual(8.317930, float(t["deflection_live_mm"]), delta=1e-6)
        self.assertAlmostEqual(10.449166, float(t["deflection_total_mm"]), delta=1e-6)

    def test_a_pruned_search_ends_where_a_search_of_every_row_does(self):
        # The bound of the pruned search takes Mf without a row's own weight,
        # which only adds to it: no row it passes over could have passed.
        rows = [DECK, "unbraced,beam,simple,7500,10,15,,,,,,,",
                "point,beam,simple,6000,,,20,40,1500,0,,,no", "tip,beam,cantilever,3000,2,,,10,,,,,",
                "heavy,beam,simple,9000,40,30,60,0,3000,,,,yes"]
        for rules in ([], ["--rules", "s16-19"]):
            pruned = batch(rows, rules)
            every = batch(rows, rules + ["--every-row"])
            self.assertEqual(every, pruned)

    def test_a_named_section_is_checked_for_its_deflection_too(self):
        # W410x46.1 fails the deck span on its total deflection, 33.608771 mm
        # (worked above), and passes its strength: Mf 250.067167 kNm =
        # (1.25 × 10.452087 + 1.5 × 15) × 7.03125 against Mr0 0.9 × 885 × 350
        # / 1000 = 278.775 kNm.
        rows, _, status, _ = batch(["d1,beam,simple,7500,10,15,,,,0,,,,W410x46.1"],
                                   ["--rules", "s16-19"], header=LOAD_COLUMNS + ",section")
        r = rows[0]
        self.assertEqual((0, "0", "W410x46.1", "deflection (total)", "no"),
                         (status, r["sweeps"], r["section"], r["governing"], r["passes"]))
        self.assertAlmostEqual(33.608771, float(r["deflection_total_mm"]), delta=1e-6)
        self.assertAlmostEqual(250.067167, float(r["Mf_from_loads"]), delta=1e-6)

    def test_the_default_rules_take_end_condition_1_and_pass_over_Lb(self):
        rows, _, status, err = batch([DECK])
        r = rows[0]
        self.assertEqual((0, "note: the default rules read no Lb; its values are passed over\n"),
                         (status, err))
        self.assertEqual(("1", "1", ""), (r["K"], r["sweeps"], r["Lu_mm"]))
        self.assertIn(r["governing"], ("Mf/Mr", "deflection (total)", "deflection (live)"))

    def test_rows_that_cannot_be_designed_say_why(self):
        # The row's values of the load columns, then Mf and Lu.
        cases = [
            ("both", "beam,simple,7500,10,15,,,,,,,", "96", "",
             "row 1: give Mf or the loads, not both"),
            ("span", "beam,arch,7500,10,15,,,,,,,", "", "",
             "row 1, span: Please enter simple or cantilever."),
            ("a", "beam,simple,7500,10,15,,,8000,,,,", "", "",
             "row 1, a: Please enter a value from 0 to L."),
            ("tipa", "beam,cantilever,3000,2,,,10,100,,,,", "", "",
             "row 1, a: a cantilever's point loads are at its free end; leave a empty."),
            ("limit", "beam,simple,7500,10,15,,,,,0,,", "", "",
             "row 1, live_limit: Please enter a whole number greater than 0."),
            ("load", "beam,simple,7500,-1,15,,,,,,,", "", "",
             "row 1, wD: Please enter a value of 0 or more."),
            # A column reads no loads: here it first misses its Cf.
            ("column", "column,simple,7500,10,15,,,,,,,", "", "",
             "row 1: the schedule has no Cf column; a column needs the factored axial "
             "compression Cf"),
            ("Lu", "beam,simple,7500,10,15,,,,,,,", "", "3500",
             "row 1, Lu: a beam design given by its loads reads no Lu; leave it empty."),
        ]
        for name, values, Mf, Lu, why in cases:
            with self.subTest(name):
                rows, _, status, _ = batch(["%s,%s,%s,%s" % (name, values, Mf, Lu)],
                                           ["--rules", "s16-19"], header=LOAD_COLUMNS + ",Mf,Lu")
                self.assertEqual((1, "error", why), (status, rows[0]["passes"], rows[0]["warning"]))
        # A cantilever under the default rules.
        rows, _, _, _ = batch(["tip,beam,cantilever,3000,2,,,10,,,,,"])
        self.assertEqual("row 1, span: a cantilever needs --rules s16-19", rows[0]["warning"])

    def test_a_schedule_without_load_columns_keeps_todays_header(self):
        rows, header, status, _ = batch(["b,beam,96,100,7500,96,96,96,96"], ["--rules", "s16-19"],
                                        header="id,design,Mf,Vf,L,Mmax,Ma,Mb,Mc")
        self.assertEqual((0, HEADER), (status, header))
        # With --loads, or a load column named, a beam of Mf has them empty.
        rows, header, _, _ = batch(["b,beam,96,100,7500,96,96,96,96"],
                                   ["--rules", "s16-19", "--loads"],
                                   header="id,design,Mf,Vf,L,Mmax,Ma,Mb,Mc")
        self.assertEqual(LOAD_HEADER, header)
        self.assertEqual(("", "", ""), (rows[0]["Mf_from_loads"], rows[0]["deflection_live_mm"],
                                        rows[0]["deflection_total_mm"]))


# The menu's answers of the cantilever above: key 2, span 2, L, wD, wL, PD,
# PL, Lb -1 (the span), self-weight 1, then the pause and key 4.
CANTILEVER_ANSWERS = "2\n2\n3000\n2\n0\n0\n10\n-1\n1\n\n4\n"


class Menu(unittest.TestCase):
    def test_loads_are_asked_in_place_of_Mf_and_the_batch_report_is_the_menus(self):
        status, out, err, files = run(["--rules", "s16-19", "--loads", "--summary", "s.csv"],
                                      CANTILEVER_ANSWERS)
        self.assertEqual((0, ""), (status, err))
        self.assertNotIn("Enter Mf", out)
        block = final_block(out)
        self.assertIn("Final Section chosen is: W310.000000x28.300000\n", block)
        self.assertIn("Mf = 57.811096 kNm (1.25 D + 1.5 L)\n", block)
        self.assertIn("w2: 1.000000\n", block)
        self.assertIn("Deflection under live load: 8.317930 mm <= 2L/360 = 16.666667 mm - OK\n",
                      block)
        self.assertEqual(LOAD_HEADER, files["s.csv"].split("\n", 1)[0])
        row = next(csv.DictReader(io.StringIO(files["s.csv"])))
        self.assertEqual(("1", "beam", "W310x28.3"), (row["id"], row["design"], row["section"]))
        self.assertAlmostEqual(57.811096, float(row["Mf_from_loads"]), delta=1e-6)
        self.assertAlmostEqual(10.449166, float(row["deflection_total_mm"]), delta=1e-6)
        schedule = LOAD_COLUMNS + "\ntip,beam,cantilever,3000,2,0,0,10,,,,,yes\n"
        _, _, _, files = run(["--batch", "t.csv", "--rules", "s16-19", "--reports", "out"],
                             files={"t.csv": schedule, "out/.keep": ""})
        self.assertIn(files[os.path.join("out", "tip.txt")], out)

    def test_a_refused_answer_is_asked_again(self):
        # A cantilever under the default rules, then a place beyond the span.
        answers = "2\n2\n1\n6000\n10\n15\n0\n0\n7000\n-1\n1\n\n4\n"
        status, out, _, _ = run(["--loads"], answers)
        self.assertEqual(0, status)
        self.assertIn("a cantilever needs --rules s16-19\n", out)
        self.assertIn("Please enter a value from 0 to L.\n", out)
        self.assertIn("Final Section chosen is: ", out)

    def test_without_loads_the_beams_dialogue_is_unchanged(self):
        with open(os.path.join(SOURCE, "tests", "e2e", "beam_design.in"), encoding="ascii") as f:
            answers = f.read()
        with open(os.path.join(SOURCE, "tests", "e2e", "beam_design.out"), encoding="ascii") as f:
            expected = f.read()
        status, out, _, _ = run([], answers)
        self.assertEqual(expected, out)


class Options(unittest.TestCase):
    def test_a_limit_that_is_no_whole_number_above_0_is_a_usage_error(self):
        for args in (["--live-limit", "0"], ["--total-limit", "240.5"], ["--live-limit"]):
            with self.subTest(args):
                status, out, err, _ = run(args)
                self.assertEqual((64, ""), (status, out))
                self.assertTrue(err.startswith("quelt: ") and err.endswith("Try 'quelt --help'.\n"))
        status, out, _, _ = run(["--help"])
        for option in ("--loads", "--live-limit N", "--total-limit N"):
            self.assertEqual(1, sum(line.strip().startswith(option) for line in out.splitlines()))


if __name__ == "__main__":
    harness.main(globals())
