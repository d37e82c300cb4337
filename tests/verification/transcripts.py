#!/usr/bin/env python3
"""The golden transcripts recomputed by hand, value for value.

Usage: transcripts.py <project-source-dir> [transcript.out ...]

A transcript (tests/e2e/*.out) is the whole report of one design run on the
answers of its .in file. `check_transcript` works the whole run out again
from the design rules, written here in Python independently of the program:
every sweep row by row, with the catalogue rows read from Sections.txt, the
selection, each refinement from the answers, and the final block. It prints
nothing; it gives the list of the report's value items the run must show,
each as the exact text "%lf" makes of the value (class ratios and limits,
slenderness ratios, Fe, Cr, Crx, Cry, Cr0, Vr, Mr0, Mu, Mr, U1, the
interaction ratios and their verdicts, w2, the K lines and the
designations), and compares them one by one with the items found in the
transcript. Every six-decimal number of the transcript must belong to a
compared item, so no value line escapes the comparison.

The arithmetic follows the rules' order of operations, because the printed
digits depend on it: pi is 3.141593, squares are products, and sums and
products are formed left to right as the formulas are written. Python floats
are the same IEEE doubles as the program's, and "%f" rounds as "%lf" does.

A rule set is a `Rules` value; `quelt_rules(Fy)` builds the program's. A
check of another rule set passes its own `Rules` (and, where a formula
changes, a subclass that overrides the method of that formula).
"""

import math
import os
import re
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import handcalc  # noqa: E402  (the catalogue reader)

ROWS = 203


@dataclass
class Rules:
    """The numbers of one rule set. Each is used where its formula says."""
    Fy: float = 350.0
    phi: float = 0.9
    E: float = 200000.0
    G: float = 77000.0
    PI: float = 3.141593
    n: float = 1.34
    # Class limits, as whole numbers over sqrt(Fy): classes 1 to 3.
    flange: tuple = (145, 170, 340)          # column and beam
    beamcolumn_flange: tuple = (145, 170, 200)
    web: tuple = (1100, 1700, 1900)
    web_reduction: tuple = (0.39, 0.61, 0.65)  # beam-column: times Cf / P
    slenderness_limit: float = 200.0
    w2_warning: float = 2.5
    elastic_limit: float = 0.67              # Mu against 0.67 Mr0 / phi
    inelastic: float = 1.15
    inelastic_coefficient: float = 0.28      # over phi
    shear: float = 0.66                      # phi 0.66 Fy over the web
    interaction: float = 0.85                # on U1, classes 1 and 2
    ground_G: float = 10.0                   # an end pinned to the ground
    pinned_G: float = 100000.0               # a beam end pinned, not on the ground
    own_length: float = 3500.0               # column and beam-column own stiffness; None: L
    column_K: dict = field(default_factory=lambda: {1: 1.0, 2: 0.9812480497004696, 3: 0.8,
                                                    4: 0.65})
    beam_K: dict = field(default_factory=lambda: {1: 1.0, 2: 0.8, 3: 0.8, 4: 0.65})


def quelt_rules(Fy=350.0):
    return Rules(Fy=Fy)


def f6(x):
    return "%f" % x


# ------------------------------------------------------------ formulas ----
# Each returns the value and the printed items of its block, in order.

