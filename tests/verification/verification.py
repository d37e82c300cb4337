#!/usr/bin/env python3
"""Verification of quelt against published values, and the document that shows it.

Usage: verification.py <path-to-quelt> <project-source-dir> [--write]

For every case of cases.csv (this program's rules) and of cases_s16.csv
(`--rules s16-19` with the case's `--fy`) the real binary is run on the
case's answers in a fresh directory holding a copy of Sections.txt. The value is read from the
report: the block of the named section in the first sweep (the row index is
the section's position in the catalogue, and the block's class lines must show
that row's ratios), or, for K, the line the refinement prints. The script
checks that
  - the run is complete (exit status 0, a final section),
  - the value equals the hand value of cases.csv to 1e-6 relative,
  - the hand calculation of handcalc.py gives that hand value (1e-9 relative),
  - the value lies within the case's band of the published value (a case
    with no published value is checked against its hand value alone).
It runs the design examples of examples.csv and checks the section each chooses,
and recomputes every value line of the four golden transcripts of tests/e2e by
hand (transcripts.py).
Then it renders docs/verification.md from the same data and compares it with
the file (--write replaces the file instead). Any failure: status 1.
"""

import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

import handcalc
import loads
import transcripts

HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 60  # seconds per run
DOCUMENT = os.path.join("docs", "verification.md")
SELECTED = "\n\nSection selected = "

# Preliminary K of each answer 1 to 4.
COLUMN_K = {1: 1.0, 2: 0.9812480497004696, 3: 0.8, 4: 0.65}
BEAM_K = {1: 1.0, 2: 0.8, 3: 0.8, 4: 0.65}

# The report line each quantity is read from.
PATTERNS = {
    "Cr": r"Cr \(factored axial compressive resistance\) = (\S+) kN",
    "Mu": r"\nMu: (\S+) kNm",
    "Mr": r"\nMr: (\S+) kNm",
    "Vr": r"Assuming unstiffened webs Vr = (\S+) kN",
    "cross": r"(\S+) <= 1 - Cross Sectional Check OK",
    "overall": r"(\S+) <= 1 - Overall Member Strength Check OK",
    "ltb": r"(\S+) <= 1 - Lateral Torsional Buckling Check OK",
    "moment": r"(\S+) <= 1 - Additional Check OK",
}

SECTIONS = [  # (title, clauses), in the document's order
    ("Compressive resistance Cr", ("Cr",)),
    ("Critical moment Mu and moment resistance Mr", ("Mu", "Mr")),
    ("Shear resistance Vr", ("Vr",)),
    ("Beam-column interaction", ("Beam-column",)),
    ("Effective length factor K", ("K",)),
]


def options_of(case):
    """The command line of a case: the standard's rules where it names an Fy."""
    return ["--rules", "s16-19", "--fy", case["fy"]] if case.get("fy") else []


class Failure(Exception):
    pass


