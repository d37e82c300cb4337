"""Hand calculations of the verification cases, independent of the program.

Each function applies one of the program's rules as the project states it,
to a catalogue row and the answers of a run, and returns the value together
with the steps of the working (formula, intermediate numbers), which the
verification document prints. The reference's assumptions (Fy 345, E 205000,
another area and so on) are passed in as overrides to show where a published
value comes from. Only the Python standard library is used.
"""

import math

# The program's assumptions.
PROGRAM = {"Fy": 350.0, "E": 200000.0, "G": 77000.0, "PI": 3.141593, "n": 1.34}
PHI = 0.9
COLUMNS = ("nominaldepth", "mass", "A", "Ix", "Sx", "Zx", "Iy", "J", "Cw",
           "d", "b", "t", "w", "h")


def load_catalogue(path):
    """The rows of Sections.txt as dicts, in file order (row index = position)."""
    with open(path, encoding="ascii") as f:
        numbers = [float(x) for x in f.read().split()][:203 * 14]
    rows = []
    for i in range(203):
        row = dict(zip(COLUMNS, numbers[14 * i:14 * i + 14]))
        row["row"] = i
        row["name"] = "W%gx%g" % (row["nominaldepth"], row["mass"])
        rows.append(row)
    return rows


def num(x, digits=6):
    """A number for the working: `digits` significant digits, powers of ten
    written out for very large or small values."""
    if x == 0:
        return "0"
    e = int(math.floor(math.log10(abs(x))))
    if -3 <= e < 7:
        return "%.*f" % (max(digits - 1 - e, 0), x)
    m = x / 10 ** e
    return "%.*f × 10^%d" % (digits - 1, m, e)


def props(row, over):
    """Section properties and constants for a calculation: the catalogue row
    with the overrides of a reference applied (Fy, E, G, A, Iy, w, ...)."""
    p = dict(PROGRAM)
    p.update(row)
    p.update(over)
    return p


# ---------------------------------------------------------------- class ----

def section_class(p, Cf=None):
    """(class, working). Cf None: the column and beam limits (flange 145, 170,
    340; web 1100, 1700, 1900 over sqrt(Fy)); a number: the beam-column limits
    (flange class 3 at 200, web limits reduced by Cf / P)."""
    root = math.sqrt(p["Fy"])
    flange = p["b"] / 2 / p["t"]
    web = p["h"] / p["w"]
    flimits = [145 / root, 170 / root, (340 if Cf is None else 200) / root]
    if Cf is None:
        wlimits = [1100 / root, 1700 / root, 1900 / root]
    else:
        P = PHI * p["A"] * p["Fy"] / 1000
        wlimits = [1100 / root * (1 - 0.39 * Cf / P), 1700 / root * (1 - 0.61 * Cf / P),
                   1900 / root * (1 - 0.65 * Cf / P)]

    def grade(ratio, limits):
        return next((i + 1 for i, lim in enumerate(limits) if ratio <= lim), 4)

    fc, wc = grade(flange, flimits), grade(web, wlimits)
    c = max(fc, wc)
    text = ("flange b/2t = %s / (2 × %s) = %s: class %d (limits %s); web h/w = %s / %s = %s: "
            "class %d (limits %s); class %d"
            % (num(p["b"]), num(p["t"]), num(flange), fc, ", ".join(num(x, 4) for x in flimits),
               num(p["h"]), num(p["w"]), num(web), wc, ", ".join(num(x, 4) for x in wlimits), c))
    if Cf is not None:
        text = "P = 0.9 × %s × %s / 1000 = %s kN; " % (num(p["A"]), num(p["Fy"]), num(P)) + text
    return c, text


# ---------------------------------------------------------- compression ----