class Formulas:
    def __init__(self, rules):
        self.r = rules

    # Classification: (b / 2) / t and h / w against limits over sqrt(Fy).
    def class_limits(self, numerators):
        root = math.sqrt(self.r.Fy)
        return [k / root for k in numerators]

    def web_limits(self, row, Cf):
        fixed = self.class_limits(self.r.web)
        if Cf is None:
            return fixed
        P = ((self.r.phi * row["A"]) * self.r.Fy) * 0.001
        return [c * (1 - (k * Cf) / P) for c, k in zip(fixed, self.r.web_reduction)]

    def grade(self, ratio, limits, element, items):
        for i, limit in enumerate(limits):
            if ratio <= limit:
                items.append("CLASS %d %s\n%s<=%s\n" % (i + 1, element, f6(ratio), f6(limit)))
                return i + 1
        items.append("CLASS 4 %s\n%s>%s\n" % (element, f6(ratio), f6(limits[2])))
        return 4

    def shape_class(self, row, items, Cf=None):
        """Cf None: the column and beam limits; a number: the beam-column's."""
        flange = self.class_limits(self.r.flange if Cf is None else self.r.beamcolumn_flange)
        fc = self.grade((row["b"] / 2) / row["t"], flange, "Flange", items)
        wc = self.grade(row["h"] / row["w"], self.web_limits(row, Cf), "Web", items)
        c = wc if wc > fc else fc
        items.append("shapeclass: %d\n" % c)
        return c

    # Compression.
    def slenderness(self, row, I, K, L, items, label, axis):
        r = math.sqrt((I * 1000000) / row["A"])
        ratio = (L * K) / r
        verdict = ("%s: %s < 200 - OK\n" if ratio < self.r.slenderness_limit
                   else "%s: %s >= 200 - FAIL\n")
        items.append(("%s: %s x 10^6\nArea: %s\n" % (axis, f6(I), f6(row["A"])))
                     + verdict % (label, f6(ratio)))
        return ratio

    def compressive(self, row, s, name, items):
        PI, n = self.r.PI, self.r.n
        Fe = ((PI * PI) * self.r.E) / (s * s)
        items.append("Fe = %s MPa\n" % f6(Fe))
        Lambda = math.sqrt(self.r.Fy / Fe)
        squash = (((self.r.phi * 0.001) * row["A"]) * self.r.Fy)
        Cr = squash / (1 + Lambda ** (n + n)) ** (1 / n)
        items.append("%s (factored axial compressive resistance) = %s kN\n" % (name, f6(Cr)))
        return Cr

    def cr0(self, row, items):
        value = ((self.r.phi * row["A"]) * self.r.Fy) * 0.001
        items.append("Cr0 = %s kN\n" % f6(value))
        return value

    # Flexure.
    def w2(self, Mmax, Ma, Mb, Mc, items):
        value = (4 * Mmax) / math.sqrt(Mmax * Mmax + 4 * (Ma * Ma) + 7 * (Mb * Mb)
                                       + 4 * (Mc * Mc))
        items.append("\nw2: %s\n" % f6(value) if value <= self.r.w2_warning
                     else "WARNING W2 > 2.5\n")
        return value

    def shear(self, row, items):
        factor = ((self.r.phi * self.r.shear) * 0.001) * self.r.Fy
        Vr = (row["d"] * factor) * row["w"]
        items.append("Assuming unstiffened webs Vr = %s kN\n" % f6(Vr))
        return Vr

    def section_moment(self, row, c, items):
        """Mr0 from Zx (class 1, 2) or Sx (class 3); None for class 4."""
        if c in (1, 2):
            modulus = row["Zx"]
        elif c == 3:
            modulus = row["Sx"]
        else:
            return None
        Mr0 = (((modulus * self.r.phi) * self.r.Fy) * 0.000001) * 1000
        items.append("Mr0 = %s kNm\n" % f6(Mr0))
        return Mr0

    def unbraced_moment(self, row, w2, Lb, Mr0, Mr, items):
        """(Mu, Mr); Mr keeps the value passed in where neither range applies."""
        PI, E, phi = self.r.PI, self.r.E, self.r.phi
        A = ((w2 * PI) / Lb) * 0.000001
        B = ((((self.r.G * E) * row["Iy"]) * 1000000) * row["J"]) * 1000
        t = (E * PI) / Lb
        C = ((((t * t) * row["Iy"]) * 1000000) * row["Cw"]) * 1000000000
        Mu = math.sqrt(C + B) * A
        items.append("\nMu: %s kNm\n" % f6(Mu))
        limit = (self.r.elastic_limit * Mr0) / phi
        if Mu > limit:
            Mr = (1 - ((self.r.inelastic_coefficient / phi) * Mr0) / Mu) * (Mr0 * self.r.inelastic)
            if Mr > Mr0:
                Mr = Mr0
        elif limit >= Mu:
            Mr = phi * Mu
        items.append("\nMr: %s kNm\n" % f6(Mr))
        return Mu, Mr

    # Beam-column.
    def elastic_buckling_load(self, row, L):
        PI = self.r.PI
        return ((((PI * PI) * self.r.E) * row["Ix"]) * 1000000) * 0.001 / (L * L)

    def interaction(self, c, Cf, Cr, Mf, U1, M):
        if c <= 2:
            return Cf / Cr + (Mf * (U1 * self.r.interaction)) / M
        return Cf / Cr + (Mf * U1) / M

    # Effective length.
    def effective_length(self, Ga, Gb, ground=False):
        product = 30 * Ga if ground else (3 * Ga) * Gb
        return ((product + 1.4 * (Ga + Gb)) + 0.64) / ((product + 2 * (Ga + Gb)) + 1.28)

    def stiffness(self, c, I, length):
        return ((c * 1000000) * I) / length


# ----------------------------------------------------------- the designs ----

class Answers:
    """The answers of a run in the order they are asked."""

    def __init__(self, tokens):
        self.tokens = list(tokens)
        self.pos = 0

    def number(self):
        self.pos += 1
        return float(self.tokens[self.pos - 1])

    def whole(self):
        return int(self.number())