def read_csv(name):
    with open(os.path.join(HERE, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def run(quelt, source, answers, cache, options=()):
    """The report of one complete run of the answers (one token a line)."""
    key = (answers, tuple(options))
    if key in cache:
        return cache[key]
    with tempfile.TemporaryDirectory(prefix="quelt-verify-") as workdir:
        shutil.copy(os.path.join(source, "Sections.txt"), workdir)
        p = subprocess.run([quelt] + list(options),
                           input=("\n".join(answers.split()) + "\n").encode("ascii"),
                           cwd=workdir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=TIMEOUT)
    out = p.stdout.decode("ascii")
    if p.returncode != 0 or "Final Section chosen is: " not in out:
        raise Failure("the run of %r did not finish (status %d): %s"
                      % (answers, p.returncode, p.stderr.decode("ascii").strip()))
    cache[key] = out
    return out


def first_sweep_block(out, row):
    """The lines of catalogue row `row` in the first sweep."""
    parts = out.split(SELECTED)
    if len(parts) < 204:
        raise Failure("the report has no complete first sweep")
    block = parts[row["row"]]
    block = block[block.rfind("CLASS CHECK:"):]
    flange = "%f" % (row["b"] / 2 / row["t"])
    web = "%f" % (row["h"] / row["w"])
    if not re.search(r"Flange\n%s[<>]" % re.escape(flange), block) or \
            not re.search(r"Web\n%s[<>]" % re.escape(web), block):
        raise Failure("block %d is not %s (no flange ratio %s and web ratio %s)"
                      % (row["row"], row["name"], flange, web))
    return block


def first_selection(out):
    """The designation the first sweep ends with."""
    return re.search(r"W([0-9.]+)x([0-9.]+)", out.split(SELECTED)[203]).groups()


def name_of(depth, mass):
    return "W%gx%g" % (float(depth), float(mass))


def own_K(out, row):
    """Under --rules s16-19: the K line that opens the block of catalogue row
    `row` in the one sweep, the K of that row's own stiffness."""
    parts = out.split(SELECTED)
    if len(parts) < 204:
        raise Failure("the report has no complete sweep")
    found = re.findall(r"K = (\S+)\nCLASS CHECK:", parts[row["row"]])
    if not found:
        raise Failure("no K line opens the block of %s" % row["name"])
    return float(found[-1])


def program_value(case, out, rows):
    """The value of the case as the run reports it."""
    if case["quantity"] == "K" and case.get("fy"):
        return own_K(out, rows[case["section"]])
    if case["quantity"] == "K":
        after = out.split(SELECTED)[203]  # the refinement follows the first sweep
        return float(re.search(r"K = (\S+)", after).group(1))
    block = first_sweep_block(out, rows[case["section"]])
    m = re.search(PATTERNS[case["quantity"]], block)
    if not m:
        raise Failure("no %s line in the block of %s" % (case["quantity"], case["section"]))
    return float(m.group(1))


def s16_hand_value(case, rows, over):
    """(value, working) of handcalc under the standard's rules at the case's Fy."""
    a = case["answers"].split()
    number = [float(x) for x in a]
    row = handcalc.s16_props(rows[case["section"]], dict({"Fy": float(case["fy"])}, **over))
    q = case["quantity"]
    if q == "Cr":  # column: key, Cf, L, Lu, end conditions
        return handcalc.s16_column(row, COLUMN_K[int(a[4])] * number[2])
    if q in ("Mu", "Mr"):  # beam: key, Mf, Vf, L, four moments; no K
        moments = number[4:8]
        r = handcalc.s16_beam(row, number[3], handcalc.moment_gradient(*moments))
        if len(set(moments)) > 1:
            return r[q], [handcalc.moment_gradient_step(*moments)] + r["steps"]
        return r[q], r["steps"]
    if q == "Vr":
        return handcalc.web_shear(row)
    if q in ("cross", "overall", "ltb", "moment"):
        K = COLUMN_K[int(a[5])]
        w2 = handcalc.moment_gradient(*number[7:11])
        r = handcalc.s16_beam_column(row, number[1], number[2], number[3], K, number[6], w2,
                                     a[11] == "1")
        if r[q] is None:
            raise Failure("%s: the hand calculation fails the check" % case["id"])
        return r[q], r["steps"]
    if q == "K":  # column: key, Cf, L, Lu, end conditions, upper, support, lower
        if a[7] != "2":
            raise Failure("%s: the K cases take both beam ends supported" % case["id"])
        K, _, _, steps = handcalc.s16_refined_K(
            rows[case["section"]], rows[name_of(a[5], a[6])], rows[name_of(a[8], a[9])],
            number[2], number[3], a[4] == "3")
        return K, steps
    raise Failure("%s: unknown quantity %r" % (case["id"], q))


def hand_value(case, rows, over):
    """(value, working) of handcalc for the case's answers, with the overrides."""
    if case.get("fy"):
        return s16_hand_value(case, rows, over)
    a = case["answers"].split()
    number = [float(x) for x in a]
    row = handcalc.props(rows[case["section"]], over)
    q = case["quantity"]
    if q == "Cr":  # column: key, Cf, L, Lu, end conditions
        KL = COLUMN_K[int(a[4])] * number[2]
        return handcalc.compressive_resistance(row, KL)
    if q in ("Mu", "Mr"):  # beam: key, Mf, L, Lu, end conditions, four moments
        moments = number[5:9]
        w2 = handcalc.moment_gradient(*moments)
        r = handcalc.beam(row, BEAM_K[int(a[4])] * number[2], w2)
        if len(set(moments)) > 1:  # a gradient: its w2 is part of the working
            return r[q], [handcalc.moment_gradient_step(*moments)] + r["steps"]
        return r[q], r["steps"]
    if q == "Vr":
        return handcalc.shear_resistance(row)
    if q in ("cross", "overall", "ltb"):
        # key, Cf, Mf, L, Lu, end conditions, w1, four moments, braced
        K = COLUMN_K[int(a[5])]
        w2 = handcalc.moment_gradient(*number[7:11])
        r = handcalc.beam_column(row, number[1], number[2], number[3], K, number[6], w2,
                                 a[11] == "1")
        if r[q] is None:
            raise Failure("%s: the hand calculation fails the check" % case["id"])
        return r[q], r["steps"]
    if q == "K":  # column: key, Cf, L, Lu, end conditions, upper, support, lower
        if a[7] != "2":
            raise Failure("%s: the K cases take both beam ends supported" % case["id"])
        K, Ga, Gb, steps = handcalc.refined_K(
            rows[case["section"]], rows[name_of(a[5], a[6])], rows[name_of(a[8], a[9])],
            number[3], a[4] == "3")
        if over.get("chart"):
            return handcalc.alignment_chart_K(Ga, Gb), ["exact chart for Ga %s, Gb %s"
                                                        % (handcalc.num(Ga), handcalc.num(Gb))]
        return K, steps
    raise Failure("%s: unknown quantity %r" % (case["id"], q))


def overrides(text):
    """'Fy=345 A=9280' as a dict; 'chart' stands for the exact alignment chart."""
    over = {}
    for item in text.split():
        key, _, value = item.partition("=")
        over[key] = float(value) if value else True
    return over


def relative(a, b):
    return abs(a - b) / abs(b)


def check_case(case, quelt, source, rows, cache):
    """Runs the case and checks it; returns what the document shows."""
    out = run(quelt, source, case["answers"], cache, options_of(case))
    if case["quantity"] == "K" and not case.get("fy") and \
            name_of(*first_selection(out)) != case["section"]:
        raise Failure("%s: the first sweep does not end with %s" % (case["id"], case["section"]))
    program = program_value(case, out, rows)
    hand = float(case["hand"])
    computed, steps = hand_value(case, rows, {})
    if relative(computed, hand) > 1e-9:
        raise Failure("%s: handcalc gives %.10g, cases.csv holds %s" % (case["id"], computed,
                                                                        case["hand"]))
    if relative(program, hand) > 1e-6:
        raise Failure("%s: the program gives %.6f, the hand value is %s" % (case["id"], program,
                                                                             case["hand"]))
    if not case["published"]:
        return {"program": program, "difference": None, "steps": steps, "reference": None}
    published = float(case["published"])
    difference = (program - published) / published * 100
    if abs(difference) > float(case["band"]):
        raise Failure("%s: %.6f is %.2f %% from the published %s, outside the band of %s %%"
                      % (case["id"], program, difference, case["published"], case["band"]))
    reference = None
    if case["reference_overrides"]:
        reference, _ = hand_value(case, rows, overrides(case["reference_overrides"]))
    return {"program": program, "difference": difference, "steps": steps,
            "reference": reference}


def check_example(example, quelt, source, cache):
    with open(os.path.join(source, "docs", "examples", example["file"]), encoding="ascii") as f:
        answers = " ".join(f.read().split())
    out = run(quelt, source, answers, cache)
    final = out[out.index("Final Section chosen is: "):]
    chosen = name_of(*re.search(r"W([0-9.]+)x([0-9.]+)", final).groups())
    if chosen != example["chosen"]:
        raise Failure("%s chooses %s, examples.csv says %s" % (example["file"], chosen,
                                                              example["chosen"]))
    value = float(re.search(PATTERNS[example["quantity"]], final).group(1))
    return {"value": value}


# ------------------------------------------------------------ document ----

def cell(text):
    return text.replace("|", "\\|")


def render_group(add, group, results, assumptions):
    """The table of a group of cases, then the working of each."""
    add("| Case | Reference | Problem | Published | Formula, reference's assumptions | Hand "
        "| Program | Difference, band | Why |")
    add("|---|---|---|---|---|---|---|---|---|")
    for c in group:
        r = results[c["id"]]
        ref = ("%.6f (%s)" % (r["reference"], c["reference_overrides"])
               if r["reference"] is not None else "not known")
        if r["difference"] is None:
            published, difference = "none", "hand value only"
        else:
            published = "%s (%s)" % (c["published"], cell(c["published_assumptions"]))
            difference = "%+.2f %%, ±%s %%" % (r["difference"], c["band"])
        add("| %s | %s | %s | %s | %s | %.6f | %.6f | %s | %s |"
            % (c["id"], cell(c["reference"]), cell(c["problem"]), published, ref,
               float(c["hand"]), r["program"], difference, cell(c["why"])))
    add("")
    add("Working (%s):\n" % assumptions)
    seen = {}  # cases of one run and section share their working
    for c in group:
        r = results[c["id"]]
        steps = tuple(r["steps"])
        if steps in seen:
            add("- **%s**, %s %s: the working of %s." % (c["id"], c["quantity"],
                                                        c["section"], seen[steps]))
            continue
        seen[steps] = c["id"]
        options = " (`%s`)" % " ".join(options_of(c)) if options_of(c) else ""
        add("- **%s**, %s %s; answers %s%s:" % (c["id"], c["quantity"], c["section"],
                                               " / ".join(c["answers"].split()), options))
        for step in steps:
            add("  - %s" % step)
    add("")


def render(cases, results, s16_cases, s16_results, examples, example_results,
           transcript_results, own_K_results):
    doc = []
    add = doc.append
    add("# QUELT verification against published values\n")
    add("<!-- Generated by tests/verification/verification.py from tests/verification/cases.csv\n"
        "     and examples.csv; do not edit by hand. The test suite fails when this file is out\n"
        "     of date: regenerate with\n"
        "     python3 tests/verification/verification.py build/quelt . --write -->\n")
    add("Each row compares one value of this program with a published value. The columns:\n")
    add("- **Published**: the value in the reference, with the assumptions it was computed "
        "with.\n"
        "- **Formula, reference's assumptions**: the same formula worked with the reference's "
        "Fy, E, G or section properties, where they are known; it shows where the difference "
        "comes from.\n"
        "- **Hand**: the formula as this program states it, worked independently of the program "
        "with this program's assumptions: Fy 350 MPa, E 200000 MPa, G 77000 MPa, π 3.141593, "
        "n 1.34, φ 0.9 and the bundled catalogue's properties (`Sections.txt`). The working "
        "follows each table.\n"
        "- **Program**: read from a real run of `quelt` on the answers shown, in the block of the "
        "named section in the first sweep (for K, the K line of the refinement).\n"
        "- **Difference**: program against published, and the band it must lie in, with the "
        "reason for the band. A case with no published value is checked against the hand value "
        "alone.\n")
    add("The test `Verification` (run by `ctest`) repeats every run and asserts that the program "
        "value equals the hand value to 1e-6 relative and lies within the band. Answers are typed "
        "one a line; `/` separates them below.\n")
    for title, clauses in SECTIONS:
        group = [c for c in cases if c["clause"] in clauses]
        add("## %s\n" % title)
        render_group(add, group, results, "this program's assumptions")
        if "K" in clauses:
            add(K_NOTE)
    add(S16_NOTE)
    for title, clauses in SECTIONS:
        group = [c for c in s16_cases if c["clause"] in clauses]
        if group:
            add("### %s\n" % title)
            render_group(add, group, s16_results, "the standard's rules as the program applies "
                         "them, at the Fy of each case")
    add(S16_K_NOTE)
    add(OWN_K_NOTE)
    for line in own_K_results:
        add(line)
    add("")
    add(TRANSCRIPTS_NOTE)
    add("| Transcript | Answers | Value lines recomputed |")
    add("|---|---|---|")
    for name, answers, lines in transcript_results:
        add("| [%s.out](../tests/e2e/%s.out) | %s | %d |"
            % (name, name, " / ".join(answers), lines))
    add("")
    add("## Design examples\n")
    add("The answers files are in `docs/examples/`; the section and the value are read from the "
        "final block of a real run.\n")
    add("| Example | Problem | Source | Chosen | Final block | Would an engineer accept it? |")
    add("|---|---|---|---|---|---|")
    for e in examples:
        add("| [%s](examples/%s) | %s | %s | %s | %s %.6f | %s |"
            % (e["file"], e["file"], cell(e["problem"]), cell(e["source"]), e["chosen"],
               e["quantity"], example_results[e["file"]]["value"], cell(e["acceptance"])))
    add("")
    return "\n".join(doc)


TRANSCRIPTS_NOTE = (
    "## Golden transcripts\n\n"
    "The end-to-end tests compare whole reports with the transcripts in `tests/e2e/`. Each "
    "transcript is also worked out again by `tests/verification/transcripts.py`, written from "
    "the design rules independently of the program: every sweep row by row with the rows of "
    "`Sections.txt`, the selection, the refinement from the answers and the final block. Every "
    "line that prints a value (class ratios and limits, slenderness ratios, Fe, Cr, Crx, Cry, "
    "Cr0, Vr, Mr0, Mu, Mr, U1, the interaction ratios and their verdicts, w2, K and the "
    "designations) must equal the hand value to its six printed decimals, and every "
    "six-decimal number of the transcript must stand in such a line. The transcripts in "
    "`tests/e2e/s16/` are the same four designs run with `--rules s16-19 --fy 345`, worked out "
    "by the standard's rules (the effective area, Fex, Fey and Fez, the shear branch and Fs, "
    "the Cf/Cr, Mf/Mr and Vf/Vr verdicts and the K of the chart are value lines there too). "
    "The test `EndToEnd.TranscriptValues` runs it, and `e2e_test.py --regenerate` writes no "
    "transcript that fails it.\n")


K_NOTE = (
    "What is read from a run and what is not: the program has no prompt for Ga and Gb. Each K "
    "case is a column design whose first sweep ends with W250x73 (Cf 2500 kN, L 3500 mm); the "
    "beams and Lu are chosen so that the refinement's end ratios are the stated (Ga, Gb) to "
    "about 1e-15, and the K line the refinement prints is the program value (printed to six "
    "decimals, within 1e-6 relative of the hand value). The pinned-to-ground case (10, 0.4547) "
    "uses the end conditions 3, for which the program takes G = 10 at the lower end. The "
    "published values are the roots of the exact braced alignment-chart equation; the script "
    "solves that equation itself (the column 'Formula, reference's assumptions') and "
    "reproduces them to four decimals. The closed form is above the chart, on the safe side, "
    "wherever the smaller end ratio is above 0.053: 1.04 % at Ga = Gb = 0.4005 (0.666810 "
    "against 0.659967, the column of the README's sample) and most, 1.38 %, at Ga = Gb ≈ 0.17 "
    "(0.587629 against 0.579653); K-6 and K-7 are those two. It is below the chart, on the "
    "unsafe side, only where one end ratio is below 0.053 and the other between 0.34 and 22.4 (a "
    "band that narrows to about 1.36 as the smaller ratio reaches 0.053): by 0.43 % at (0.0157, "
    "1.20), a column of ends 4 that refines K to 0.636540 where the chart gives 0.639295, by "
    "0.66 % at (0.001, 1.27) and by up to 0.68 % as the smaller ratio tends to 0 with the other "
    "near 1.26 (0.632757 against 0.637059); with G 10 at a base pinned to the ground, below "
    "the chart for an upper ratio under 0.0092, by up to 0.13 % (0.687970 against 0.688863). "
    "The K of K-7 lets a lighter row pass, so the search goes on and its answers name "
    "the beams twice; the value is the K of the first refinement.\n")


S16_NOTE = (
    "## Under `--rules s16-19`\n\n"
    "The same published values, and hand-calculated cases where none is published here, run "
    "with `--rules s16-19` and the reference's yield strength (`--fy 345` for the CISC "
    "Handbook, `--fy 350` for Kulak & Grondin and the commercial examples). **Hand** is the "
    "standard's formula as the program applies it, worked by `handcalc.py`: Fy of the case, "
    "E 200000 MPa, G 77000 MPa, π to full precision, n 1.34, φ 0.9 and the catalogue's "
    "properties; a column is classified by Table 1 (b/2t ≤ 200/√Fy, h/w ≤ 670/√Fy) and a "
    "class-4 column carries its effective area; Fe is the least of Fex, Fey and Fez (torsion "
    "over K·L); a beam is classified by Table 2 with Cf = 0, its Mu is taken over L with ω2 "
    "at most 2.5, and its Vr follows the web's slenderness (kv 5.34); the beam-column checks "
    "(c) with the least of Fex, Fey and Fez and (d) Mf ≤ Mr in every frame; K is the root of "
    "the chart's equation, with the column's own stiffness over its own length. A beam asks "
    "no end condition under these rules: its answers are the key, Mf, Vf, L and the four "
    "moments. The program value must equal the hand value to 1e-6 relative and lie within "
    "the band of the published value; a band wider than 0.5 % is explained by the "
    "reference's assumptions, worked out in the column 'Formula, reference's "
    "assumptions'.\n")


S16_K_NOTE = (
    "The K cases under these rules are the column designs of the cases above: L is 3500 mm, "
    "so the column's own stiffness over its own length gives the same end ratios as this "
    "program's 3500 mm, and the program prints the root of the chart's equation itself (the "
    "published four decimals are those roots). Under these rules every row is checked under "
    "the K of its own stiffness in one sweep, with the framing members asked once after the "
    "end condition; the value is the K line that opens the block of W250x73. Where the same "
    "column is 7000 mm long (the "
    "README's stiffness-ratio example) the two bases part: G 0.200 and K 0.592 under these "
    "rules, G 0.401 and K 0.667 under this program's.\n")


# The own-K search under --rules s16-19: three members that the search of K
# refined from the selection got wrong, each with the section chosen and the
# next lighter row (the heaviest lighter than it; of equal masses the later).
# (id, what, --fy, answers, chosen, next lighter, framing: upper and lower
# member, or None for an unbraced beam-column at K = 1)
OWN_K_MEMBERS = [
    ("OK-1", "a column the refined search chose heavier (W150x22.5)", "300",
     "1 271.2 5376 9318 4 250 73 2 200 46.1 4", "W100x19.3", "W150x18", ("W250x73", "W200x46.1")),
    ("OK-2", "a column for which the refined search found no section (W1100x343 with the "
     "warning)", "350", "1 9000 12000 4000 4 690 140 2 690 140 4", "W360x347", "W920x345",
     ("W690x140", "W690x140")),
    ("OK-3", "an unbraced beam-column the refined search chose at K 0.602 (W360x72)", "345",
     "3 1000 200 4000 3500 4 0.6 100 100 100 100 2 4", "W310x79", "W410x75", None),
]

OWN_K_NOTE = (
    "## The own-K search under `--rules s16-19`\n\n"
    "Under `--rules s16-19` every row of the catalogue is checked under the K of its own "
    "stiffness, in one sweep, and the lightest row that passes is chosen. For each member "
    "below, the section chosen and the next lighter row (the heaviest row lighter than it), "
    "each with its K, worked by `handcalc.py` (G = (2 Iy / L) / (2 Ix / Lu) of the row with "
    "each framing member, K the root of the chart's equation; an unbraced beam-column takes K "
    "= 1), and its Cr or interaction ratios (c) and (b); the program's values are read from "
    "the block of that row in the sweep (its opening K line, its Cr or ratio lines) and must "
    "equal the hand values to 1e-6 relative. The lighter row fails where the chosen one "
    "passes, so no lighter section is missed.\n")


def own_K_member(member, quelt, source, rows, cache):
    """Runs one member of OWN_K_MEMBERS and checks the chosen and the next
    lighter row against handcalc; returns the document's lines."""
    ident, what, fy, answers, chosen, lighter, framing = member
    out = run(quelt, source, answers, cache, ["--rules", "s16-19", "--fy", fy])
    final = re.search(r"Final Section chosen is: W([0-9.]+)x([0-9.]+)", out).groups()
    if name_of(*final) != chosen:
        raise Failure("%s: the final section is %s, not %s" % (ident, name_of(*final), chosen))
    if "Warning" in out:
        raise Failure("%s: the final block warns" % ident)
    a = [float(x) for x in answers.split()]
    lines = ["- **%s**, %s; answers %s (`--rules s16-19 --fy %s`):"
             % (ident, what, " / ".join(answers.split()), fy)]
    for name in (chosen, lighter):
        row = handcalc.s16_props(rows[name], {"Fy": float(fy)})
        block = first_sweep_block(out, rows[name])
        if framing:
            L, Lu = a[2], a[3]
            K, Glow, Gup, _ = handcalc.s16_refined_K(row, rows[framing[0]], rows[framing[1]], L,
                                                     Lu, False)
            program_K = own_K(out, rows[name])
            Cr, _ = handcalc.s16_column(row, K * L)
            program = float(re.search(PATTERNS["Cr"], block).group(1))
            for hand, got in ((K, program_K), (Cr, program)):
                if relative(got, hand) > 1e-6:
                    raise Failure("%s, %s: the program gives %.6f, by hand %.6f"
                                  % (ident, name, got, hand))
            passes = Cr >= a[1]
            lines.append("  - %s (%s kg/m): G = %.6f at the lower end, %.6f at the upper, K = "
                         "%.6f; Cr = %.6f kN %s Cf = %s kN: %s"
                         % (name, "%g" % row["mass"], Glow, Gup, K, Cr,
                            "≥" if passes else "<", handcalc.num(a[1]),
                            "passes" if passes else "fails"))
        else:
            w2 = handcalc.moment_gradient(*a[7:11])
            r = handcalc.s16_beam_column(row, a[1], a[2], a[3], 1.0, a[6], w2, False)
            ratios = {m.group(1): float(m.group(2)) for m in
                      (re.match(r"\((\w+)\) .* = (-?[0-9.]+)$", st) for st in r["steps"]) if m}
            overall = re.search(PATTERNS["overall"], block)
            if overall is None or relative(float(overall.group(1)), ratios["b"]) > 1e-6:
                raise Failure("%s, %s: ratio (b) is not %.6f" % (ident, name, ratios["b"]))
            ltb = re.search(PATTERNS["ltb"], block)
            passes = ratios["c"] <= 1
            if passes != (ltb is not None) or (ltb and relative(float(ltb.group(1)),
                                                                ratios["c"]) > 1e-6):
                raise Failure("%s, %s: ratio (c) is not %.6f" % (ident, name, ratios["c"]))
            lines.append("  - %s (%s kg/m): K = 1 (frame not braced); (b) %.6f, (c) %.6f %s 1, "
                         "(d) %.6f: %s"
                         % (name, "%g" % row["mass"], ratios["b"], ratios["c"],
                            "≤" if passes else ">", ratios["d"],
                            "passes" if passes else "fails (c), lateral-torsional buckling"))
    return lines


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--write"):
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    quelt, source = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    rows = {r["name"]: r for r in handcalc.load_catalogue(os.path.join(source, "Sections.txt"))}
    cases, examples = read_csv("cases.csv"), read_csv("examples.csv")
    s16_cases = read_csv("cases_s16.csv")
    cache, results, s16_results, example_results, failures = {}, {}, {}, {}, []
    for group, outcome in ((cases, results), (s16_cases, s16_results)):
        for c in group:
            try:
                outcome[c["id"]] = check_case(c, quelt, source, rows, cache)
            except Failure as f:
                failures.append(str(f))
    for e in examples:
        try:
            example_results[e["file"]] = check_example(e, quelt, source, cache)
        except Failure as f:
            failures.append(str(f))
    own_K_results = []
    for m in OWN_K_MEMBERS:
        try:
            own_K_results += own_K_member(m, quelt, source, rows, cache)
        except Failure as f:
            failures.append(str(f))
    transcript_results = []
    for name in transcripts.transcript_names(source):
        lines, differences = transcripts.check_fixture(source, name)
        failures.extend("%s.out: %s" % (name, d) for d in differences)
        with open(os.path.join(source, "tests", "e2e", name + ".in"), encoding="ascii") as f:
            transcript_results.append((name, f.read().split(), lines))
    load_lines, load_failures = loads.check_all(quelt, source, rows)
    failures.extend(load_failures)
    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    text = render(cases, results, s16_cases, s16_results, examples, example_results,
                  transcript_results, own_K_results) + "\n".join(load_lines)
    path = os.path.join(source, DOCUMENT)
    if len(argv) == 4:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        print("wrote %s" % path)
        return 0
    current = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            current = f.read()
    if current != text:
        print("%s is out of date with tests/verification: regenerate it with\n"
              "  python3 tests/verification/verification.py <quelt> <source> --write"
              % DOCUMENT, file=sys.stderr)
        return 1
    print("%d cases, %d under the standard's rules, %d examples and %d transcripts verified; "
          "%s is up to date" % (len(cases), len(s16_cases), len(examples),
                               len(transcript_results), DOCUMENT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
