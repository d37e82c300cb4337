"""Beams given by their loads, verified by hand: each member of LOAD_CASES is
designed in a batch with its report written, and the chosen section's Mf,
Vf and deflections (and where a case names one, another row's deciding
check) are read from the report and compared, to 1e-6 relative, with the
closed forms worked out here independently of the program.
"""

import math
import os
import re
import shutil
import subprocess
import tempfile

import handcalc

E = 200000.0  # MPa
G_ACC = 9.80665  # m/s²
COLUMNS = "id,design,span,L,wD,wL,PD,PL,a,Lb,selfweight"

# (id, what, schedule row without id and design, chosen, [(row, what is shown)])
LOAD_CASES = [
    ("L-1", "a deck-braced floor beam (Lb 0) that the total load's deflection decides",
     "simple,7500,10,15,,,,0,yes", "W460x52", [("W410x46.1", "total")]),
    ("L-2", "the same span with Lb empty: lateral-torsional buckling over the span decides",
     "simple,7500,10,15,,,,,yes", "W310x79", [("W460x52", "ltb")]),
    ("L-3", "point loads PD 20 and PL 40 kN at 1500 mm of a 6000 mm span, deck-braced, "
     "without self-weight", "simple,6000,,,20,40,1500,0,no", "W310x23.8", []),
    ("L-4", "a cantilever of 3000 mm, wD 2 kN/m and a tip load PL 10 kN (ω2 1.0, limits on 2L)",
     "cantilever,3000,2,,,10,,,yes", "W310x28.3", []),
    ("L-5", "wD 17 and wL 15 kN/m on 7500 mm, deck-braced, with the section's own weight",
     "simple,7500,17,15,,,,0,yes", "W410x60", [("W460x52", "total")]),
    ("L-5n", "the same without the section's own weight: W460x52 is stiff enough",
     "simple,7500,17,15,,,,0,no", "W460x52", []),
]


class LoadFailure(Exception):
    pass


def parse_row(text):
    names = COLUMNS.split(",")[2:]
    values = text.split(",")
    row = dict(zip(names, values))
    num = lambda k: float(row[k]) if row[k] else 0.0
    return {"span": row["span"], "L": num("L"), "wD": num("wD"), "wL": num("wL"),
            "PD": num("PD"), "PL": num("PL"), "a": float(row["a"]) if row["a"] else None,
            "Lb": float(row["Lb"]) if row["Lb"] else None, "selfweight": row["selfweight"] != "no"}


def hand(case, section):
    """Mf, Vf, Δ live and Δ total of `case` on catalogue row `section` by
    the closed forms, with the working."""
    sw = section["mass"] * G_ACC / 1000 if case["selfweight"] else 0.0
    wD, PD = case["wD"] + sw, case["PD"]
    combos = {"1.4 D": (1.4 * wD, 1.4 * PD),
              "1.25 D + 1.5 L": (1.25 * wD + 1.5 * case["wL"], 1.25 * PD + 1.5 * case["PL"])}
    L = case["L"] / 1000
    I = section["Ix"] * 1e6
    Lmm = case["L"]
    if case["span"] == "cantilever":
        M = {c: w * L * L / 2 + P * L for c, (w, P) in combos.items()}
        V = {c: w * L + P for c, (w, P) in combos.items()}

        def delta(w, P):
            return w * Lmm ** 4 / (8 * E * I) + P * 1000 * Lmm ** 3 / (3 * E * I)
        limit = lambda N: 2 * Lmm / N
    else:
        a = (case["a"] if case["a"] is not None else Lmm / 2) / 1000
        b = L - a
        # Only one kind of load at a time in these cases: a uniform load or
        # point loads, each in its own closed form.
        M = {c: w * L * L / 8 + P * a * b / L for c, (w, P) in combos.items()}
        V = {c: w * L / 2 + P * max(a, b) / L for c, (w, P) in combos.items()}

        def delta(w, P):
            near = min(a, b) * 1000
            point = (P * 1000 * near * (Lmm ** 2 - near ** 2) ** 1.5
                     / (9 * math.sqrt(3) * E * I * Lmm))
            return 5 * w * Lmm ** 4 / (384 * E * I) + point
        limit = lambda N: Lmm / N
    mc = max(M, key=lambda c: (M[c], c == "1.4 D"))
    vc = max(V, key=lambda c: (V[c], c == "1.4 D"))
    live = delta(case["wL"], case["PL"])
    total = delta(wD + case["wL"], PD + case["PL"])
    return {"sw": sw, "Mf": M[mc], "Mfc": mc, "Vf": V[vc], "Vfc": vc, "live": live,
            "total": total, "livelimit": limit(360), "totallimit": limit(240), "combos": combos}


