#!/usr/bin/env python3
"""The web page against the program: builds the page with the `web` preset
(Debian's emscripten), opens it in headless Chromium through puppeteer-core
(tests/web/web_page.mjs) and checks that

- the form's design of the example column gives the program's summary row
  and calculation sheet for the same answers, byte for byte;
- a field with a bad value shows the schedule's refusal beside it and
  designs nothing;
- the example schedule, under both rule sets, gives the summary and the
  sheet of the program's --batch, byte for byte;
- the page requests nothing beyond its own file, data: and blob: URLs.

Skipped (status 77) where emscripten, Chromium, Node or web/'s npm packages
are missing, except in CI (CI=true), where it fails.

Usage: web_page_test.py QUELT SOURCE OUTDIR [--screenshot FILE]
"""
import json
import os
import shutil
import subprocess
import sys
import time
import unittest

QUELT = SOURCE = OUTDIR = None
SCREENSHOT = None
FORMS = []  # the schedules whose members are typed into the form


def missing_tools():
    missing = []
    if shutil.which("emcc") is None:
        missing.append("emscripten")
    if not os.path.exists("/usr/bin/chromium"):
        missing.append("chromium")
    if shutil.which("node") is None:
        missing.append("nodejs")
    if not os.path.isdir(os.path.join(SOURCE, "web", "node_modules", "puppeteer-core")):
        missing.append("puppeteer-core (npm ci in web/)")
    return missing


