#!/usr/bin/env python3
"""Tests of the calculation sheet, the HTML page quelt writes beside its report.

Usage: calc_sheet_test.py QUELT FIXTURE SOURCE OUTDIR [group ...]

QUELT is the program; FIXTURE the quelt_sheet_fixture program, which writes
a page of fixture designs and, beside it, what the page must show (one
tab-separated fact a line); SOURCE the project's source folder. OUTDIR keeps
the pages, the PDFs and the chart's screenshot for a reader to look at after
the run.

The program's pages are those of the worked examples (docs/examples/*.in),
of designs under this program's rules and of the column, beam and
beam-columns of CSA S16-19 (a class-4 column on its effective area, a beam
with Vf/Vr and w2 capped), each checked against the text report of the same
run: the chosen section, every number of the calculation (each one the
report prints, a catalogue value of the chosen row, an answer, or the
arithmetic of the numbers beside it), a line for each verdict and resistance
line of the final block with its value and verdict, the clause of each check
(S16-19) or the README row it names (this program's rules), one chart point
per catalogue row with exactly one chosen, and every lighter section with
its reason.

Groups:
  WellFormed  the pages under a strict parser: every element closed in
              order, a language, a title, table headers, an SVG title and
              description, nothing fetched, texts from the data kept as text
  Program     the program's pages (as written) against their text reports;
              the menu's page after each design, a batch's page in schedule
              order with its error rows, the same bytes on every run and for
              every --jobs, a whole page where the numbers go beyond the
              doubles (an em dash for 0/0, a fixed mass axis where the
              masses overflow), and a page that cannot be written (status 2)
  Browser     the pages as headless Chromium renders them (the DOM after
              rendering, against the text reports), prints them (each
              design's heading first on a page, table headers repeated) and
              draws the chart (a screenshot with more than a handful of
              colours)

The Browser group needs chromium, pdftotext and an interpreter with PIL
(Debian: chromium, poppler-utils, python3-pil). Without them it is skipped
(status 77), except in CI (CI=true), where it fails.
"""

import decimal
import html.parser
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

QUELT = None
FIXTURE = None
SOURCE = None
OUTDIR = None
TIMEOUT = 120  # seconds for one browser run

# Elements that have no end tag in HTML.
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag = tag
        self.attrs = dict(attrs)
        self.parent = parent
        self.children = []  # Element or str
        self.start = None  # offset of the start tag in the source
        self.end = None    # offset just past the end tag

    def classes(self):
        return (self.attrs.get("class") or "").split()

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def elements(self):
        return [c for c in self.children if isinstance(c, Element)]

    def find_all(self, tag, cls=None):
        found = []
        for c in self.elements():
            if c.tag == tag and (cls is None or cls in c.classes()):
                found.append(c)
            found.extend(c.find_all(tag, cls))
        return found


class TreeParser(html.parser.HTMLParser):
    """Builds a tree of the page. strict: every element must be closed by its
    own end tag, innermost first (no end tag implied, none left open), and
    "/>" may end only an SVG element or a void one; each fault is listed in
    `errors`."""

    def __init__(self, source, strict):
        super().__init__(convert_charrefs=True)
        self.source = source
        self.strict = strict
        self.errors = []
        self.doctype = None
        self.root = Element("#document", [], None)
        self.current = self.root
        self.line_starts = [0]
        for i, c in enumerate(source):
            if c == "\n":
                self.line_starts.append(i + 1)
        self.feed(source)
        self.close()
        if self.current is not self.root:
            self.error("never closed: " + self.path())

    def source_offset(self):
        line, column = self.getpos()
        return self.line_starts[line - 1] + column

    def error(self, message):
        self.errors.append("line %d: %s" % (self.getpos()[0], message))

    def path(self):
        names, e = [], self.current
        while e is not self.root:
            names.append(e.tag)
            e = e.parent
        return "/".join(reversed(names))

    def in_svg(self):
        e = self.current
        while e is not self.root:
            if e.tag == "svg":
                return True
            e = e.parent
        return False

    def handle_decl(self, decl):
        self.doctype = decl

    def handle_starttag(self, tag, attrs):
        names = [name for name, _ in attrs]
        if len(names) != len(set(names)):
            self.error("an attribute repeated in <%s>" % tag)
        e = Element(tag, attrs, self.current)
        e.start = self.source_offset()
        self.current.children.append(e)
        if tag in VOID:
            e.end = e.start + len(self.get_starttag_text())
        else:
            self.current = e

    def handle_startendtag(self, tag, attrs):
        if self.strict and tag not in VOID and not self.in_svg():
            self.error("<%s/> outside an SVG" % tag)
        e = Element(tag, attrs, self.current)
        e.start = self.source_offset()
        e.end = e.start + len(self.get_starttag_text())
        self.current.children.append(e)

    def handle_endtag(self, tag):
        if tag == self.current.tag:
            self.current.end = self.source_offset() + len("</%s>" % tag)
            self.current = self.current.parent
            return
        if self.strict:
            self.error("</%s> closes <%s> (%s)" % (tag, self.current.tag, self.path()))
        # Lenient: close up to the nearest element of that name, if any.
        e = self.current
        while e is not self.root and e.tag != tag:
            e = e.parent
        if e is not self.root:
            e.end = self.source_offset() + len("</%s>" % tag)
            self.current = e.parent

    def handle_data(self, data):
        self.current.children.append(data)


def read_expected(path):
    """The fixture's facts, one dict per design, and the error headings."""
    designs, errors = [], []
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            kind, *values = line.split("\t")
            if kind == "design":
                designs.append({"heading": values[0], "numbers": [], "lighter": []})
            elif kind == "points":
                designs[-1]["points"] = int(values[0])
            elif kind == "chosen":
                designs[-1]["chosen"] = values[0]
            elif kind == "number":
                designs[-1]["numbers"].append(values[0])
            elif kind == "lighter":
                designs[-1]["lighter"].append((values[0], values[1]))
            elif kind == "error":
                errors.append(values[0])
    return designs, errors


def write_fixture(name):
    """Writes the fixture page NAME.html into OUTDIR; returns its path, its
    source and what it must show."""
    page = os.path.join(OUTDIR, name + ".html")
    expected = os.path.join(OUTDIR, name + ".expected")
    subprocess.run([FIXTURE, page, expected], check=True, timeout=60)
    with open(page, encoding="utf-8") as f:
        source = f.read()
    return page, source, read_expected(expected)


S16 = ["--rules", "s16-19", "--fy", "345"]

# Program runs whose pages are checked: name, options, answers (a file of
# the source folder, or the answers themselves).
CASES = [
    ("column_cisc", [], "docs/examples/column_cisc.in"),
    ("beam_7500", [], "docs/examples/beam_7500.in"),
    ("beam_column_cisc", [], "docs/examples/beam_column_cisc.in"),
    ("beam_column_kg", [], "docs/examples/beam_column_kg.in"),
    ("rules_quelt", ["--rules", "quelt"], "tests/e2e/column_design.in"),  # the README's column
    # The README's row on w2 above 2.5: Mf 300 kNm over 9000 mm, K 1, moments
    # 100, 0, 0, 0, so w2 = 4 * 100 / sqrt(100^2) = 4, used as computed.
    ("quelt_w2_above", [], b"2\n300\n9000\n3500\n1\n100\n0\n0\n0\n250\n73\n1\n1\n4\n"),
    ("rules_s16", S16, "tests/e2e/beam_column_braced.in"),
    # W150x22.5, class 4 in axial compression, carried on its effective area.
    ("s16_column", S16, "tests/e2e/s16/column_design.in"),
    # Vf 500 kN checked against Vr; w2 4 taken as 2.5.
    ("s16_beam", S16, "tests/e2e/s16/beam_design.in"),
    ("s16_beam_column", S16, "tests/e2e/s16/beam_column_unbraced.in"),
    # Beams given by their loads: a deck-braced span of 7500 mm, wD 10 and wL
    # 15 kN/m, under the standard's rules; a cantilever with a tip load; and
    # point loads off midspan under this program's rules.
    ("s16_beam_loads", S16 + ["--loads"], b"2\n1\n7500\n10\n15\n0\n0\n-1\n0\n1\n\n4\n"),
    ("s16_cantilever_loads", S16 + ["--loads"], b"2\n2\n3000\n2\n0\n0\n10\n-1\n1\n\n4\n"),
    ("quelt_beam_loads", ["--loads"], b"2\n1\n6000\n5\n5\n20\n40\n1500\n1\n\n4\n"),
]

