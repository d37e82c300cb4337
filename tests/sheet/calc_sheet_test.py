#!/usr/bin/env python3
"""Tests of the calculation sheet, the HTML page quelt writes beside its report.

Usage: calc_sheet_test.py FIXTURE OUTDIR [group ...]

FIXTURE is the quelt_sheet_fixture program: it writes a page of fixture
designs and, beside it, what the page must show (one tab-separated fact a
line). OUTDIR keeps the pages, the PDF and the chart's screenshot for a reader
to look at after the run.

Groups:
  WellFormed  the page under a strict parser: every element closed in order,
              a language, a title, table headers, an SVG title and
              description, nothing fetched, texts from the data kept as text
  Browser     the page as headless Chromium renders it (the DOM after
              rendering), prints it (each design's heading first on a page,
              table headers repeated) and draws the chart (a screenshot with
              more than a handful of colours)

The Browser group needs chromium, pdftotext and an interpreter with PIL
(Debian: chromium, poppler-utils, python3-pil). Without them it is skipped
(status 77), except in CI (CI=true), where it fails.
"""

import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

FIXTURE = None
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

    def test_texts_of_the_data_are_text(self):
        # The schedule id and the designation hold markup characters: they
        # must come back as the headings' and titles' text, and make no
        # element of their own.
        headings = [h.text() for h in self.root.find_all("h2")]
        self.assertEqual([d["heading"] for d in self.designs] + self.errors, headings)
        self.assertEqual([], self.root.find_all("b"))
        titles = [t.text() for t in self.root.find_all("title")]
        self.assertTrue(any(t.startswith('W310x97<script>alert("x")</script>: ') for t in titles))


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


def printed_pages(page, name):
    """The page printed by Chromium to OUTDIR/NAME.pdf, as the text of each
    printed page in layout order."""
    pdf = os.path.join(OUTDIR, name + ".pdf")
    chromium("--no-pdf-header-footer", "--print-to-pdf=" + pdf, url(page))
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, check=True,
                          timeout=TIMEOUT).stdout.decode("utf-8")
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return [[line.strip() for line in p.splitlines() if line.strip()] for p in pages]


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

    def test_chart_is_drawn(self):
        page = chart_page(self.source, "chart")
        png = os.path.join(OUTDIR, "chart.png")
        chromium("--hide-scrollbars", "--window-size=800,520", "--screenshot=" + png, url(page))
        # Axes, labels, three kinds of point and their anti-aliased edges: a
        # blank or unstyled drawing has a handful of values at most.
        self.assertGreater(distinct_colours(png), 16)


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
    global FIXTURE, OUTDIR
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    FIXTURE, OUTDIR = sys.argv[1], sys.argv[2]
    groups = sys.argv[3:] or ["WellFormed", "Browser"]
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