def compressive_resistance(p, KL, I=None):
    """Cr in kN for buckling about the axis of I (default the weak axis)."""
    I = p["Iy"] if I is None else I
    r = math.sqrt(I * 1e6 / p["A"])
    ratio = KL / r
    Fe = p["PI"] ** 2 * p["E"] / ratio ** 2
    lam = math.sqrt(p["Fy"] / Fe)
    power = lam ** (2 * p["n"])
    divisor = (1 + power) ** (1 / p["n"])
    squash = PHI * p["A"] * p["Fy"] / 1000
    Cr = squash / divisor
    steps = [
        "r = √(%s × 10^6 / %s) = %s mm; KL/r = %s / %s = %s"
        % (num(I), num(p["A"]), num(r), num(KL), num(r), num(ratio)),
        "Fe = π² E / (KL/r)² = %s / %s = %s MPa"
        % (num(p["PI"] ** 2 * p["E"], 8), num(ratio ** 2), num(Fe)),
        "λ = √(Fy / Fe) = √(%s / %s) = %s; λ^2n = λ^%s = %s; (1 + λ^2n)^(1/n) = %s"
        % (num(p["Fy"]), num(Fe), num(lam), num(2 * p["n"], 3), num(power), num(divisor, 7)),
        "Cr = φ A Fy / (1 + λ^2n)^(1/n) = 0.9 × %s × %s / 1000 / %s = %s / %s = %.6f kN"
        % (num(p["A"]), num(p["Fy"]), num(divisor, 7), num(squash, 7), num(divisor, 7), Cr),
    ]
    return Cr, steps


# ------------------------------------------------------------- flexure ----

def moment_gradient(Mmax, Ma, Mb, Mc):
    """w2 as the program computes it: not capped at 2.5."""
    return 4 * Mmax / math.sqrt(Mmax ** 2 + 4 * Ma ** 2 + 7 * Mb ** 2 + 4 * Mc ** 2)


def moment_gradient_step(Mmax, Ma, Mb, Mc):
    """The working of w2 for the four moments."""
    total = Mmax ** 2 + 4 * Ma ** 2 + 7 * Mb ** 2 + 4 * Mc ** 2

    def square(x):
        return ("(%s)²" if x < 0 else "%s²") % num(x)
    return ("ω2 = 4 Mmax / √(Mmax² + 4 Ma² + 7 Mb² + 4 Mc²) = 4 × %s / √(%s + 4 × %s + 7 × %s "
            "+ 4 × %s) = %s / √%s = %s / %s = %.6f"
            % (num(Mmax), square(Mmax), square(Ma), square(Mb), square(Mc), num(4 * Mmax),
               num(total), num(4 * Mmax), num(math.sqrt(total)), moment_gradient(Mmax, Ma, Mb, Mc)))


def section_moment(p, c):
    """Mr0 in kNm: Zx for class 1 and 2, Sx for class 3."""
    modulus, name = (p["Zx"], "Zx") if c <= 2 else (p["Sx"], "Sx")
    Mr0 = PHI * p["Fy"] * modulus / 1000
    return Mr0, "Mr0 = φ Fy %s = 0.9 × %s × %s × 10^3 / 10^6 = %s kNm" % (
        name, num(p["Fy"]), num(modulus), num(Mr0, 8))