def find(rows, depth, mass):
    return next((r for r in rows if r["nominaldepth"] == depth and r["mass"] == mass), None)


def designation(row):
    return "W%sx%s" % (f6(row["nominaldepth"]), f6(row["mass"]))


class Design:
    """One design run: reads its answers, then the sweeps of the iteration.
    A subclass gives the inputs, the row evaluation and the refinement."""

    design_K = "column_K"

    def __init__(self, formulas, rows, answers):
        self.f, self.rules, self.rows, self.a = formulas, formulas.r, rows, answers
        self.items = []

    def preliminary_K(self):
        self.select = self.a.whole()
        self.K = getattr(self.rules, self.design_K).get(self.select)
        if self.K is not None:
            self.items.append("K = %s\n" % f6(self.K))

    has_K = True  # False: one sweep, then the final block

    def refused(self, c):
        """A class that keeps a row from being chosen."""
        return c > 3

    def run(self):
        self.read_inputs()
        massselect, sectionselect, holder = 10000.0, 0, 0
        while True:
            classes = []
            for row in self.rows:
                passes, c, _ = self.evaluate(row)
                classes.append(c)
                if passes and not self.refused(c) and row["mass"] <= massselect:
                    sectionselect, massselect = row["row"], row["mass"]
                selected = self.rows[sectionselect]
                self.items.append("\n\nSection selected = %s\n" % designation(selected))
            if sectionselect == holder or not self.has_K:
                break
            self.refine(self.rows[sectionselect])
            holder = sectionselect
        chosen = self.rows[sectionselect]
        self.items.append("\n\nFinal Section chosen is: %s\n" % designation(chosen))
        if self.refused(classes[sectionselect]):
            self.items.append("Warning CLASS 4 CHOSEN!\n")
        passes, c, reportedfail = self.evaluate(chosen)
        if not (passes and not self.refused(c)) or reportedfail:
            self.items.append("Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n")
        return self.items

    def member(self):
        """The designation typed at ?1: and ?2:, asked again until the
        catalogue holds it, and its confirmation line."""
        row = None
        while row is None:
            row = find(self.rows, self.a.number(), self.a.number())
        self.items.append("\nSection chosen: %s \n" % designation(row))
        return row

    def set_K(self, K):
        self.K = K
        self.items.append("K = %s\n" % f6(K))


class ColumnDesign(Design):
    def read_inputs(self):
        self.Cf, self.L, self.Lu = self.a.number(), self.a.number(), self.a.number()
        self.preliminary_K()

    def evaluate(self, row):
        items = self.items
        c = self.f.shape_class(row, items)
        ratio = self.f.slenderness(row, row["Iy"], self.K, self.L, items, "slenderness ratio",
                                   "Iy")
        Cr = self.f.compressive(row, ratio, "Cr", items)
        return Cr > self.Cf and ratio < self.rules.slenderness_limit, c, False

    def refine(self, own):
        upper = self.member()
        select2 = self.a.whole()
        lower = self.member()
        framed_K(self, own, upper, lower, select2, None)