def design(quelt, source, row):
    with tempfile.TemporaryDirectory(prefix="quelt-verify-loads-") as tmp:
        shutil.copy(os.path.join(source, "Sections.txt"), tmp)
        with open(os.path.join(tmp, "s.csv"), "w", encoding="ascii") as f:
            f.write(COLUMNS + "\nm,beam," + row + "\n")
        os.mkdir(os.path.join(tmp, "out"))
        p = subprocess.run([quelt, "--batch", "s.csv", "--rules", "s16-19", "--reports", "out"],
                           cwd=tmp, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        if p.returncode != 0:
            raise LoadFailure("the batch of %r ended with status %d" % (row, p.returncode))
        with open(os.path.join(tmp, "out", "m.txt"), encoding="ascii") as f:
            return f.read()


def number(pattern, text, what):
    m = re.search(pattern, text)
    if not m:
        raise LoadFailure("no %s line" % what)
    return float(m.group(1))


def agree(ident, what, got, want):
    if abs(got - want) > 1e-6 * max(1.0, abs(want)):
        raise LoadFailure("%s: %s is %.6f, by hand %.6f" % (ident, what, got, want))


def row_block(report, rows, name):
    """The block of catalogue row `name` in the sweep: each row's begins with
    its loads."""
    sweep = report[:report.index("Final Section chosen is: ")]
    return sweep.split("\nLOADS:\n")[1 + rows[name]["row"]]


def f(x):
    return "%.6f" % x


def check_case(quelt, source, rows, entry):
    ident, what, row, chosen, shown = entry
    case = parse_row(row)
    report = design(quelt, source, row)
    final = report[report.index("Final Section chosen is: "):]
    got = re.search(r"Final Section chosen is: W([0-9.]+)x([0-9.]+)", final).groups()
    name = "W%gx%g" % (float(got[0]), float(got[1]))
    if name != chosen:
        raise LoadFailure("%s: the chosen section is %s, not %s" % (ident, name, chosen))
    h = hand(case, rows[chosen])
    agree(ident, "Mf", number(r"\nMf = (-?[0-9.]+) kNm", final, "Mf"), h["Mf"])
    agree(ident, "Vf", number(r"\nVf = (-?[0-9.]+) kN", final, "Vf"), h["Vf"])
    agree(ident, "Δ live", number(r"live load: ([0-9.]+) mm", final, "live"), h["live"])
    agree(ident, "Δ total", number(r"total load: ([0-9.]+) mm", final, "total"), h["total"])
    for combination in (h["Mfc"], h["Vfc"]):
        if "(%s)" % combination not in final:
            raise LoadFailure("%s: the report names no %s" % (ident, combination))
    w, P = h["combos"][h["Mfc"]]
    lines = ["- **%s**, %s; schedule row `%s` (`--rules s16-19`): %s chosen." % (
        ident, what, row, chosen)]
    s = rows[chosen]
    twice = "2L" if case["span"] == "cantilever" else "L"
    weight = ("self-weight %s × 9.80665 / 1000 = %s kN/m" % ("%g" % s["mass"], f(h["sw"]))
              if case["selfweight"] else "no self-weight")
    lines.append("  - %s: %s; %s governs Mf (w %s kN/m, P %s kN): Mf = %s kNm, Vf = %s kN (%s)"
                 % (chosen, weight, h["Mfc"], f(w), f(P), f(h["Mf"]), f(h["Vf"]), h["Vfc"]))
    lines.append("  - Ix %s × 10^6 mm⁴: Δ live = %s mm ≤ %s/360 = %s; Δ total = %s mm ≤ %s/240 = "
                 "%s" % ("%g" % s["Ix"], f(h["live"]), twice, f(h["livelimit"]), f(h["total"]),
                         twice, f(h["totallimit"])))
    if case["span"] == "simple" and not case["PD"] and not case["PL"]:
        w = case["wD"] + h["sw"] + case["wL"]
        need = 240 * 5 * w * case["L"] ** 3 / (384 * E) / 1e6
        lines.append("  - the total load's limit needs I ≥ 240 × 5 (wD + self-weight + wL) L³ / "
                     "(384 E) = 240 × 5 × %s × %s³ / (384 × 200000) = %.2f × 10^6 mm⁴"
                     % (f(w), "%g" % case["L"], need))
    for other, kind in shown:
        block = row_block(report, rows, other)
        o = hand(case, rows[other])
        if kind == "total":
            got = number(r"total load: ([0-9.]+) mm >", block, "failing total deflection")
            agree(ident, other + " Δ total", got, o["total"])
            lines.append("  - %s (%s kg/m, Ix %s × 10^6 mm⁴): Δ total = %s mm > %s: fails on "
                         "its deflection" % (other, "%g" % rows[other]["mass"],
                                             "%g" % rows[other]["Ix"], f(o["total"]),
                                             f(o["totallimit"])))
        else:
            p = handcalc.s16_props(rows[other], {})
            c, _ = handcalc.flexural_class(p)
            Mr0, _ = handcalc.section_moment(p, c)
            Mmax = o["Mf"]
            w2 = handcalc.moment_gradient(Mmax, 0.75 * Mmax, Mmax, 0.75 * Mmax)
            Mu, Mr, _ = handcalc.unbraced_moment(p, Mr0, case["L"], w2)
            agree(ident, other + " Mr", number(r"\nMr: ([0-9.]+) kNm", block, "Mr"), Mr)
            if not Mr < Mmax:
                raise LoadFailure("%s: %s carries Mf by hand" % (ident, other))
            lines.append("  - %s: ω2 from the quarter points (M, 0.75 M, M, 0.75 M) = %s; over "
                         "Lb = L = %s mm Mu = %s kNm, Mr = %s kNm < Mf = %s kNm: fails on "
                         "lateral-torsional buckling" % (other, f(w2), "%g" % case["L"], f(Mu),
                                                         f(Mr), f(Mmax)))
    return lines


LOADS_NOTE = (
    "\n## Beams from their loads\n\n"
    "Each member below is a beam row of a schedule given by its loads, designed with "
    "`--rules s16-19` (the column order is `span,L,wD,wL,PD,PL,a,Lb,selfweight`). "
    "`tests/verification/loads.py` works out, independently of the program, the factored "
    "effects of 1.4 D and 1.25 D + 1.5 L (the section's own weight, mass × 9.80665 / 1000 "
    "kN/m, in D), Mf and Vf from the closed forms (w L² / 8 and P a b / L on a simple span, "
    "w L² / 2 + P L on a cantilever) and the deflections under the specified loads from "
    "5 w L⁴ / (384 E I), P b (L² − b²)^(3/2) / (9√3 E I L) (b the point load's distance from "
    "the nearer support) and w L⁴ / (8 E I) + P L³ / (3 E I), E 200000 MPa; the program's "
    "values are read from the chosen section's final block and, for the row shown beside it, "
    "from that row's block in the sweep, and must equal the hand values to 1e-6 relative. "
    "None of the verification sources publishes a beam selection under specified loads with "
    "deflection, so no published value is compared here.\n")


def check_all(quelt, source, rows):
    """The document's lines and the failures."""
    lines, failures = [LOADS_NOTE], []
    for entry in LOAD_CASES:
        try:
            lines += check_case(quelt, source, rows, entry)
        except (LoadFailure, ValueError, KeyError, IndexError) as e:
            failures.append("%s: %s" % (entry[0], e))
    return lines + [""], failures