def unbraced_moment(p, Mr0, Lb, w2):
    """(Mu, Mr, steps) for the laterally unsupported length Lb."""
    PI, E = p["PI"], p["E"]
    torsion = E * p["Iy"] * 1e6 * p["G"] * p["J"] * 1e3
    warping = (PI * E / Lb) ** 2 * p["Iy"] * 1e6 * p["Cw"] * 1e9
    Mu = w2 * PI / Lb * math.sqrt(torsion + warping) / 1e6
    limit = 0.67 * Mr0 / PHI
    steps = [
        "E Iy G J = %s × %s × 10^6 × %s × %s × 10^3 = %s; (π E / Lb)² Iy Cw = (%s)² × %s × 10^6 × %s × 10^9 = %s"
        % (num(E), num(p["Iy"]), num(p["G"]), num(p["J"]), num(torsion), num(PI * E / Lb),
           num(p["Iy"]), num(p["Cw"]), num(warping)),
        "Mu = ω2 π / Lb × √(E Iy G J + (π E / Lb)² Iy Cw) = %s × %s / %s × √(%s) / 10^6 = %.6f kNm"
        % (num(w2), num(PI, 7), num(Lb), num(torsion + warping), Mu),
    ]
    if Mu > limit:
        raw = 1.15 * Mr0 * (1 - 0.28 * Mr0 / PHI / Mu)
        Mr = min(raw, Mr0)
        steps.append("Mu > 0.67 Mr0 / φ = %s: Mr = 1.15 Mr0 (1 − 0.28 (Mr0/φ) / Mu) = 1.15 × %s × "
                     "(1 − 0.28 × %s / %s) = %s%s"
                     % (num(limit), num(Mr0, 7), num(Mr0 / PHI), num(Mu), num(raw, 7),
                        ", above Mr0, so Mr = Mr0 = %.6f kNm" % Mr if raw > Mr0 else " kNm"))
    else:
        Mr = PHI * Mu
        steps.append("Mu ≤ 0.67 Mr0 / φ = %s: Mr = φ Mu = 0.9 × %s = %.6f kNm"
                     % (num(limit), num(Mu, 8), Mr))
    return Mu, Mr, steps


def beam(p, Lb, w2):
    """Class, Mr0, Mu and Mr of the beam design for Lb = K L."""
    c, ctext = section_class(p)
    Mr0, mtext = section_moment(p, c)
    Mu, Mr, steps = unbraced_moment(p, Mr0, Lb, w2)
    return {"Mu": Mu, "Mr": Mr, "steps": [ctext, mtext] + steps}


def shear_resistance(p):
    """Vr in kN with 0.66 Fy over the whole web, d w."""
    Vr = PHI * 0.66 * p["Fy"] * p["d"] * p["w"] / 1000
    return Vr, ["Vr = φ 0.66 Fy d w = 0.9 × 0.66 × %s × %s × %s / 1000 = %.6f kN"
                % (num(p["Fy"]), num(p["d"]), num(p["w"]), Vr)]


# --------------------------------------------------------- beam-column ----

def beam_column(p, Cf, Mf, L, K, w1, w2, braced):
    """The three interaction ratios (a) cross-sectional, (b) overall member,
    (c) lateral-torsional buckling; a failed check gives None."""
    c, ctext = section_class(p, Cf)
    steps = [ctext]
    Mr0, mtext = section_moment(p, c)
    steps.append(mtext)
    factor = 0.85 if c <= 2 else 1.0
    Ce = p["PI"] ** 2 * p["E"] * p["Ix"] * 1e6 / L ** 2 / 1000
    U = w1 / (1 - Cf / Ce)
    steps.append("Ce = π² E Ix / L² = %s × %s × 10^6 / %s² / 1000 = %s kN; ω1 / (1 − Cf / Ce) = "
                 "%s / (1 − %s / %s) = %s" % (num(p["PI"] ** 2 * p["E"], 8), num(p["Ix"]), num(L),
                                               num(Ce), num(w1), num(Cf), num(Ce), num(U)))
    Crx, xsteps = compressive_resistance(p, K * L, p["Ix"])
    Cry, ysteps = compressive_resistance(p, K * L, p["Iy"])
    steps.append("Crx (KL = %s, Ix): " % num(K * L) + "; ".join(xsteps))
    steps.append("Cry (KL = %s, Iy): " % num(K * L) + "; ".join(ysteps))
    Mu, Mr, msteps = unbraced_moment(p, Mr0, L, w2)
    steps.append("Mr over L = %s, ω2 %s: " % (num(L), num(w2)) + "; ".join(msteps))
    Cr0 = PHI * p["A"] * p["Fy"] / 1000
    Ua = max(U, 1.0) if braced else None
    Ub = U if braced else 1.0
    Uc = max(U, 1.0) if braced else 1.0
    result = {"cross": None, "overall": None, "ltb": None, "steps": steps}

    def ratio(key, label, Cr, crname, Ux, M, mname):
        value = Cf / Cr + factor * Ux * Mf / M
        steps.append("(%s) Cf / %s + %s U1 Mf / %s = %s / %s + %s × %s × %s / %s = %s + %s = %.6f"
                     % (label, crname, num(factor, 2), mname, num(Cf), num(Cr, 8), num(factor, 2),
                        num(Ux), num(Mf), num(M, 8), num(Cf / Cr), num(factor * Ux * Mf / M),
                        value))
        result[key] = value if c <= 3 and value <= 1 else None

    if braced:
        ratio("cross", "a", Cr0, "Cr0", Ua, Mr0, "Mr0")
    ratio("overall", "b", Crx, "Crx", Ub, Mr0, "Mr0")
    ratio("ltb", "c", Cry, "Cry", Uc, Mr, "Mr")
    return result