class BeamColumnDesign(Design):
    def read_inputs(self):
        a = self.a
        self.Cf, self.Mf, self.L, self.Lu = a.number(), a.number(), a.number(), a.number()
        self.preliminary_K()
        self.w1 = a.number()
        self.w2 = self.f.w2(a.number(), a.number(), a.number(), a.number(), self.items)
        self.braced = a.whole() == 1
        self.Mr0 = self.Mr = 0.0  # a class-4 row keeps an earlier row's values

    def check(self, c, finite, ratio, name):
        if finite and c <= 3 and ratio <= 1.0:
            self.items.append("%s <= 1 - %s Check OK\n" % (f6(ratio), name))
            return True
        self.items.append("%s Check FAIL\n" % name)
        return False

    def moment(self, row, c):
        Mr0 = self.f.section_moment(row, c, self.items)
        if Mr0 is not None:
            self.Mr0 = Mr0

    def evaluate(self, row):
        f, items, Cf, Mf = self.f, self.items, self.Cf, self.Mf
        c = f.shape_class(row, items, Cf)
        y = f.slenderness(row, row["Iy"], self.K, self.L, items, "slenderness ratio y", "Iy")
        x = f.slenderness(row, row["Ix"], self.K, self.L, items, "slenderness ratio x", "Ix")
        Ce = f.elastic_buckling_load(row, self.L)
        U = self.w1 / (1 - Cf / Ce)
        # At or beyond Ce a braced member has no finite amplification.
        finite = not self.braced or Cf < Ce
        ok = True
        if self.braced:
            Cr0 = f.cr0(row, items)
            self.moment(row, c)
            U1 = 1.0 if U < 1.0 else U
            items.append("U1 = %s\n" % f6(U1))
            ok &= self.check(c, finite, f.interaction(c, Cf, Cr0, Mf, U1, self.Mr0),
                             "Cross Sectional")
        self.moment(row, c)
        Crx = f.compressive(row, x, "Crx", items)
        U1 = U if self.braced else 1.0
        items.append("U1 = %s\n" % f6(U1))
        ok &= self.check(c, finite, f.interaction(c, Cf, Crx, Mf, U1, self.Mr0),
                         "Overall Member Strength")
        self.moment(row, c)
        Cry = f.compressive(row, y, "Cry", items)
        _, self.Mr = f.unbraced_moment(row, self.w2, self.L, self.Mr0, self.Mr, items)
        U1 = (1.0 if U < 1.0 else U) if self.braced else 1.0
        items.append("U1 = %s\n" % f6(U1))
        ok &= self.check(c, finite, f.interaction(c, Cf, Cry, Mf, U1, self.Mr),
                         "Lateral Torsional Buckling")
        if self.braced:
            ok &= self.check(c, True, Mf / self.Mr, "Additional")
        limit = self.rules.slenderness_limit
        return ok, c, not (y < limit) or not (x < limit)

    def refine(self, own):
        upper = self.member()
        select2, select3 = self.a.whole(), self.a.whole()
        lower = self.member()
        framed_K(self, own, upper, lower, select2, select3)


def framed_K(design, own, upper, lower, select2, select3):
    """The column and beam-column refinement: own stiffness over 3500 mm at
    both ends, the upper and lower members over Lu."""
    r, select = design.rules, design.select
    if select in (1, 2):
        design.set_K(r.column_K[select])
        return
    K = framed_value(design, own, upper, lower, select2, select3)
    if K is not None:
        design.set_K(K)


def framed_value(design, own, upper, lower, select2, select3):
    """K of end condition 3 or 4 from the own stiffness of `own` and the
    framing members; None where no case applies."""
    f, r, select = design.f, design.rules, design.select
    if select2 in (1, 2):
        c_own, c_adj = 2, (2 if select2 == 2 else 1)
    elif select == 4 and select3 == 1:
        c_own, c_adj = 1, 1
    else:
        return None
    if select not in (3, 4):
        return None

    own_length = design.L if r.own_length is None else r.own_length

    def G(member):
        return (f.stiffness(c_own, own["Iy"], own_length)
                / f.stiffness(c_adj, member["Ix"], design.Lu))

    Gup = G(upper)
    if select == 3:
        return f.effective_length(Gup, r.ground_G, ground=True)
    return f.effective_length(G(lower), Gup)


class BeamDesign(Design):
    design_K = "beam_K"

    def read_inputs(self):
        a = self.a
        self.Mf, self.L, self.Lu = a.number(), a.number(), a.number()
        self.preliminary_K()
        self.w2 = self.f.w2(a.number(), a.number(), a.number(), a.number(), self.items)
        self.Mr0 = self.Mr = 0.0

    def evaluate(self, row):
        f, items = self.f, self.items
        c = f.shape_class(row, items)
        f.shear(row, items)
        Mr0 = f.section_moment(row, c, items)
        if Mr0 is not None:
            self.Mr0 = Mr0
        _, self.Mr = f.unbraced_moment(row, self.w2, self.K * self.L, self.Mr0, self.Mr, items)
        return self.Mr > self.Mf, c, False

    def refine(self, own):
        f, r = self.f, self.rules
        column = self.member()
        select2, select3 = self.a.whole(), self.a.whole()
        if self.select == 1:
            self.set_K(1.0)
            return
        if self.select not in (2, 3, 4) or select2 not in (1, 2) or select3 not in (1, 2):
            return
        c_own = 2 if select2 == 1 else 1
        c_adj = 2 if select3 == 1 else 1
        ratio = f.stiffness(c_own, own["Iy"], self.L) / f.stiffness(c_adj, column["Ix"], self.Lu)
        Gu = ratio if self.select in (2, 4) else r.pinned_G
        Gl = ratio if self.select in (3, 4) else r.pinned_G
        self.set_K(f.effective_length(Gu, Gl))


DESIGNS = {"1": ColumnDesign, "2": BeamDesign, "3": BeamColumnDesign}


# ------------------------------------------------------ CSA S16-19 rules ----
# The standard's member checks where they differ from the program's own:
# Table 1 classes and the effective area of a class-4 column, Fe the least of
# Fex, Fey and Fez, KL/r at most 200 about both axes deciding, Table 2 for
# beams with Cf = 0, Mu over L, w2 at most 2.5, web shear buckling with Vf,
# the moment check in every frame, and K from the alignment chart itself with
# the member's own stiffness over its own length.