# The clauses of CSA S16-19 a page may name, and none other.
CLAUSES = {"Table 1", "Table 2", "13.3.4(a)", "13.4.1.1", "13.5", "13.6", "13.8.2", "13.8.3"}
# Under this program's rules: a check of the same rule cites its clause; one
# whose rule differs names the clause (or that it has none) and the README's
# rows; one with neither says so.
NOTE = re.compile(r"^program rule \(differs from (.+): see README, (.+)\)$")
NO_CLAUSE = "no clause of CSA S16-19 cited"
HEADINGS = {"1": "Column design", "2": "Beam design", "3": "Beam-column design"}

# A "%lf" text of the report: six decimals, not part of a longer number.
NUMBER = re.compile(r"(?<![\d.])-?\d+\.\d{6}(?!\d)")
# A number on the sheet, not an exponent (10^6, λ^2.68).
SHEET_NUMBER = re.compile(r"(?<![\d.^])(?<!\^-)-?\d+(?:\.\d+)?(?![\d.])")
# The constants of the formulas, which no report line prints.
CONSTANTS = {"0.9", "0.85", "0.66", "0.67", "0.28", "1.15", "1.34", "0.001", "0.4", "0.6",
             "1", "2", "3", "4", "7", "10", "200", "350", "345", "200000", "77000", "3.142",
             "439", "621", "290", "180000", "5.34", "2.5", "1.5"}


def rounded(text, decimals):
    """The decimal text TEXT rounded half away from zero to DECIMALS places."""
    value = decimal.Decimal(text).quantize(decimal.Decimal(1).scaleb(-decimals),
                                           rounding=decimal.ROUND_HALF_UP)
    out = format(value, "f")
    return out[1:] if out.startswith("-") and value == 0 else out


def quantity(text):
    """A number of the report as the sheet writes a quantity: 4 significant
    figures, or all the digits of the whole part, trailing zeros dropped."""
    if decimal.Decimal(text) == 0:
        return "0"
    whole, _, fraction = text.lstrip("-").partition(".")
    if whole != "0":
        decimals = max(0, 4 - len(whole))
    else:
        decimals = len(fraction) - len(fraction.lstrip("0")) + 4
    out = rounded(text, decimals)
    return out.rstrip("0").rstrip(".") if "." in out else out


def ratio(text):
    """A ratio or K of the report as the sheet writes it: 3 decimals."""
    return rounded(text, 3)


def sheet_forms(texts):
    """Every form the sheet may give the report's numbers TEXTS."""
    return {f(t) for t in texts for f in (quantity, ratio)}


def shortest(text):
    """A number as the program writes it short (W310x97, W150x22.5)."""
    value = repr(float(text))
    return value[:-2] if value.endswith(".0") else value


def catalogue():
    """The rows of the bundled catalogue, 14 numbers each."""
    with open(os.path.join(SOURCE, "Sections.txt"), encoding="utf-8-sig") as f:
        values = [float(x) for x in f.read().split()]
    return [values[i:i + 14] for i in range(0, 14 * 203, 14)]


def designation(row):
    return "W%sx%s" % (shortest(row[0]), shortest(row[1]))


class Report:
    """What one design's text report says: the chosen section, the numbers
    of its final block, and each row of the last sweep with its class."""

    def __init__(self, text, rows):
        sweeps, final = text.split("\n\nFinal Section chosen is: ", 1)
        depth, mass = re.match(r"W(\S+)x(\S+)\n", final).groups()
        self.chosen = "W%sx%s" % (shortest(depth), shortest(mass))
        self.numbers = set(NUMBER.findall(final.split("Press any key", 1)[0]))
        # K and w2, printed where they are found, not in the final block.
        for line in text.splitlines():
            if line.startswith(("K = ", "w2: ")):
                self.numbers |= set(NUMBER.findall(line))
        self.final = final.split("Press any key", 1)[0]
        blocks = re.split(r"\n\nSection selected = W\S+\n\n", sweeps)
        last = blocks[-len(rows) - 1:-1]  # the last sweep, in table order
        self.classes = [re.findall(r"shapeclass: (\d)", b)[-1] for b in last]
        # Class 4 keeps a row from being chosen unless it carries its
        # effective area (a column under the standard's rules).
        self.refused = [c == "4" and "EFFECTIVE AREA CALCULATION:" not in b
                        for c, b in zip(self.classes, last)]


def answers_of(answers):
    """The bytes of a case's answers: the file of the source folder it
    names, or the answers themselves."""
    if isinstance(answers, bytes):
        return answers
    with open(os.path.join(SOURCE, answers), "rb") as f:
        return f.read()


def run_program(name, options, answers):
    """Runs QUELT with --html OUTDIR/NAME.html in a folder holding the
    catalogue; returns the page's path and the text report."""
    page = os.path.join(os.path.abspath(OUTDIR), name + ".html")
    with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), folder)
        result = subprocess.run([QUELT] + options + ["--html", page], input=answers_of(answers),
                                capture_output=True, cwd=folder, timeout=120)
    if result.returncode != 0:
        raise AssertionError("%s: status %d: %s" % (name, result.returncode, result.stderr))
    return page, result.stdout.decode("ascii")


def program_pages():
    """Each case's page, report and answers; run once for the groups."""
    global PAGES
    if PAGES is None:
        PAGES = []
        for name, options, answers in CASES:
            page, report = run_program(name, options, answers)
            lines = answers_of(answers).decode("ascii").split()
            PAGES.append({"name": name, "page": page, "report": report, "answers": lines,
                          "options": options,
                          "heading": HEADINGS[lines[0]], "s16": "s16-19" in options})
    return PAGES


PAGES = None


def arithmetic(text):
    """The value of a formula written with numbers alone, or None."""
    expression = (text.replace("×", "*").replace("−", "-").replace("²", "**2")
                  .replace("√", "math.sqrt").replace("^", "**"))
    if set(expression.replace("math.sqrt", "")) - set("0123456789.+-*/() "):
        return None
    return eval(expression, {"math": math})  # only digits and operators remain