# ---------------------------------------------------- effective length ----

def closed_form_K(Ga, Gb):
    """The program's closed form of the braced alignment chart."""
    return (3 * Ga * Gb + 1.4 * (Ga + Gb) + 0.64) / (3 * Ga * Gb + 2 * (Ga + Gb) + 1.28)


def alignment_chart_K(Ga, Gb):
    """The exact braced alignment-chart equation, solved for K by bisection:
    Ga Gb / 4 (π/K)² + (Ga + Gb) / 2 (1 − (π/K) / tan(π/K)) + 2 tan(π/2K) / (π/K) − 1 = 0."""
    def f(K):
        x = math.pi / K
        return (Ga * Gb / 4 * x * x + (Ga + Gb) / 2 * (1 - x / math.tan(x))
                + 2 * math.tan(x / 2) / x - 1)
    lo, hi = 0.5 + 1e-12, 1 - 1e-12
    for _ in range(200):
        mid = (lo + hi) / 2
        if f(lo) * f(mid) <= 0:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def refined_K(column, upper, lower, Lu, grounded):
    """K of the column design's refinement with both support answers 'supported':
    G = (2 Iy / 3500) / (2 Ix / Lu) at each end, the lower end G = 10 when it
    is pinned to the ground."""
    def end(beam):
        own = 2e6 * column["Iy"] / 3500
        adjoining = 2e6 * beam["Ix"] / Lu
        return own / adjoining, "(2 × %s × 10^6 / 3500) / (2 × %s × 10^6 / %s) = %s / %s = %s" % (
            num(column["Iy"]), num(beam["Ix"]), num(Lu, 9), num(own), num(adjoining),
            num(own / adjoining, 7))
    Gup, uptext = end(upper)
    steps = ["upper end (%s): G = %s" % (upper["name"], uptext)]
    if grounded:
        Glow = 10.0
        steps.append("lower end pinned to the ground: G = 10")
    else:
        Glow, lowtext = end(lower)
        steps.append("lower end (%s): G = %s" % (lower["name"], lowtext))
    K = closed_form_K(Glow, Gup)
    steps.append("K = (3 Ga Gb + 1.4 (Ga + Gb) + 0.64) / (3 Ga Gb + 2 (Ga + Gb) + 1.28) = "
                 "%s / %s = %.6f"
                 % (num(3 * Glow * Gup + 1.4 * (Glow + Gup) + 0.64, 7),
                    num(3 * Glow * Gup + 2 * (Glow + Gup) + 1.28, 7), K))
    return K, Glow, Gup, steps


# ------------------------------------------------------ CSA S16-19 rules ----
# The standard's checks as `--rules s16-19` applies them: π to full precision,
# Table 1 for a column with the effective area of a class-4 section, Fe the
# least of Fex, Fey and Fez, Table 2 with Cf = 0 for a beam, Mu over L with
# ω2 at most 2.5, web shear buckling, and K from the alignment chart with the
# member's own stiffness over its own length.

S16 = {"Fy": 345.0, "E": 200000.0, "G": 77000.0, "PI": math.pi, "n": 1.34}


def s16_props(row, over):
    """Section properties and the standard's constants, with overrides."""
    p = dict(S16)
    p.update(row)
    p.update(over)
    return p