def run(args, **kwargs):
    return subprocess.run(args, check=True, **kwargs)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        start = time.monotonic()
        run(["cmake", "--preset", "web"], cwd=SOURCE, stdout=subprocess.DEVNULL)
        run(["cmake", "--build", "--preset", "web"], cwd=SOURCE, stdout=subprocess.DEVNULL)
        built = time.monotonic()
        cls.out = os.path.join(OUTDIR, "page")
        shutil.rmtree(cls.out, ignore_errors=True)
        os.makedirs(cls.out)
        args = ["node", os.path.join(SOURCE, "tests", "web", "web_page.mjs"),
                os.path.join(SOURCE, "build-web", "quelt.html"),
                os.path.join(SOURCE, "examples", "schedule.csv"),
                os.path.join(SOURCE, "w-sections.csv"), cls.out] + FORMS
        if SCREENSHOT:
            args.append("--screenshot")
        # puppeteer-core from web/'s packages, and never a browser of its own.
        env = dict(os.environ, PUPPETEER_SKIP_DOWNLOAD="1",
                   PUPPETEER_EXECUTABLE_PATH="/usr/bin/chromium")
        run(args, cwd=os.path.join(SOURCE, "web"), env=env)
        print("page built in %.1f s, driven in %.1f s"
              % (built - start, time.monotonic() - built), file=sys.stderr)
        if SCREENSHOT:
            shutil.copyfile(os.path.join(cls.out, "form.png"), SCREENSHOT)

    # The program in the project's folder, on its Sections.txt as the page's;
    # its files in OUTDIR.
    def program(self, args, stdin=None):
        return subprocess.run([QUELT] + args, cwd=SOURCE, stdin=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def test_form_gives_the_programs_summary_and_sheet(self):
        with open(os.path.join(SOURCE, "tests", "e2e", "column_design.in"), "rb") as answers:
            self.program(["--summary", os.path.join(OUTDIR, "member.csv"),
                          "--html", os.path.join(OUTDIR, "member.html"),
                          "--project", "Bridge 7", "--date", "2027-01-01"], stdin=answers)
        self.assertEqual(read(os.path.join(OUTDIR, "member.csv")),
                         read(os.path.join(self.out, "member-summary.csv")))
        self.assertEqual(read(os.path.join(OUTDIR, "member.html")),
                         read(os.path.join(self.out, "member.html")))

    def test_bad_field_shows_the_schedules_refusal_and_designs_nothing(self):
        # The same column with L = -5 as a schedule row: the program's refusal.
        with open(os.path.join(OUTDIR, "refused.csv"), "w") as f:
            f.write("id,design,Cf,L,Lu,ends,member1,support1,member2\n"
                    "1,column,2500,-5,8000,4,W310x97,2,W310x60\n")
        status = self.program(["--batch", os.path.join(OUTDIR, "refused.csv"),
                               "--summary", os.path.join(OUTDIR, "refused-summary.csv")])
        line = status.stderr.decode().splitlines()[0]
        prefix = "not designed: 1: row 1, L: "
        self.assertTrue(line.startswith(prefix), line)
        self.assertEqual(line[len(prefix):], read(os.path.join(self.out, "refusal.txt")).decode())
        self.assertEqual(b"hidden", read(os.path.join(self.out, "refused-result.txt")))

    def test_bad_yield_strength_is_refused_as_the_command_line_refuses_it(self):
        line = self.program(["--fy", "800"]).stderr.decode().splitlines()[0]
        prefix = "quelt: --fy: "
        self.assertTrue(line.startswith(prefix), line)
        self.assertEqual(line[len(prefix):], read(os.path.join(self.out, "fy-refusal.txt")).decode())

    def test_schedule_gives_the_programs_summary_and_sheet(self):
        schedule = os.path.join(SOURCE, "examples", "schedule.csv")
        for rules in ["quelt", "s16-19"]:
            with self.subTest(rules=rules):
                summary, sheet = "batch-%s.csv" % rules, "batch-%s.html" % rules
                self.program(["--batch", schedule, "--rules", rules,
                              "--summary", os.path.join(OUTDIR, summary),
                              "--html", os.path.join(OUTDIR, sheet)])
                self.assertEqual(read(os.path.join(OUTDIR, summary)),
                                 read(os.path.join(self.out, "schedule-%s-summary.csv" % rules)))
                self.assertEqual(read(os.path.join(OUTDIR, sheet)),
                                 read(os.path.join(self.out, "schedule-%s.html" % rules)))

    def test_form_designs_each_member_of_the_schedules_as_the_batch_does(self):
        # The batch's rows, each with the id a menu session gives its first
        # design: the example schedule, sections named and searches limited,
        # and beams given by their loads (the summary then names their results).
        for rules, schedule in [(r, f) for f in FORMS for r in ["quelt", "s16-19"]]:
            name = os.path.basename(schedule)
            summary = os.path.join(OUTDIR, "form-batch-%s-%s" % (rules, name))
            self.program(["--batch", schedule, "--rules", rules, "--summary", summary])
            header, *rows = read(summary).decode().splitlines(keepends=True)
            for row in rows:
                id, rest = row.split(",", 1)
                with self.subTest(rules=rules, id=id):
                    form = read(os.path.join(self.out, "form-%s-%s.csv" % (rules, id))).decode()
                    self.assertEqual(header + "1," + rest, form)

    def test_schedule_page_links_each_member(self):
        # The last schedule designed: the example under --rules s16-19, every
        # row designed, each linked from the schedule to its part.
        with open(os.path.join(SOURCE, "examples", "schedule.csv")) as f:
            ids = [line.split(",")[0] for line in f.read().splitlines()[1:] if line]
        with open(os.path.join(self.out, "members.json")) as f:
            links = json.load(f)
        self.assertEqual([[id, True] for id in ids], links)

    def test_own_catalogue_is_read_as_the_programs(self):
        shutil.copyfile(os.path.join(SOURCE, "examples", "schedule.csv"),
                        os.path.join(OUTDIR, "schedule.csv"))
        # The page read its copy as "schedule.csv" in a folder of its own.
        refused = subprocess.run([QUELT, "--batch", os.path.join(SOURCE, "examples", "schedule.csv"),
                                  "--catalogue", "schedule.csv",
                                  "--summary", "refused.csv"], cwd=OUTDIR,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        prefix = "quelt: cannot design without the catalogue: "
        line = refused.stderr.decode().splitlines()[0]
        self.assertTrue(line.startswith(prefix), line)
        self.assertEqual(line[len(prefix):],
                         read(os.path.join(self.out, "catalogue-refusal.txt")).decode())
        with open(os.path.join(SOURCE, "tests", "e2e", "column_design.in"), "rb") as answers:
            self.program(["--catalogue", "w-sections.csv",
                          "--summary", os.path.join(OUTDIR, "own.csv")], stdin=answers)
        self.assertEqual(read(os.path.join(OUTDIR, "own.csv")),
                         read(os.path.join(self.out, "own-summary.csv")))

    def test_progress_follows_the_schedules_lines(self):
        # The bar moves as each line of the schedule is read, its header and
        # 11 members, and ends full.
        with open(os.path.join(self.out, "progress.json")) as f:
            progress = json.load(f)
        self.assertEqual(1, progress["value"])
        self.assertGreaterEqual(progress["updates"], 12)

    def test_a_page_for_each_member_is_the_programs_sheets_folder(self):
        folder = os.path.join(OUTDIR, "sheets")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        summary = os.path.join(OUTDIR, "sheets-summary.csv")
        self.program(["--batch", os.path.join(SOURCE, "examples", "schedule.csv"),
                      "--summary", summary, "--html", os.path.join(OUTDIR, "sheets.html"),
                      "--sheets", folder])
        for mine, theirs in [(summary, "sheets-summary.csv"),
                             (os.path.join(folder, "index.html"), "sheets-index.html"),
                             (os.path.join(folder, "column_cisc.html"),
                              "sheets-column_cisc.html")]:
            with self.subTest(file=theirs):
                self.assertEqual(read(mine), read(os.path.join(self.out, theirs)))

    def test_page_makes_no_network_request(self):
        with open(os.path.join(self.out, "network.json")) as f:
            self.assertEqual([], json.load(f))


def main():
    global QUELT, SOURCE, OUTDIR, SCREENSHOT
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    QUELT, SOURCE, OUTDIR = (os.path.abspath(a) for a in sys.argv[1:4])
    if len(sys.argv) == 6 and sys.argv[4] == "--screenshot":
        SCREENSHOT = os.path.abspath(sys.argv[5])
    os.makedirs(OUTDIR, exist_ok=True)
    FORMS.extend([os.path.join(SOURCE, "examples", "schedule.csv"),
                  os.path.join(SOURCE, "examples", "checked.csv"),
                  os.path.join(SOURCE, "tests", "web", "loads.csv")])
    missing = missing_tools()
    if missing:
        message = "the web page's test needs " + ", ".join(missing)
        if os.environ.get("CI") == "true":
            sys.exit("web_page_test: " + message)
        print("skipped: " + message)
        sys.exit(77)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(WebPage)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