def check_against_report(test, case, section, rows):
    """One design's part of a page against the text report of its run."""
    report = Report(case["report"], rows)
    [heading] = section.find_all("h2")
    test.assertEqual(case["heading"], heading.text())
    [result] = section.find_all("table", "result")
    test.assertEqual(report.chosen, cell_texts(result)[0][0])
    chosen = [r for r in rows if designation(r) == report.chosen][0]
    # Each number on the sheet is one of the report's, rounded as the sheet
    # rounds: a quantity to 4 figures, a ratio or K to 3 decimals.
    allowed = (sheet_forms(report.numbers | {"%f" % v for v in chosen}
                           | {"%f" % float(a) for a in case["answers"]
                              if re.fullmatch(r"-?[\d.]+", a)}) | CONSTANTS)
    [checks] = section.find_all("table", "checks")
    table = cell_texts(checks)
    test.assertGreater(len(table), 3)
    for name, symbols, numbers, value, limit, verdict, note in table:
        for n in SHEET_NUMBER.findall(numbers) + SHEET_NUMBER.findall(limit):
            test.assertIn(n, allowed, "%s: %s" % (name, numbers))
        for n in SHEET_NUMBER.findall(value):
            if n not in allowed:  # a value the report does not print: its arithmetic
                worked = arithmetic(numbers)
                test.assertIsNotNone(worked, "%s: %s not in the report" % (name, n))
                # Of numbers each rounded to 4 figures: within 1 %.
                test.assertAlmostEqual(float(n), worked, delta=1e-2 * abs(worked) + 1e-3)
        # A later formula may take a value worked out on an earlier line.
        allowed |= set(SHEET_NUMBER.findall(value))
        test.assertIn(verdict, ("OK", "FAIL", ""))
    check_report_lines(test, report, table)
    check_references(test, case, table)
    # One point per catalogue row, exactly one chosen, class 4 where the report says so.
    chart = section.find_all("svg")[0]
    points = {p.elements()[0].text().split(":")[0]: p for p in chart.find_all("g", "point")}
    test.assertEqual(len(rows), len(chart.find_all("g", "point")))
    test.assertEqual([report.chosen],
                     [d for d, p in points.items() if "chosen" in p.classes()])
    for row, refused in zip(rows, report.refused):
        test.assertEqual(refused, "c4" in points[designation(row)].classes())
    # The five lighter sections nearest in mass, by mass, with their reasons,
    # then one line for the rest naming the lightest.
    lighter = sorted([(r[1], i) for i, r in enumerate(rows) if r[1] < chosen[1]])
    nearest, rest = lighter[-5:], lighter[:-5]
    tables = section.find_all("table", "lighter")
    listed = cell_texts(tables[0]) if tables else []
    test.assertEqual([designation(rows[i]) for _, i in nearest], [r[0] for r in listed])
    lines = [p.text() for p in section.find_all("p", "rest")]
    if rest:
        [line] = lines
        lightest = designation(rows[rest[0][1]])
        noun = "section that fails" if len(rest) == 1 else "sections that fail"
        test.assertTrue(line.startswith("and %d lighter %s (the lightest %s: "
                                        % (len(rest), noun, lightest)), line)
    else:
        test.assertEqual([], lines)
    for (_, i), r in zip(nearest, listed):
        test.assertEqual(report.classes[i], r[2])
        if report.refused[i]:
            test.assertEqual("class 4", r[-1])
        else:
            test.assertTrue(r[-1].startswith(("fails ", "excluded")), r)


# The final block's verdict lines and the sheet's line of each: a pattern
# of the report (value, then the verdict where it has one), the check's
# name on the sheet and its limit.
REPORT_LINES = [
    (r"^Cf/Cr = (\S+) (?:<=|>) 1 - (OK|FAIL)$", "Axial load", "≤ 1"),
    (r"^Mf/Mr = (\S+) (?:<=|>) 1 - (OK|FAIL)$", "Moment", "≤ 1"),
    (r"^Vf/Vr = (\S+) (?:<=|>) 1 - (OK|FAIL)$", "Shear", "≤ 1"),
    (r"^slenderness ratio: (\S+) (?:<|>=) 200 - (OK|FAIL)$", "Slenderness", "< 200"),
    (r"^slenderness ratio y: (\S+) (?:<|>=) 200 - (OK|FAIL)$", "Slenderness about y", "< 200"),
    (r"^slenderness ratio x: (\S+) (?:<|>=) 200 - (OK|FAIL)$", "Slenderness about x", "< 200"),
    (r"^slenderness ratio y: (\S+) (?:<=|>) 200 - (OK|FAIL)$", "Slenderness about y", "≤ 200"),
    (r"^slenderness ratio x: (\S+) (?:<=|>) 200 - (OK|FAIL)$", "Slenderness about x", "≤ 200"),
    (r"^(\S+) <= 1 - Cross Sectional Check (OK)$", "Cross-sectional strength", "≤ 1"),
    (r"^(\S+) <= 1 - Overall Member Strength Check (OK)$", "Overall member strength", "≤ 1"),
    (r"^(\S+) <= 1 - Lateral Torsional Buckling Check (OK)$",
     "Lateral-torsional buckling strength", "≤ 1"),
    (r"^(\S+) <= 1 - Additional Check (OK)$", "Moment (additional check)", "≤ 1"),
    (r"^A_e = (\S+) mm2$", "Effective area", ""),
    (r"^Assuming unstiffened webs Vr = (\S+) kN$", "Shear resistance", None),
    (r"^Fs = (\S+) MPa$", "Shear stress", ""),
    (r"^Fe = (\S+) MPa \((Fe[xyz]) governs\)$", "Elastic buckling stress", ""),
    (r"^Deflection under live load: (\S+) mm (?:<=|>) 2?L/\d+ = \S+ mm - (OK|FAIL)$",
     "Deflection under live load", None),
    (r"^Deflection under total load: (\S+) mm (?:<=|>) 2?L/\d+ = \S+ mm - (OK|FAIL)$",
     "Deflection under total load", None),
]


def check_report_lines(test, report, table):
    """Each verdict and resistance line of the final block has its line on
    the sheet, in the report's order, with the same value and verdict."""
    found = []
    for line in report.final.splitlines():
        for pattern, name, limit in REPORT_LINES:
            m = re.match(pattern, line)
            if not m:
                continue
            value, *verdict = m.groups()
            forms = sheet_forms([value]) if NUMBER.fullmatch(value) else {value}
            rows = [i for i, r in enumerate(table) if r[0] == name and r[3].split()[0] in forms]
            test.assertTrue(rows, "no line %s %s on the sheet" % (name, value))
            found.append(rows[0])
            row = table[rows[0]]
            if limit is not None:
                test.assertEqual(limit, row[4], name)
            if verdict and verdict[0] in ("OK", "FAIL"):
                test.assertEqual(verdict[0], row[5], name)
            elif verdict:  # the stress that governs
                test.assertTrue(row[3].endswith("(%s governs)" % verdict[0]), row)
    test.assertEqual(sorted(found), found)  # the report's order
    test.assertGreater(len(found), 0)


def readme_rows():
    """The first cells of the README's table of differences from CSA S16."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        text = f.read().split("## Where these rules differ from CSA S16", 1)[1]
    rows = [line.split("|")[1].strip() for line in text.split("\n## ", 1)[0].splitlines()
            if line.startswith("| ")]
    return set(rows[1:])  # without the header


def check_references(test, case, table):
    """Under CSA S16-19 each clause one of those the rules follow; under
    this program's rules the same clauses, or the clause a rule differs from
    and rows of the README's table, or that there is no clause."""
    rows = readme_rows()
    for row in table:
        name, note = row[0], row[6]
        if case["s16"]:
            test.assertIn(note, CLAUSES | {""}, name)
            continue
        m = NOTE.match(note)
        if not m:
            test.assertIn(note, CLAUSES | {NO_CLAUSE}, name)
            continue
        test.assertIn(m.group(1), CLAUSES | {"CSA S16-19, no clause cited"}, note)
        for named in m.group(2).split("; "):
            test.assertIn(named, rows, name)


def cell_texts(table):
    """The rows of a table body, each as the list of its cells' texts."""
    rows = []
    for body in table.find_all("tbody"):
        for tr in body.find_all("tr"):
            rows.append([c.text() for c in tr.elements() if c.tag in ("th", "td")])
    return rows