def axial_class(p):
    """(class, working) by Table 1: within b/2t ≤ 200/√Fy and h/w ≤ 670/√Fy
    (class 3 in the report), else class 4."""
    root = math.sqrt(p["Fy"])
    flange, web = p["b"] / 2 / p["t"], p["h"] / p["w"]
    fl, wl = 200 / root, 670 / root
    c = 3 if flange <= fl and web <= wl else 4
    return c, ("Table 1: flange b/2t = %s %s 200/√Fy = %s; web h/w = %s %s 670/√Fy = %s: %s"
               % (num(flange), "≤" if flange <= fl else ">", num(fl), num(web),
                  "≤" if web <= wl else ">", num(wl),
                  "within the limits" if c == 3 else "class 4"))


def effective_area(p):
    """(A_e, working): each flange outstand cut to 200 t/√Fy, the web to 670 w/√Fy."""
    root = math.sqrt(p["Fy"])
    be = min(200 * p["t"] / root, p["b"] / 2)
    he = min(670 * p["w"] / root, p["h"])
    Ae = p["A"] - 4 * (p["b"] / 2 - be) * p["t"] - (p["h"] - he) * p["w"]
    return Ae, ("b_e = 200 t/√Fy = %s (b/2 %s); h_e = 670 w/√Fy = %s (h %s); A_e = A − 4 (b/2 − "
                "b_e) t − (h − h_e) w = %s − %s − %s = %s mm²"
                % (num(be), num(p["b"] / 2), num(he), num(p["h"]), num(p["A"]),
                   num(4 * (p["b"] / 2 - be) * p["t"]), num((p["h"] - he) * p["w"]), num(Ae, 7)))


def buckling_stresses(p, KL):
    """(Fex, Fey, Fez, steps) over KL, the torsional length taken as KL."""
    PI, E = p["PI"], p["E"]
    rx2, ry2 = p["Ix"] * 1e6 / p["A"], p["Iy"] * 1e6 / p["A"]
    Fex = PI ** 2 * E / (KL ** 2 / rx2)
    Fey = PI ** 2 * E / (KL ** 2 / ry2)
    Fez = (PI ** 2 * E * p["Cw"] * 1e9 / KL ** 2 + p["G"] * p["J"] * 1e3) / (p["A"] * (rx2 + ry2))
    return Fex, Fey, Fez, [
        "KL/rx = %s, KL/ry = %s: Fex = %s, Fey = %s MPa"
        % (num(KL / math.sqrt(rx2)), num(KL / math.sqrt(ry2)), num(Fex), num(Fey)),
        "r0² = rx² + ry² = %s + %s = %s mm²; Fez = (π² E Cw / (KL)² + G J) / (A r0²) = (%s + %s) / "
        "%s = %s MPa" % (num(rx2), num(ry2), num(rx2 + ry2), num(PI ** 2 * E * p["Cw"] * 1e9 / KL ** 2),
                          num(p["G"] * p["J"] * 1e3), num(p["A"] * (rx2 + ry2)), num(Fez)),
    ]


def s16_compressive_resistance(p, KL, A=None):
    """Cr in kN at the least of Fex, Fey and Fez, on area A (default the gross
    area), λ from the gross section."""
    A = p["A"] if A is None else A
    Fex, Fey, Fez, steps = buckling_stresses(p, KL)
    Fe = min(Fex, Fey, Fez)
    which = "Fez" if Fe == Fez else "Fex" if Fe == Fex else "Fey"
    lam = math.sqrt(p["Fy"] / Fe)
    divisor = (1 + lam ** (2 * p["n"])) ** (1 / p["n"])
    Cr = PHI * A * p["Fy"] / 1000 / divisor
    steps.append("Fe = %s = %s MPa; λ = √(Fy / Fe) = %s; (1 + λ^2n)^(1/n) = %s; Cr = φ A Fy / "
                 "(1 + λ^2n)^(1/n) = 0.9 × %s × %s / 1000 / %s = %.6f kN"
                 % (which, num(Fe), num(lam), num(divisor, 7), num(A, 7), num(p["Fy"]),
                    num(divisor, 7), Cr))
    return Cr, steps