def s16_rules(Fy=345.0):
    return Rules(Fy=Fy, PI=math.pi, flange=(145, 170, 200), own_length=None)


class S16Formulas(Formulas):
    axial = (200, 670)  # Table 1: flange and web, over sqrt(Fy)
    w2_max = 2.5
    kv = 5.34           # an unstiffened web

    def slenderness(self, row, I, K, L, items, label, axis):
        r = math.sqrt((I * 1000000) / row["A"])
        ratio = (L * K) / r
        verdict = ("%s: %s <= 200 - OK\n" if ratio <= self.r.slenderness_limit
                   else "%s: %s > 200 - FAIL\n")
        items.append(("%s: %s x 10^6\nArea: %s\n" % (axis, f6(I), f6(row["A"])))
                     + verdict % (label, f6(ratio)))
        return ratio

    def axial_class(self, row, items):
        """Within the limits (class 3) or class 4, flange and web."""
        root = math.sqrt(self.r.Fy)
        none = -math.inf
        fc = self.grade((row["b"] / 2) / row["t"], [none, none, self.axial[0] / root], "Flange",
                        items)
        wc = self.grade(row["h"] / row["w"], [none, none, self.axial[1] / root], "Web", items)
        c = wc if wc > fc else fc
        items.append("shapeclass: %d\n" % c)
        return c

    def effective_area(self, row, items):
        root = math.sqrt(self.r.Fy)
        half = row["b"] / 2
        be = min(row["t"] * (self.axial[0] / root), half)
        he = min(row["w"] * (self.axial[1] / root), row["h"])
        Ae = (row["A"] - ((4 * (half - be)) * row["t"])) - ((row["h"] - he) * row["w"])
        items.append("b_e = %s mm (each flange outstand; b/2 = %s mm)\n" % (f6(be), f6(half)))
        items.append("h_e = %s mm (web; h = %s mm)\n" % (f6(he), f6(row["h"])))
        items.append("A_e = %s mm2\n" % f6(Ae))
        return Ae

    def least_compressive(self, row, A, K, L, y, x, name, items):
        """Cr of area A at the least of Fex, Fey and Fez (torsion over K L)."""
        PI, E, n = self.r.PI, self.r.E, self.r.n
        Fex = ((PI * PI) * E) / (x * x)
        Fey = ((PI * PI) * E) / (y * y)
        KL = L * K
        r0 = (row["Ix"] * 1000000) / row["A"] + (row["Iy"] * 1000000) / row["A"]
        warping = (((PI * PI) * E) * (row["Cw"] * 1000000000)) / (KL * KL)
        Fez = (warping + self.r.G * (row["J"] * 1000)) / (row["A"] * r0)
        for axis, value in (("x", Fex), ("y", Fey), ("z", Fez)):
            items.append("Fe%s = %s MPa\n" % (axis, f6(value)))
        if Fez < Fey and Fez < Fex:
            Fe, which = Fez, "z"
        elif Fex < Fey:
            Fe, which = Fex, "x"
        else:
            Fe, which = Fey, "y"
        items.append("Fe = %s MPa (Fe%s governs)\n" % (f6(Fe), which))
        Lambda = math.sqrt(self.r.Fy / Fe)
        Cr = (((self.r.phi * 0.001) * A) * self.r.Fy) / (1 + Lambda ** (n + n)) ** (1 / n)
        items.append("%s (factored axial compressive resistance) = %s kN\n" % (name, f6(Cr)))
        return Cr

    def w2(self, Mmax, Ma, Mb, Mc, items):
        value = super().w2(Mmax, Ma, Mb, Mc, items)
        if value > self.w2_max:
            value = self.w2_max
            items.append("\nw2: %s\n" % f6(value))
        return value

    def shear(self, row, items):
        Fy, kv = self.r.Fy, self.kv
        hw = row["h"] / row["w"]
        yielding, inelastic = 439 * math.sqrt(kv / Fy), 621 * math.sqrt(kv / Fy)
        if hw <= yielding:
            Fs = 0.66 * Fy
            items.append("h/w = %s <= %s: Fs = 0.66 Fy\n" % (f6(hw), f6(yielding)))
        elif hw <= inelastic:
            Fs = (290 * math.sqrt(Fy * kv)) / hw
            items.append("h/w = %s, above %s and at most %s: Fs = 290 sqrt(Fy kv) / (h/w)\n"
                         % (f6(hw), f6(yielding), f6(inelastic)))
        else:
            Fs = (180000 * kv) / (hw * hw)
            items.append("h/w = %s > %s: Fs = 180000 kv / (h/w)^2\n" % (f6(hw), f6(inelastic)))
        items.append("Fs = %s MPa\n" % f6(Fs))
        Vr = ((self.r.phi * (row["d"] * row["w"])) * Fs) * 0.001
        items.append("Assuming unstiffened webs Vr = %s kN\n" % f6(Vr))
        return Vr

    @staticmethod
    def demand(name, demand, resistance, items):
        """demand / resistance with its verdict: a resistance at least the demand passes."""
        passes = resistance >= demand
        items.append("%s = %s %s\n" % (name, f6(demand / resistance),
                                       "<= 1 - OK" if passes else "> 1 - FAIL"))
        return passes

    def effective_length(self, Ga, Gb, ground=False):
        return chart_K(Ga, 10.0 if ground else Gb)