class WellFormed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page, cls.source, (cls.designs, cls.errors) = write_fixture("fixture")
        cls.parser = TreeParser(cls.source, strict=True)
        cls.root = cls.parser.root

    def test_every_element_is_closed_in_order(self):
        self.assertEqual([], self.parser.errors)
        self.assertEqual("DOCTYPE html", self.parser.doctype)

    def test_page_has_a_language_a_title_and_a_character_set(self):
        [page] = self.root.find_all("html")
        self.assertEqual("en", page.attrs.get("lang"))
        [head] = page.find_all("head")
        [title] = head.find_all("title")
        self.assertEqual("QUELT calculation sheet", title.text())
        self.assertEqual("utf-8", head.find_all("meta")[0].attrs.get("charset"))

    def test_every_table_has_column_headers(self):
        tables = self.root.find_all("table")
        self.assertGreater(len(tables), 0)
        for table in tables:
            [head] = table.find_all("thead")
            headers = head.find_all("th")
            self.assertGreater(len(headers), 0)
            for th in headers:
                self.assertEqual("col", th.attrs.get("scope"))
                self.assertNotEqual("", th.text())

    def test_every_chart_has_a_title_and_a_description_first(self):
        charts = self.root.find_all("svg")
        self.assertEqual(len(self.designs), len(charts))
        for svg in charts:
            first = svg.elements()[:2]
            self.assertEqual(["title", "desc"], [e.tag for e in first])
            self.assertTrue(all(e.text() for e in first))
            self.assertEqual("img", svg.attrs.get("role"))
            for point in svg.find_all("g", "point"):
                self.assertEqual("title", point.elements()[0].tag)

    def test_nothing_is_fetched_or_run(self):
        for tag in ("script", "link", "img", "iframe", "object", "embed", "image", "use"):
            self.assertEqual([], self.root.find_all(tag), tag)
        stack = [self.root]
        while stack:
            e = stack.pop()
            for name in e.attrs:
                self.assertNotIn(name, ("src", "href", "xlink:href", "srcset"), e.tag)
                self.assertFalse(name.startswith("on"), name)
            stack.extend(e.elements())
        [style] = self.root.find_all("style")
        self.assertNotIn("url(", style.text())
        self.assertNotIn("@import", style.text())

    def test_program_pages_are_well_formed(self):
        for case in program_pages():
            with self.subTest(case=case["name"]):
                with open(case["page"], encoding="utf-8") as f:
                    parser = TreeParser(f.read(), strict=True)
                self.assertEqual([], parser.errors)
                [page] = parser.root.find_all("html")
                self.assertEqual("en", page.attrs.get("lang"))
                # The search's chart, and a beam given by its loads its moment
                # diagram.
                loads = "--loads" in case["options"]
                self.assertEqual(2 if loads else 1, len(parser.root.find_all("svg")))
                for table in parser.root.find_all("table"):
                    self.assertEqual(1, len(table.find_all("thead")))

    def test_texts_of_the_data_are_text(self):
        # The schedule id and the designation hold markup characters: they
        # must come back as the headings' and titles' text, and make no
        # element of their own.
        headings = [h.text() for h in self.root.find_all("h2")]
        self.assertEqual([d["heading"] for d in self.designs] + self.errors, headings)
        self.assertEqual([], self.root.find_all("b"))
        titles = [t.text() for t in self.root.find_all("title")]
        self.assertTrue(any(t.startswith('W310x97<script>alert("x")</script>: ') for t in titles))


def sections_of(path, cls="design"):
    with open(path, encoding="utf-8") as f:
        return TreeParser(f.read(), strict=False).root.find_all("section", cls)


def run_in(folder, options, stdin_bytes):
    shutil.copy(os.path.join(SOURCE, "Sections.txt"), folder)
    return subprocess.run([QUELT] + options, input=stdin_bytes, capture_output=True, cwd=folder,
                          timeout=120)