def s16_column(p, KL):
    """Cr of the column design under the standard's rules."""
    c, ctext = axial_class(p)
    steps = [ctext]
    A = None
    if c == 4:
        A, atext = effective_area(p)
        steps.append(atext)
    Cr, csteps = s16_compressive_resistance(p, KL, A)
    return Cr, steps + csteps


def web_shear(p):
    """Vr in kN of an unstiffened web (kv 5.34) over Aw = d w."""
    kv, Fy = 5.34, p["Fy"]
    hw = p["h"] / p["w"]
    yielding, inelastic = 439 * math.sqrt(kv / Fy), 621 * math.sqrt(kv / Fy)
    if hw <= yielding:
        Fs, how = 0.66 * Fy, "h/w = %s ≤ 439 √(kv/Fy) = %s: Fs = 0.66 Fy" % (num(hw), num(yielding))
    elif hw <= inelastic:
        Fs = 290 * math.sqrt(Fy * kv) / hw
        how = ("h/w = %s between %s and 621 √(kv/Fy) = %s: Fs = 290 √(Fy kv) / (h/w)"
               % (num(hw), num(yielding), num(inelastic)))
    else:
        Fs = 180000 * kv / hw ** 2
        how = "h/w = %s > 621 √(kv/Fy) = %s: Fs = 180000 kv / (h/w)²" % (num(hw), num(inelastic))
    Vr = PHI * p["d"] * p["w"] * Fs / 1000
    return Vr, ["%s = %s MPa; Vr = φ d w Fs = 0.9 × %s × %s × %s / 1000 = %.6f kN"
                % (how, num(Fs), num(p["d"]), num(p["w"]), num(Fs), Vr)]


def s16_beam(p, L, w2):
    """Class by Table 2 with Cf = 0, Mr0, and Mu and Mr over L with ω2 at most 2.5."""
    capped = min(w2, 2.5)
    c, ctext = flexural_class(p)
    Mr0, mtext = section_moment(p, c)
    Mu, Mr, steps = unbraced_moment(p, Mr0, L, capped)
    head = [ctext, mtext]
    if capped != w2:
        head.append("ω2 = %s > 2.5: taken as 2.5" % num(w2))
    return {"Mu": Mu, "Mr": Mr, "class": c, "steps": head + steps}


def flexural_class(p):
    """(class, working) by Table 2 without axial load: flange 145, 170, 200 and
    web 1100, 1700, 1900 over √Fy."""
    root = math.sqrt(p["Fy"])
    flange, web = p["b"] / 2 / p["t"], p["h"] / p["w"]
    flimits = [145 / root, 170 / root, 200 / root]
    wlimits = [1100 / root, 1700 / root, 1900 / root]

    def grade(ratio, limits):
        return next((i + 1 for i, lim in enumerate(limits) if ratio <= lim), 4)

    fc, wc = grade(flange, flimits), grade(web, wlimits)
    c = max(fc, wc)
    return c, ("flange b/2t = %s: class %d (limits %s); web h/w = %s: class %d (limits %s); "
               "class %d" % (num(flange), fc, ", ".join(num(x, 4) for x in flimits), num(web), wc,
                             ", ".join(num(x, 4) for x in wlimits), c))