def chart_K(Ga, Gb):
    """The braced alignment chart's equation solved for K on (0.5, 1) by
    halving the bracket until it is at most 1e-9 wide."""
    if Ga == 0 and Gb == 0:
        return 0.5
    if math.isinf(Ga) and math.isinf(Gb):
        return 1.0

    def f(K):
        x = math.pi / K
        sway = 1 - x / math.tan(x)
        if math.isinf(Ga) or math.isinf(Gb):
            G = Gb if math.isinf(Ga) else Ga
            return (G / 4) * (x * x) + sway / 2
        return ((Ga * Gb) / 4) * (x * x) + ((Ga + Gb) / 2) * sway + (2 * math.tan(x / 2)) / x - 1

    lo, hi = 0.5, 1.0
    while hi - lo > 1e-9:
        mid = (lo + hi) / 2
        if f(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


class OwnKSearch:
    """CSA S16-19's search: one sweep, each row under the K of its own
    stiffness (end conditions 3 and 4, framing members asked once after the
    last answer), the lightest passing row chosen, of equal masses the later;
    an unbraced beam-column takes K = 1 and is asked no framing members."""

    def preliminary_K(self):
        self.select = self.a.whole()
        self.K = self.rules.column_K[self.select]
        if self.select in (1, 2):
            self.items.append("K = %s\n" % f6(self.K))

    def read_inputs(self):
        super().read_inputs()
        self.framing = None
        if not getattr(self, "braced", True):
            self.K = 1.0
            return
        if self.select not in (3, 4):
            return
        beamcolumn = hasattr(self, "braced")
        upper = self.member()
        select2 = self.a.whole()
        select3 = self.a.whole() if beamcolumn else None
        lower = self.member()
        framing = (upper, lower, select2, select3)
        if framed_value(self, self.rows[0], *framing) is None:
            self.items.append("No case applies to these support answers: K = %s for every "
                              "section.\n" % f6(self.K))
        else:
            self.framing = framing

    def own_K(self, row):
        if self.framing:
            self.set_K(framed_value(self, row, *self.framing))

    def run(self):
        self.read_inputs()
        massselect, sectionselect = 10000.0, 0
        classes = []
        for row in self.rows:
            self.own_K(row)
            passes, c, _ = self.evaluate(row)
            classes.append(c)
            if passes and not self.refused(c) and row["mass"] <= massselect:
                sectionselect, massselect = row["row"], row["mass"]
            self.items.append("\n\nSection selected = %s\n"
                              % designation(self.rows[sectionselect]))
        chosen = self.rows[sectionselect]
        self.items.append("\n\nFinal Section chosen is: %s\n" % designation(chosen))
        if self.refused(classes[sectionselect]):
            self.items.append("Warning CLASS 4 CHOSEN!\n")
        self.own_K(chosen)
        passes, c, reportedfail = self.evaluate(chosen)
        if not (passes and not self.refused(c)) or reportedfail:
            self.items.append("Warning CHOSEN SECTION DOES NOT PASS ALL CHECKS!\n")
        return self.items


class S16ColumnDesign(OwnKSearch, ColumnDesign):
    def refused(self, c):
        return False  # a class-4 column carries its effective area

    def evaluate(self, row):
        f, items = self.f, self.items
        c = f.axial_class(row, items)
        A = f.effective_area(row, items) if c == 4 else row["A"]
        y = f.slenderness(row, row["Iy"], self.K, self.L, items, "slenderness ratio y", "Iy")
        x = f.slenderness(row, row["Ix"], self.K, self.L, items, "slenderness ratio x", "Ix")
        Cr = f.least_compressive(row, A, self.K, self.L, y, x, "Cr", items)
        strong = f.demand("Cf/Cr", self.Cf, Cr, items)
        return strong and y <= 200 and x <= 200, c, False


class S16BeamDesign(BeamDesign):
    has_K = False

    def read_inputs(self):
        a = self.a
        self.Mf, self.Vf, self.L = a.number(), a.number(), a.number()
        self.w2 = self.f.w2(a.number(), a.number(), a.number(), a.number(), self.items)
        self.Mr0 = self.Mr = 0.0

    def evaluate(self, row):
        f, items = self.f, self.items
        c = f.shape_class(row, items)
        sheared = f.demand("Vf/Vr", self.Vf, f.shear(row, items), items)
        Mr0 = f.section_moment(row, c, items)
        if Mr0 is not None:
            self.Mr0 = Mr0
        _, self.Mr = f.unbraced_moment(row, self.w2, self.L, self.Mr0, self.Mr, items)
        strong = f.demand("Mf/Mr", self.Mf, self.Mr, items)
        return strong and sheared, c, False


class S16BeamColumnDesign(OwnKSearch, BeamColumnDesign):
    def evaluate(self, row):
        f, items, Cf, Mf = self.f, self.items, self.Cf, self.Mf
        c = f.shape_class(row, items, Cf)
        y = f.slenderness(row, row["Iy"], self.K, self.L, items, "slenderness ratio y", "Iy")
        x = f.slenderness(row, row["Ix"], self.K, self.L, items, "slenderness ratio x", "Ix")
        Ce = f.elastic_buckling_load(row, self.L)
        U = self.w1 / (1 - Cf / Ce)
        finite = not self.braced or Cf < Ce
        ok = True
        if self.braced:
            Cr0 = f.cr0(row, items)
            self.moment(row, c)
            U1 = 1.0 if U < 1.0 else U
            items.append("U1 = %s\n" % f6(U1))
            ok &= self.check(c, finite, f.interaction(c, Cf, Cr0, Mf, U1, self.Mr0),
                             "Cross Sectional")
        self.moment(row, c)
        Crx = f.compressive(row, x, "Crx", items)
        U1 = U if self.braced else 1.0
        items.append("U1 = %s\n" % f6(U1))
        ok &= self.check(c, finite, f.interaction(c, Cf, Crx, Mf, U1, self.Mr0),
                         "Overall Member Strength")
        self.moment(row, c)
        Cr = f.least_compressive(row, row["A"], self.K, self.L, y, x, "Cr", items)
        _, self.Mr = f.unbraced_moment(row, self.w2, self.L, self.Mr0, self.Mr, items)
        U1 = (1.0 if U < 1.0 else U) if self.braced else 1.0
        items.append("U1 = %s\n" % f6(U1))
        ok &= self.check(c, finite, f.interaction(c, Cf, Cr, Mf, U1, self.Mr),
                         "Lateral Torsional Buckling")
        # Mf <= Mr of the unbraced length in every frame.
        ok &= self.check(c, True, Mf / self.Mr, "Additional")
        return ok and y <= 200 and x <= 200, c, False


S16_DESIGNS = {"1": S16ColumnDesign, "2": S16BeamDesign, "3": S16BeamColumnDesign}

# ------------------------------------------------------- the comparison ----

NUM = r"[^\s<>=]+"
DESIGNATION = r"W%sx%s" % (NUM, NUM)
KINDS = [  # one pattern for each kind of value item
    r"CLASS \d (?:Flange|Web)\n%s(?:<=|>)%s\n" % (NUM, NUM),
    r"shapeclass: \d+\n",
    r"I[xy]: %s x 10\^6\nArea: %s\nslenderness ratio(?: [xy])?: %s "
    r"(?:< 200 - OK|>= 200 - FAIL|<= 200 - OK|> 200 - FAIL)\n" % (NUM, NUM, NUM),
    r"Fe = %s MPa\n" % NUM,
    r"Fe[xyz] = %s MPa\n" % NUM,
    r"Fe = %s MPa \(Fe[xyz] governs\)\n" % NUM,
    r"[bh]_e = %s mm \((?:each flange outstand; b/2|web; h) = %s mm\)\n" % (NUM, NUM),
    r"A_e = %s mm2\n" % NUM,
    r"h/w = %s(?: <= %s|, above %s and at most %s| > %s): Fs = [^\n]+\n" % ((NUM,) * 5),
    r"Fs = %s MPa\n" % NUM,
    r"(?:Cf/Cr|Mf/Mr|Vf/Vr) = %s (?:<= 1 - OK|> 1 - FAIL)\n" % NUM,
    r"Cr[xy]? \(factored axial compressive resistance\) = %s kN\n" % NUM,
    r"Cr0 = %s kN\n" % NUM,
    r"Assuming unstiffened webs Vr = %s kN\n" % NUM,
    r"Mr0 = %s kNm\n" % NUM,
    r"\nMu: %s kNm\n" % NUM,
    r"\nMr: %s kNm\n" % NUM,
    r"U1 = %s\n" % NUM,
    r"%s <= 1 - [A-Za-z ]+ Check OK\n" % NUM,
    r"[A-Za-z ]+ Check FAIL\n",
    r"\nw2: %s\n" % NUM,
    r"WARNING W2 > 2\.5\n",
    r"K = %s\n" % NUM,
    r"No case applies to these support answers: K = %s for every section\.\n" % NUM,
    r"\n\nSection selected = %s\n" % DESIGNATION,
    r"\nSection chosen: %s \n" % DESIGNATION,
    r"\n\nFinal Section chosen is: %s\n" % DESIGNATION,
    r"Warning [A-Z0-9 ]+!\n",
]
ITEM = re.compile("|".join(KINDS))
PRINTED = re.compile(r"\d\.\d{6}")  # a "%lf" value


def transcript_items(text):
    """[(offset, item text)] of every value item of the report, in order."""
    return [(m.start(), m.group(0)) for m in ITEM.finditer(text)]


def expected_items(answers, rows, rules, formulas=Formulas, designs=DESIGNS):
    """The value items of the run of `answers` (the menu key first)."""
    key = answers[0]
    if key not in designs:
        raise ValueError("the answers start with %r, not a design key" % key)
    design = designs[key](formulas(rules), rows, Answers(answers[1:]))
    return design.run()


def check_transcript(text, answers, rows, rules, formulas=Formulas, designs=DESIGNS):
    """Compares every value item of the transcript `text` with the run of
    `answers` worked by hand with `rules` on the catalogue `rows` (from
    handcalc.load_catalogue). Returns (lines checked, list of differences)."""
    expected = expected_items(answers, rows, rules, formulas, designs)
    found = transcript_items(text)
    failures = []

    for want, (offset, got) in zip(expected, found):
        if want != got:
            # The line of the item's first text, after the line breaks it starts with.
            line = text.count("\n", 0, offset + len(got) - len(got.lstrip("\n"))) + 1
            failures.append("line %d: %r, worked by hand %r" % (line, got, want))
            if len(failures) >= 20:
                failures.append("(more differences not listed)")
                break
    if len(expected) != len(found):
        failures.append("%d value items in the transcript, %d worked by hand"
                        % (len(found), len(expected)))
    rest = ITEM.sub("", text)
    for m in PRINTED.finditer(rest):
        failures.append("a value outside any checked line: %r" % rest[max(m.start() - 40, 0):
                                                                         m.end() + 10])
        break
    lines = sum(1 for _, item in found for line in item.split("\n") if line)
    return lines, failures


# The transcripts of tests/e2e/s16/ run with these options.
S16_OPTIONS = ["--rules", "s16-19", "--fy", "345"]


def transcript_names(source):
    """The transcripts of tests/e2e, then those of tests/e2e/s16 as s16/<name>."""
    names = []
    for sub in ("", "s16"):
        folder = os.path.join(source, "tests", "e2e", sub)
        names += sorted(os.path.join(sub, f[:-len(".out")]) if sub else f[:-len(".out")]
                        for f in os.listdir(folder) if f.endswith(".out"))
    return names


def rules_of(name):
    """(rules, formulas, designs) of transcript `name`."""
    if name.startswith("s16" + os.sep) or name.startswith("s16/"):
        return s16_rules(345.0), S16Formulas, S16_DESIGNS
    return quelt_rules(), Formulas, DESIGNS


def check_fixture(source, name, rules=None):
    """check_transcript for tests/e2e/<name>.out and <name>.in."""
    folder = os.path.join(source, "tests", "e2e")
    with open(os.path.join(folder, name + ".out"), encoding="ascii", newline="") as f:
        text = f.read()
    with open(os.path.join(folder, name + ".in"), encoding="ascii") as f:
        answers = f.read().split()
    rows = handcalc.load_catalogue(os.path.join(source, "Sections.txt"))
    own, formulas, designs = rules_of(name)
    return check_transcript(text, answers, rows, rules or own, formulas, designs)


def main(argv):
    if len(argv) < 2:
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    source = os.path.abspath(argv[1])
    status = 0
    for name in argv[2:] or transcript_names(source):
        lines, failures = check_fixture(source, name)
        print("%s.out: %d value lines checked, %d differences" % (name, lines, len(failures)))
        for failure in failures:
            print("  " + failure)
        status |= bool(failures)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