class Program(unittest.TestCase):
    def test_pages_agree_with_their_text_reports(self):
        rows = catalogue()
        for case in program_pages():
            with self.subTest(case=case["name"]):
                [section] = sections_of(case["page"])
                check_against_report(self, case, section, rows)

    def test_checks_name_their_clause_or_the_readme_row(self):
        # Case, check, its result, its verdict and its clause or note. Hand
        # values (Fy 345 where the case runs S16):
        # W150x22.5: b/2t = 76 / 6.6 = 11.515152 > 200 / sqrt(345) = 10.767638,
        #   class 4; b_e = 6.6 x 10.767638 = 71.066411, the web within 670 /
        #   sqrt(345); A_e = 2860 - 4 (76 - 71.066411) 6.6 = 2729.753252 mm2.
        # The S16 beam's section (d 351, w 8.64, h/w 37.1 within 439
        #   sqrt(5.34 / 345) = 54.6): Vr = 0.9 x 351 x 8.64 x 0.66 x 345 /
        #   1000 = 621.478915 kN, Vf / Vr = 500 / 621.478915 = 0.804533;
        #   w2 = 4 x 100 / sqrt(100^2) = 4, taken as 2.5.
        # The braced beam-column's W310x79 (A 10100): Cr0 = 0.9 x 10100 x
        #   345 / 1000 = 3136.05 kN; class 2, so 0.85 on U1.
        # The default beam with moments 100, 0, 0, 0: w2 4, used as computed.
        cases = [
            ("s16_column", "Flange class", "11.52", "", "Table 1"),
            ("s16_column", "Effective flange outstand", "71.07\u00a0mm", "", "13.3.4(a)"),
            ("s16_column", "Effective area", "2730\u00a0mm²", "", "13.3.4(a)"),
            ("s16_column", "Compressive resistance on the effective area", None, "",
             "13.3.4(a)"),
            ("s16_column", "Axial load", None, "OK", ""),
            ("s16_beam", "Moment gradient factor", "2.5", "", "13.6"),
            ("s16_beam", "Flange class", None, "OK", "Table 2"),
            ("s16_beam", "Shear resistance", "621.5\u00a0kN", "", "13.4.1.1"),
            ("s16_beam", "Shear", "0.805", "OK", "13.4.1.1"),
            ("s16_beam", "Moment resistance without buckling", None, "", "13.5"),
            ("s16_beam", "Moment", None, "OK", "13.6"),
            ("rules_s16", "Cross-section axial resistance", "3136\u00a0kN", "", ""),
            ("rules_s16", "Cross-sectional strength", None, "OK", "13.8.2"),
            ("rules_s16", "Lateral-torsional buckling strength", None, "OK", "13.8.2"),
            ("quelt_w2_above", "Moment gradient factor", "4", "",
             "program rule (differs from 13.6: see README, ω2 above 2.5)"),
            ("quelt_w2_above", "Flange class", None, "OK",
             "program rule (differs from Table 2: see README, Class-3 flange limit)"),
            ("column_cisc", "Flange class", None, "OK",
             "program rule (differs from Table 1: see README, Classification of columns; "
             "Class-3 flange limit)"),
            ("beam_7500", "Shear resistance", None, "",
             "program rule (differs from 13.4.1.1: see README, Shear)"),
            ("beam_7500", "Moment", None, "OK", "13.6"),
        ]
        pages = {c["name"]: c for c in program_pages()}
        for name, check, value, verdict, note in cases:
            with self.subTest(case=name, check=check):
                [section] = sections_of(pages[name]["page"])
                [checks] = section.find_all("table", "checks")
                [row] = [r for r in cell_texts(checks) if r[0] == check]
                if value is not None:
                    self.assertEqual(value, row[3])
                self.assertEqual((verdict, note), (row[5], row[6]))

    def test_menu_writes_the_page_anew_after_each_design(self):
        # A column, then a beam, in one session: the page holds both, in
        # order, and nothing else is left in the folder.
        with open(os.path.join(SOURCE, "tests", "e2e", "column_design.in"), "rb") as f:
            column = f.read().rsplit(b"4\n", 1)[0]  # without the closing key 4
        with open(os.path.join(SOURCE, "tests", "e2e", "beam_design.in"), "rb") as f:
            beam = f.read()
        with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
            result = run_in(folder, ["--html", "page.html"], column + beam)
            self.assertEqual(0, result.returncode, result.stderr)
            headings = [s.find_all("h2")[0].text() for s in
                        sections_of(os.path.join(folder, "page.html"))]
            self.assertEqual(["Column design", "Beam design"], headings)
            # The schedule of the session's designs, counted from 1, each
            # linking to its part.
            with open(os.path.join(folder, "page.html"), encoding="utf-8") as f:
                root = TreeParser(f.read(), strict=True).root
            [table] = root.find_all("table", "schedule")
            rows = cell_rows(table)
            self.assertEqual([("1", "#member-1", "Column design"), ("2", "#member-2", "Beam design")],
                             [(r[0].text(), r[0].find_all("a")[0].attrs["href"], r[1].text())
                              for r in rows])
            self.assertEqual(["member-1", "member-2"],
                             [s.attrs["id"] for s in root.find_all("section", "design")])
            self.assertEqual(["Sections.txt", "page.html"], sorted(os.listdir(folder)))
            # Input that ends inside the second design leaves the page of the first.
            os.remove(os.path.join(folder, "page.html"))
            result = run_in(folder, ["--html", "page.html"], column + beam[:20])
            self.assertEqual(1, result.returncode)
            self.assertEqual(["Column design"], [s.find_all("h2")[0].text() for s in
                                                 sections_of(os.path.join(folder, "page.html"))])

    def test_batch_streams_its_parts_in_schedule_order(self):
        schedule = ("id,design,Cf,L,Lu,ends,member1,support1,member2\n"
                    "C<1>&,column,2500,3500,8000,4,W310x97,2,W310x60\n"
                    "bad,column,2500,-1,8000,4,W310x97,2,W310x60\n"
                    "C2,column,1200,2000,8000,1,W310x97,2,W310x60\n").encode("ascii")
        pages = []
        with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
            with open(os.path.join(folder, "s.csv"), "wb") as f:
                f.write(schedule)
            for jobs in ("1", "4"):
                result = run_in(folder, ["--batch", "s.csv", "--html", "p.html", "--jobs", jobs],
                                b"")
                self.assertEqual(1, result.returncode, result.stderr)  # one row in error
                with open(os.path.join(folder, "p.html"), "rb") as f:
                    pages.append(f.read())
            self.assertEqual(["Sections.txt", "p.html", "s.csv"], sorted(os.listdir(folder)))
            designs = [s.find_all("h2")[0].text() for s in sections_of(os.path.join(folder, "p.html"))]
            errors = sections_of(os.path.join(folder, "p.html"), "error")
        self.assertEqual(pages[0], pages[1])
        self.assertEqual(["Column design: C<1>&", "Column design: C2"], designs)
        self.assertEqual("Not designed: bad", errors[0].find_all("h2")[0].text())
        self.assertIn("row 2, L: Please enter a value greater than 0.", errors[0].text())
        self.assertNotIn(folder.encode("ascii"), pages[0])  # no path in the page

    def test_title_block_holds_what_was_typed_and_blank_lines_for_the_rest(self):
        with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
            with open(os.path.join(SOURCE, "tests", "e2e", "column_design.in"), "rb") as f:
                answers = f.read()
            typed = ["--project", 'Tower "B" </style>', "--job", "J-12", "--designer", "A. Eng",
                     "--date", "2000-01-01"]
            result = run_in(folder, typed + ["--html", "p.html"], answers)
            self.assertEqual(0, result.returncode, result.stderr)
            today = run_in(folder, ["--date", "today", "--html", "t.html"], answers)
            self.assertEqual(0, today.returncode, today.stderr)
            root = {}
            for name in ("p", "t"):
                with open(os.path.join(folder, name + ".html"), encoding="utf-8") as f:
                    root[name] = TreeParser(f.read(), strict=True)
                self.assertEqual([], root[name].errors)
        [block] = root["p"].root.find_all("dl", "titleblock")
        fields = dict(zip([d.text() for d in block.find_all("dt")],
                          [(d.text(), d.classes()) for d in block.find_all("dd")]))
        self.assertEqual(('Tower "B" </style>', []), fields["Project"])
        self.assertEqual(("J-12", []), fields["Job number"])
        self.assertEqual(("A. Eng", []), fields["Designer"])
        self.assertEqual(("", ["blank"]), fields["Checker"])  # a line to fill in by hand
        self.assertEqual(("2000-01-01", []), fields["Date"])
        self.assertEqual(("QUELT", []), fields["Rules"])
        self.assertEqual(("350\u00a0MPa", []), fields["Fy"])
        self.assertTrue(fields["Program"][0].startswith("quelt "))
        # The style sheet holds the project as a string it cannot end.
        [style] = root["p"].root.find_all("style")
        self.assertNotIn("</style>", style.text())
        self.assertIn("Tower \\22 B\\22  \\3c \\2f style\\3e", style.text())
        # --date today: the local date in ISO form.
        [block] = root["t"].root.find_all("dl", "titleblock")
        dates = [d.text() for t, d in zip(block.find_all("dt"), block.find_all("dd"))
                 if t.text() == "Date"]
        self.assertRegex(dates[0], r"^\d{4}-\d\d-\d\d$")

    def test_batch_page_opens_with_the_schedule_of_every_member(self):
        # C1, the README's column (2500 kN over 3500 mm, W250x73 at 0.954),
        # is amber; a row not designed; C3, 100000 kN, which no section
        # carries, red; C4, 500 kN, green.
        schedule = ("id,design,Cf,L,Lu,ends,member1,support1,member2\n"
                    "C1,column,2500,3500,8000,4,W310x97,2,W310x60\n"
                    "bad,column,2500,-1,8000,4,W310x97,2,W310x60\n"
                    "C3,column,100000,3500,8000,4,W310x97,2,W310x60\n"
                    "C4,column,500,3500,8000,4,W310x97,2,W310x60\n").encode("ascii")
        with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
            with open(os.path.join(folder, "s.csv"), "wb") as f:
                f.write(schedule)
            result = run_in(folder, ["--batch", "s.csv", "--summary", "s.out", "--html", "p.html"],
                            b"")
            self.assertEqual(1, result.returncode, result.stderr)
            with open(os.path.join(folder, "p.html"), encoding="utf-8") as f:
                parser = TreeParser(f.read(), strict=True)
            with open(os.path.join(folder, "s.out"), encoding="utf-8") as f:
                summary = {r.split(",")[0]: r.split(",") for r in f.read().splitlines()[1:]}
            self.assertEqual(["Sections.txt", "p.html", "s.csv", "s.out"], sorted(os.listdir(folder)))
        self.assertEqual([], parser.errors)
        [schedule_table] = parser.root.find_all("table", "schedule")
        rows = schedule_table.find_all("tbody")[0].find_all("tr")
        self.assertEqual(["C1", "bad", "C3", "C4"], [r.elements()[0].text() for r in rows])
        # Each name links to its member's part, which follows the schedule.
        sections = {s.attrs["id"]: s for s in parser.root.find_all("section")
                    if "id" in s.attrs}
        for row, heading in zip(rows, ["Column design: C1", "Not designed: bad",
                                       "Column design: C3", "Column design: C4"]):
            [link] = row.find_all("a")
            self.assertEqual(heading, sections[link.attrs["href"][1:]].find_all("h2")[0].text())
        # Each ratio is the summary's, to 3 decimals, coloured: above 0.90 up
        # to 1.00 amber, not passing red, up to 0.90 green.
        cells = [[c.text() for c in r.elements()] for r in rows]
        colours = [[c for c in r.elements()[4].classes() if c.startswith("util-")] for r in rows]
        for row, cell, colour in zip(rows, cells, colours):
            name = cell[0]
            if name == "bad":
                self.assertIn("row 2, L: Please enter a value greater than 0.", cell[5])
                continue
            self.assertEqual(ratio("%f" % float(summary[name][15])), cell[4])
            self.assertEqual(summary[name][11], cell[2])
            expected = ("util-red" if summary[name][16] != "yes" or float(cell[4]) > 1
                        else "util-amber" if float(cell[4]) > 0.9 else "util-green")
            self.assertEqual([expected], colour, name)
        self.assertEqual(["util-amber"], colours[0])
        self.assertEqual(["util-red"], colours[2])
        self.assertEqual(["util-green"], colours[3])
        [counts] = parser.root.find_all("p", "counts")
        self.assertEqual("4 members: 2 pass, 1 does not, 1 not designed", counts.text())

    def test_sheets_folder_holds_an_index_and_a_page_for_each_member(self):
        schedule = ("id,design,Cf,L,Lu,ends,member1,support1,member2\n"
                    "C1,column,2500,3500,8000,4,W310x97,2,W310x60\n"
                    "bad,column,2500,-1,8000,4,W310x97,2,W310x60\n"
                    "c1,column,1200,2000,8000,1,W310x97,2,W310x60\n"
                    "a/b,column,1200,2000,8000,1,W310x97,2,W310x60\n"
                    "Index,column,1200,2000,8000,1,W310x97,2,W310x60\n"
                    "C6,column,1200,2000,8000,1,W310x97,2,W310x60\n").encode("ascii")
        with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
            with open(os.path.join(folder, "s.csv"), "wb") as f:
                f.write(schedule)
            out = os.path.join(folder, "out")
            os.mkdir(out)
            result = run_in(folder, ["--batch", "s.csv", "--summary", "s.out", "--sheets", "out",
                                     "--date", "2000-01-01"], b"")
            self.assertEqual(1, result.returncode, result.stderr)
            self.assertEqual(["C1.html", "C6.html", "index.html"], sorted(os.listdir(out)))
            stderr = result.stderr.decode("utf-8")
            self.assertIn('row 3, id: "c1" names an earlier member.', stderr)
            self.assertIn("row 4, id: \"a/b\" cannot name a report file", stderr)
            self.assertIn('row 5, id: "Index" would be out/index.html, the schedule\'s page.',
                          stderr)
            pages = {}
            for name in os.listdir(out):
                with open(os.path.join(out, name), encoding="utf-8") as f:
                    pages[name] = TreeParser(f.read(), strict=True)
                self.assertEqual([], pages[name].errors, name)
            # A folder that is not there, and a file in place of one: status 2,
            # before anything is written.
            for bad in ("missing", "s.csv"):
                again = run_in(folder, ["--batch", "s.csv", "--summary", "s2.out", "--sheets", bad],
                               b"")
                self.assertEqual(2, again.returncode)
                self.assertEqual("quelt: cannot write the calculation sheet: %s is not a folder\n"
                                 % bad, again.stderr.decode("utf-8"))
            self.assertFalse(os.path.exists(os.path.join(folder, "s2.out")))
        index = pages["index.html"].root
        self.assertEqual([], index.find_all("section", "design"))  # the members are elsewhere
        links = [a.attrs["href"] for a in index.find_all("a")]
        self.assertEqual(["C1.html", "C6.html"], links)
        [counts] = index.find_all("p", "counts")
        self.assertEqual("6 members: 2 pass, 0 do not, 4 not designed", counts.text())
        for name in ("C1", "C6"):
            [section] = pages[name + ".html"].root.find_all("section", "design")
            self.assertEqual("Column design: " + name, section.find_all("h2")[0].text())
            self.assertEqual(1, len(pages[name + ".html"].root.find_all("dl", "titleblock")))

    def test_a_page_of_more_than_500_members_says_to_use_sheets(self):
        row = "column,1200,2000,8000,1,W310x97,2,W310x60\n"
        for count, noted in ((500, False), (501, True)):
            with self.subTest(members=count), \
                    tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
                with open(os.path.join(folder, "s.csv"), "w", encoding="ascii") as f:
                    f.write("id,design,Cf,L,Lu,ends,member1,support1,member2\n")
                    f.writelines("M%d,%s" % (i, row) for i in range(count))
                result = run_in(folder, ["--batch", "s.csv", "--summary", "s.out", "--html",
                                         "p.html"], b"")
                self.assertEqual(0, result.returncode, result.stderr)
                note = b"note: use --sheets DIR for a schedule of more than 500 members\n"
                self.assertEqual(noted, note in result.stderr)
                with open(os.path.join(folder, "p.html"), "rb") as f:
                    page = f.read()
                self.assertEqual(count, page.count(b'<section class="design"'))  # goes on

    def test_same_answers_give_the_same_bytes(self):
        first, _ = run_program("again_1", [], "tests/e2e/column_design.in")
        second, _ = run_program("again_2", [], "tests/e2e/column_design.in")
        with open(first, "rb") as a, open(second, "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_numbers_beyond_the_doubles_give_a_whole_page(self):
        # A catalogue of one row of 1.5e308 kg/m: the chart's range, 0.75e308
        # to 2.25e308, overflows, and the page draws the axis 0 to 1000 kg/m.
        # A catalogue of one class-4 row (flanges 300 / (2 x 5) = 30) and a
        # beam-column with Mf 0: Mr0 = Mr = 0, so the three interaction
        # ratios and Mf / Mr are 0 / 0, each shown as an em dash.
        header = "designation,nominaldepth,mass,A,Ix,Sx,Zx,Iy,J,Cw,d,b,t,w,h\n"
        heavy = "W250x%.0f" % 1.5e308
        cases = [
            ("overflow", header + heavy + ",250,1.5e308,9290,113,895,985,38.8,1010,555,253,254,"
             "14.2,8.6,225\n",
             "id,design,Cf,L,Lu,ends,member1,support1,member2\n"
             "C1,column,2500,3500,8000,4,%s,2,%s\n" % (heavy, heavy)),
            ("0/0", header + "W310x20,310,20,2500,40,260,290,4,50,100,310,300,5,5,300\n",
             "id,design,Cf,Mf,L,Lu,ends,w1,Mmax,Ma,Mb,Mc,braced,member1,support1,support2,"
             "member2\nBC1,beam-column,100,0,4000,3500,4,0.6,1,1,1,1,1,W310x20,2,2,W310x20\n"),
        ]
        for name, table, schedule in cases:
            with self.subTest(case=name), tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
                for file, text in (("c.csv", table), ("s.csv", schedule)):
                    with open(os.path.join(folder, file), "w", encoding="ascii") as f:
                        f.write(text)
                result = run_in(folder, ["--catalogue", "c.csv", "--batch", "s.csv", "--html",
                                         "p.html"], b"")
                self.assertEqual(0, result.returncode, result.stderr)
                with open(os.path.join(folder, "p.html"), encoding="utf-8") as f:
                    source = f.read()
                TreeParser(source, strict=True)
                self.assertFalse("nan" in source or ">inf" in source, "a number not computed")
                [section] = sections_of(os.path.join(folder, "p.html"))
                if name == "overflow":
                    ticks = [t.text() for t in section.find_all("text")]
                    self.assertIn("1000", ticks)
                    continue
                [checks] = section.find_all("table", "checks")
                cells = [[d.text() for d in r.elements()] for r in checks.find_all("tr")]
                dashed = [r[0] for r in cells if len(r) > 3 and r[3] == "\u2014"]
                self.assertEqual(["Cross-sectional strength", "Overall member strength",
                                  "Lateral-torsional buckling strength",
                                  "Moment (additional check)"], dashed)

    def test_a_page_that_cannot_be_written_is_status_2(self):
        with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
            with open(os.path.join(folder, "s.csv"), "wb") as f:
                f.write(b"id,design,Cf,L,Lu,ends,member1,support1,member2\n"
                        b"C1,column,2500,3500,8000,4,W310x97,2,W310x60\n")
            missing = os.path.join(folder, "no", "page.html")
            for options, stdin in ((["--html", missing], b"1\n"),
                                   (["--batch", "s.csv", "--html", missing], b"")):
                result = run_in(folder, options, stdin)
                self.assertEqual(2, result.returncode)
                self.assertEqual(b"", result.stdout)  # found before any design
                self.assertEqual("quelt: cannot write the calculation sheet: %s: "
                                 "No such file or directory\n" % missing,
                                 result.stderr.decode("utf-8"))


def find_program(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


def python_with_pil():
    """An interpreter that can import PIL: Debian's python3-pil is for
    /usr/bin/python3, which need not be the python3 running this script."""
    for python in (sys.executable, "/usr/bin/python3", shutil.which("python3")):
        if python and os.path.exists(python):
            probe = subprocess.run([python, "-c", "import PIL"], capture_output=True)
            if probe.returncode == 0:
                return python
    return None


def missing_tools():
    missing = []
    if not find_program("chromium", "chromium-browser"):
        missing.append("chromium")
    if not find_program("pdftotext"):
        missing.append("pdftotext (poppler-utils)")
    if not python_with_pil():
        missing.append("PIL (python3-pil)")
    return missing


def chromium(*arguments):
    """Runs headless Chromium on its own fresh profile; returns its standard
    output. --no-sandbox only where it will not start otherwise: as root."""
    browser = find_program("chromium", "chromium-browser")
    with tempfile.TemporaryDirectory(prefix="quelt_chromium_") as profile:
        command = [browser, "--headless", "--disable-gpu", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--no-first-run",
                   "--disable-extensions", "--user-data-dir=" + profile]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        result = subprocess.run(command + list(arguments), capture_output=True, timeout=TIMEOUT)
    if result.returncode != 0:
        raise AssertionError("chromium failed (%d): %s" % (
            result.returncode, result.stderr.decode("utf-8", "replace")[-2000:]))
    return result.stdout.decode("utf-8")


def url(path):
    return "file://" + os.path.abspath(path)


def rendered_dom(page):
    """The page's DOM after Chromium rendered it. (The page holds no script,
    and its policy allows none, so what it shows needs none.)"""
    source = chromium("--dump-dom", url(page))
    return TreeParser(source, strict=False).root


def printed_pages(page, name, margins=False):
    """The page printed by Chromium to OUTDIR/NAME.pdf, as the text of each
    printed page in layout order: without the title block at its head and
    "page N of M" at its foot, or with them where MARGINS."""
    pdf = os.path.join(OUTDIR, name + ".pdf")
    chromium("--no-pdf-header-footer", "--print-to-pdf=" + pdf, url(page))
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, check=True,
                          timeout=TIMEOUT).stdout.decode("utf-8")
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    pages = [[line.strip() for line in p.splitlines() if line.strip()] for p in pages]
    return pages if margins else [body_of(p) for p in pages]


def body_of(page):
    """A printed page's lines without its head (the title block's two lines)
    and its foot (page N of M)."""
    return [line for line in page if not line.startswith(("Project: ", "Designer: "))
            and not re.fullmatch(r"page \d+ of \d+", line)]


def chart_page(source, name):
    """A page holding the first chart of SOURCE alone, with the page's own
    head (its style sheet), cut out by the parser's positions; its path."""
    parser = TreeParser(source, strict=False)
    [head] = parser.root.find_all("head")
    svg = parser.root.find_all("svg")[0]
    page = os.path.join(OUTDIR, name + ".html")
    with open(page, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html>\n<html lang="en">\n' + source[head.start:head.end]
                + '\n<body style="margin: 0; max-width: none; padding: 8px">\n'
                + source[svg.start:svg.end] + "\n</body>\n</html>\n")
    return page


def distinct_colours(png):
    """How many distinct pixel values the PNG holds, counted by PIL."""
    script = ("import sys\nfrom PIL import Image\n"
              "image = Image.open(sys.argv[1]).convert('RGB')\n"
              "print(len(set(image.getdata())))\n")
    result = subprocess.run([python_with_pil(), "-c", script, png], capture_output=True,
                            check=True, timeout=TIMEOUT)
    return int(result.stdout)


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page, cls.source, (cls.designs, cls.errors) = write_fixture("fixture")

    def test_rendered_page_shows_every_value_of_the_data(self):
        dom = rendered_dom(self.page)
        sections = dom.find_all("section", "design")
        self.assertEqual(len(self.designs), len(sections))
        self.assertEqual([], dom.find_all("script"))
        for expected, section in zip(self.designs, sections):
            with self.subTest(design=expected["heading"]):
                [heading] = section.find_all("h2")
                self.assertEqual(expected["heading"], heading.text())
                check_design(self, expected, section)
        errors = [s.find_all("h2")[0].text() for s in dom.find_all("section", "error")]
        self.assertEqual(self.errors, errors)

    def test_print_starts_each_design_on_a_page_and_repeats_table_headers(self):
        pages = printed_pages(self.page, "fixture")
        check_print(self, [d["heading"] for d in self.designs], self.designs, pages)

    def test_rendered_program_pages_agree_with_their_text_reports(self):
        rows = catalogue()
        for case in program_pages():
            with self.subTest(case=case["name"]):
                [section] = rendered_dom(case["page"]).find_all("section", "design")
                check_against_report(self, case, section, rows)

    def test_printed_program_pages_start_with_their_heading(self):
        for case in program_pages():
            with self.subTest(case=case["name"]):
                pages = printed_pages(case["page"], case["name"])
                # The title block and the schedule first, then the design.
                self.assertEqual("Calculation sheet", pages[0][0])
                self.assertEqual(case["heading"], pages[1][0])
                # The lighter sections' table keeps its header on every page.
                report = Report(case["report"], catalogue())
                lighter = [designation(r) for r in catalogue() if r[1] <
                           [c for c in catalogue() if designation(c) == report.chosen][0][1]]
                for number, page in enumerate(pages, 1):
                    if any(line.split()[0] in lighter and "fails" in line for line in page):
                        self.assertTrue(any(line.split()[:2] == ["Section", "Mass"]
                                            for line in page), "page %d" % number)

    def test_example_schedule_prints_whole_numbers_two_pages_a_member_and_26_at_most(self):
        for name, options in (("example_quelt", []), ("example_s16", ["--rules", "s16-19"])):
            with self.subTest(rules=name):
                page = example_page(name, options + ["--html"])
                printed = printed_pages(page, name, margins=True)
                dom = rendered_dom(page)
                check_printed_schedule(self, dom, printed)

    def test_schedule_colours_each_ratio_by_its_utilisation(self):
        page = example_page("example_colours", ["--html"])
        dom = rendered_dom(page)
        [table] = dom.find_all("table", "schedule")
        rows = cell_rows(table)
        self.assertEqual(11, len(rows))
        for row in rows:
            cell = row[4]
            value = float(cell.text())
            colour = [c for c in cell.classes() if c.startswith("util-")]
            # The example's members all pass: up to 0.90 green, above amber.
            self.assertEqual(["util-green" if value <= 0.9 else "util-amber"], colour,
                             row[0].text())
        classes = {c for row in rows for c in row[4].classes()}
        self.assertTrue({"util-green", "util-amber"} <= classes)

    def test_schedule_and_member_pages_are_drawn(self):
        # The example schedule as --sheets writes it: the index (the title
        # block and the schedule) and one member's page, kept in OUTDIR.
        folder = os.path.join(OUTDIR, "example_sheets")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        example_page("example_sheets", ["--sheets", folder])
        for shot, html_name in (("schedule.png", "index.html"), ("member.png", "column_cisc.html")):
            png = os.path.join(OUTDIR, shot)
            chromium("--hide-scrollbars", "--window-size=1000,1300", "--screenshot=" + png,
                     url(os.path.join(folder, html_name)))
            self.assertGreater(distinct_colours(png), 16, shot)

    def test_chart_is_drawn(self):
        # The README's column: the chart of a real search, kept in OUTDIR.
        case = [c for c in program_pages() if c["name"] == "rules_quelt"][0]
        with open(case["page"], encoding="utf-8") as f:
            page = chart_page(f.read(), "chart")
        png = os.path.join(OUTDIR, "chart.png")
        chromium("--hide-scrollbars", "--window-size=800,520", "--screenshot=" + png, url(page))
        # Axes, labels, three kinds of point and their anti-aliased edges: a
        # blank or unstyled drawing has a handful of values at most.
        self.assertGreater(distinct_colours(png), 16)


def example_page(name, options):
    """Runs the example schedule as a batch with OPTIONS (--html, which this
    adds the page's path to, or --sheets DIR) and the date 2000-01-01; returns
    the page's path."""
    page = os.path.join(os.path.abspath(OUTDIR), name + ".html")
    if options[-1] == "--html":
        options = options + [page]
    with tempfile.TemporaryDirectory(prefix="quelt_sheet_") as folder:
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), folder)
        result = subprocess.run(
            [QUELT, "--batch", os.path.join(SOURCE, "examples", "schedule.csv"), "--summary",
             os.path.join(folder, "s.csv"), "--date", "2000-01-01"] + options,
            capture_output=True, cwd=folder, timeout=300)
    if result.returncode != 0:
        raise AssertionError("%s: status %d: %s" % (name, result.returncode, result.stderr))
    return page