def s16_beam_column(p, Cf, Mf, L, K, w1, w2, braced):
    """The ratios (a) to (d) under the standard's rules; a failed check gives None."""
    c, ctext = section_class(p, Cf)
    steps = [ctext]
    Mr0, mtext = section_moment(p, c)
    steps.append(mtext)
    factor = 0.85 if c <= 2 else 1.0
    Ce = p["PI"] ** 2 * p["E"] * p["Ix"] * 1e6 / L ** 2 / 1000
    U = w1 / (1 - Cf / Ce)
    steps.append("Ce = π² E Ix / L² = %s kN; ω1 / (1 − Cf / Ce) = %s" % (num(Ce), num(U)))
    Crx, xsteps = compressive_resistance(p, K * L, p["Ix"])
    steps.append("Crx (KL = %s, Ix): " % num(K * L) + "; ".join(xsteps))
    Cr, csteps = s16_compressive_resistance(p, K * L)
    steps.append("Cr (KL = %s, least Fe): " % num(K * L) + "; ".join(csteps))
    Mu, Mr, msteps = unbraced_moment(p, Mr0, L, min(w2, 2.5))
    steps.append("Mr over L = %s, ω2 %s: " % (num(L), num(min(w2, 2.5))) + "; ".join(msteps))
    Cr0 = PHI * p["A"] * p["Fy"] / 1000
    result = {"cross": None, "overall": None, "ltb": None, "moment": None, "steps": steps}

    def ratio(key, label, value, text):
        steps.append("(%s) %s = %.6f" % (label, text, value))
        result[key] = value if c <= 3 and value <= 1 else None

    def interaction(label, key, Cr_, crname, Ux, M, mname):
        value = Cf / Cr_ + factor * Ux * Mf / M
        ratio(key, label, value, "Cf / %s + %s U1 Mf / %s = %s / %s + %s × %s × %s / %s"
              % (crname, num(factor, 2), mname, num(Cf), num(Cr_, 8), num(factor, 2), num(Ux),
                 num(Mf), num(M, 8)))

    if braced:
        interaction("a", "cross", Cr0, "Cr0", max(U, 1.0), Mr0, "Mr0")
    interaction("b", "overall", Crx, "Crx", U if braced else 1.0, Mr0, "Mr0")
    interaction("c", "ltb", Cr, "Cr", max(U, 1.0) if braced else 1.0, Mr, "Mr")
    ratio("moment", "d", Mf / Mr, "Mf / Mr = %s / %s" % (num(Mf), num(Mr, 8)))
    return result


def chart_K(Ga, Gb):
    """The braced alignment chart solved for K on (0.5, 1) with the limits
    of its ends: both G 0 gives 0.5, both infinite 1, one infinite the
    equation divided by it."""
    if Ga == 0 and Gb == 0:
        return 0.5
    if math.isinf(Ga) and math.isinf(Gb):
        return 1.0
    if math.isinf(Ga) or math.isinf(Gb):
        G = Gb if math.isinf(Ga) else Ga

        def f(K):
            x = math.pi / K
            return G / 4 * x * x + (1 - x / math.tan(x)) / 2
    else:
        def f(K):
            x = math.pi / K
            return (Ga * Gb / 4 * x * x + (Ga + Gb) / 2 * (1 - x / math.tan(x))
                    + 2 * math.tan(x / 2) / x - 1)
    lo, hi = 0.5 + 1e-15, 1 - 1e-15
    for _ in range(200):
        mid = (lo + hi) / 2
        if f(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def s16_refined_K(column, upper, lower, L, Lu, grounded):
    """K of the column design's refinement under the standard's rules, both
    support answers 'supported': G = (2 Iy / L) / (2 Ix / Lu) with the column's
    own length L, the lower end G = 10 when it is pinned to the ground, K from
    the chart itself."""
    def end(beam):
        own = 2e6 * column["Iy"] / L
        adjoining = 2e6 * beam["Ix"] / Lu
        return own / adjoining, "(2 × %s × 10^6 / %s) / (2 × %s × 10^6 / %s) = %s" % (
            num(column["Iy"]), num(L), num(beam["Ix"]), num(Lu, 9), num(own / adjoining, 7))
    Gup, uptext = end(upper)
    steps = ["upper end (%s): G = %s" % (upper["name"], uptext)]
    if grounded:
        Glow = 10.0
        steps.append("lower end pinned to the ground: G = 10")
    else:
        Glow, lowtext = end(lower)
        steps.append("lower end (%s): G = %s" % (lower["name"], lowtext))
    K = chart_K(Glow, Gup)
    steps.append("K = root of the chart's equation for Ga %s, Gb %s = %.6f" % (num(Glow), num(Gup), K))
    return K, Glow, Gup, steps