def cell_rows(table):
    """The rows of a table body, each as the list of its cells."""
    return [[c for c in tr.elements() if c.tag in ("th", "td")]
            for body in table.find_all("tbody") for tr in body.find_all("tr")]


def whole_on_a_line(lines, number):
    """Whether NUMBER (a number, or a number and its unit) stands whole on
    one of LINES, no digit or point beside it."""
    pattern = re.compile(r"(?<![\d.])" + re.escape(number) + r"(?![\d.])")
    return any(pattern.search(line) for line in lines)


def check_printed_schedule(test, dom, printed):
    """The example schedule's printed sheet: at most 26 Letter pages, the
    title block at the head of each and "page N of M" at its foot; the title
    block and the schedule first; each member from a new page, on at most two
    pages, the chart and its sentence on the first; and every number of the
    checks' tables whole on one line, with its unit."""
    total = len(printed)
    test.assertLessEqual(total, 26)
    for number, page in enumerate(printed, 1):
        test.assertTrue(page[0].startswith("Project: ") and "Job: " in page[0], page[0])
        test.assertTrue(page[1].startswith("Designer: ") and "Date: 2000-01-01" in page[1],
                        page[1])
        test.assertTrue(any(line.startswith("quelt ") or " quelt " in line for line in page[:2]))
        test.assertEqual("page %d of %d" % (number, total), page[-1])
    bodies = [body_of(p) for p in printed]
    test.assertEqual("Calculation sheet", bodies[0][0])
    test.assertIn("11 members: 11 pass, 0 do not, 0 not designed", bodies[0])
    sections = dom.find_all("section", "design")
    headings = [s.find_all("h2")[0].text() for s in sections]
    test.assertEqual(11, len(headings))
    starts = [i for i, body in enumerate(bodies) if body and body[0] in headings]
    test.assertEqual(headings, [bodies[i][0] for i in starts])
    for k, (start, section) in enumerate(zip(starts, sections)):
        end = starts[k + 1] if k + 1 < len(starts) else len(bodies)
        test.assertLessEqual(end - start, 2, headings[k])
        first = bodies[start]
        test.assertIn("The search", first, headings[k])
        test.assertTrue(any(line.startswith("The chart draws") for line in first), headings[k])
        lines = [line for body in bodies[start:end] for line in body]
        [checks] = section.find_all("table", "checks")
        for row in cell_texts(checks):
            name, numbers, result, limit = row[0], row[2], row[3], row[4]
            for n in SHEET_NUMBER.findall(numbers) + SHEET_NUMBER.findall(limit):
                test.assertTrue(whole_on_a_line(lines, n), "%s: %s" % (name, n))
            # The result with its unit, as one piece of a printed line.
            value = " ".join(result.replace("\u00a0", " ").split()[:2]) \
                if "\u00a0" in result else result
            test.assertTrue(whole_on_a_line(lines, value), "%s: %s" % (name, value))


def check_design(test, expected, section):
    """One design's part of a rendered page against what it must show."""
    [chart] = section.find_all("svg")
    points = chart.find_all("g", "point")
    test.assertEqual(expected["points"], len(points))
    chosen = [p for p in points if "chosen" in p.classes()]
    test.assertEqual(1, len(chosen))
    test.assertTrue(chosen[0].elements()[0].text().startswith(expected["chosen"] + ": "))
    [result] = section.find_all("table", "result")
    test.assertEqual(expected["chosen"], cell_texts(result)[0][0])
    [checks] = section.find_all("table", "checks")
    cells = {cell for row in cell_texts(checks) for cell in row}
    for number in expected["numbers"]:
        test.assertIn(number, cells)
    tables = section.find_all("table", "lighter")
    rows = cell_texts(tables[0]) if tables else []
    test.assertEqual(expected["lighter"], [(row[0], row[-1]) for row in rows])


def check_print(test, headings, designs, pages):
    """Each heading is the first text of a page, in order, and every page
    that holds rows of a lighter table holds its header too."""
    firsts = [p[0] for p in pages if p]
    test.assertEqual(headings, [f for f in firsts if f in headings])
    for design in designs:
        reasons = dict(design["lighter"])  # designation: reason
        for number, page in enumerate(pages, 1):
            if any(line.endswith(reasons.get(line.split()[0], "\0")) for line in page):
                test.assertTrue(any(line.split()[:2] == ["Section", "Mass"] for line in page),
                                "page %d of %s" % (number, design["heading"]))


def main():
    global QUELT, FIXTURE, SOURCE, OUTDIR
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    QUELT, FIXTURE, SOURCE, OUTDIR = (os.path.abspath(a) for a in sys.argv[1:5])
    groups = sys.argv[5:] or ["WellFormed", "Program", "Browser"]
    os.makedirs(OUTDIR, exist_ok=True)
    if "Browser" in groups:
        missing = missing_tools()
        if missing:
            message = "the browser test needs " + ", ".join(missing)
            if os.environ.get("CI") == "true":
                sys.exit("calc_sheet_test: " + message)
            print("skipped: " + message)
            sys.exit(77)
    suite = unittest.TestSuite()
    for group in groups:
        suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(globals()[group]))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
