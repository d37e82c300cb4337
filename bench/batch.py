#!/usr/bin/env python3
"""Times quelt --batch on member schedules made from the designs of session.txt.

Usage: python3 bench/batch.py [--source DIR] [--runs N] [--jobs J ...]
                              [--members M ...] [--reports] [--html]
                              [--rows session|examples|beam-columns]

Builds a Release binary in DIR/build-bench (DIR is the project source, by
default the one holding this script) and turns each of the 30 designs of
session.txt (a menu session: ten columns, ten beams, ten beam-columns) into a
schedule row. It first checks the conversion: the batch of those 30 rows must
give the summary of the menu session, every column but the id. Then, for each
schedule length M (default 1,000, 10,000 and 100,000 members, the 30 designs
in turn) and each number of jobs J (default 1 and 2), the batch runs N times
with its summary written to a file and no reports (with --reports, each
member's report too, to a folder of the run; with --html, the calculation
sheet of every member); the script prints the median time, the members per
second it gives, the peak memory of the program (GNU time, /usr/bin/time,
Debian package "time") and the load average, and, for each M timed with
both --jobs 1 and --jobs 8, the ratio of the two times. Memory that does not
grow with M shows that rows are read, designed and written as a stream.
`--rows examples` repeats the 11 rows of examples/schedule.csv instead of the
session's 30, `--rows beam-columns` the session's ten beam-columns alone.
With `--rules s16-19` every batch runs under the standard's rules: the beams
without one take a Vf of 0 kN, the columns and beams' values that those rules do not read
are passed over, and the menu session is not compared (its answers follow the
default rules' dialogue). `--quelt PATH` times that binary instead of
building one (an earlier build, say, for a figure before a change). With
valgrind installed, callgrind counts the instructions of a batch of 1,000
members of the rows in turn on one job, without reports, with --reports and
with --html, and the script prints them per member: unlike the times they do
not move with the load.
Only figures are printed: nothing is asserted about them.
"""

import argparse
import csv
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The Release build and GNU time of the report's benchmark, beside this file.
from bench import GNU_TIME, build

HERE = os.path.dirname(os.path.abspath(__file__))

COLUMNS = ["id", "design", "Cf", "Mf", "Vf", "L", "Lu", "ends", "w1", "Mmax", "Ma", "Mb",
           "Mc", "braced", "member1", "support1", "support2", "member2"]

# Each menu key's design, its questions in the order the dialogue asks them,
# and the answers of one refinement (a member is two numbers).
DIALOGUE = {
    "1": ("column", ["Cf", "L", "Lu", "ends"], ["member1", "support1", "member2"]),
    "2": ("beam", ["Mf", "L", "Lu", "ends", "Mmax", "Ma", "Mb", "Mc"],
          ["member1", "support1", "support2"]),
    "3": ("beam-column", ["Cf", "Mf", "L", "Lu", "ends", "w1", "Mmax", "Ma", "Mb", "Mc",
                          "braced"],
          ["member1", "support1", "support2", "member2"]),
}
MENU_KEYS = {"1", "2", "3", "4"}


def refinement(tokens, questions):
    """The fields of one refinement taken from the front of `tokens`."""
    fields = {}
    for q in questions:
        if q.startswith("member"):
            fields[q] = "W%sx%s" % (tokens.pop(0), tokens.pop(0))
        else:
            fields[q] = tokens.pop(0)
    return fields


def schedule_rows(session):
    """One schedule row for each design of a menu session's answers. A
    refinement asked again must repeat the answers of the first: a schedule
    gives them once."""
    tokens = session.split()
    rows = []
    while tokens and tokens[0] != "4":
        design, questions, refine = DIALOGUE[tokens.pop(0)]
        row = {"id": str(len(rows) + 1), "design": design}
        row.update((q, tokens.pop(0)) for q in questions)
        first = refinement(tokens, refine)
        row.update(first)
        # A design token is never a bare 1 to 4: the next menu key ends it.
        while tokens and tokens[0] not in MENU_KEYS:
            if refinement(tokens, refine) != first:
                sys.exit("design %s: its refinements differ" % row["id"])
        rows.append(row)
    return rows


def write_schedule(path, rows, members):
    with open(path, "w", encoding="ascii", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(COLUMNS)
        for n in range(members):
            row = dict(rows[n % len(rows)], id="m%06d" % (n + 1))
            out.writerow([row.get(c, "") for c in COLUMNS])


def read_summary(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [{k: v for k, v in r.items() if k != "id"} for r in csv.DictReader(f)]


def check(quelt, workdir, rows):
    """The batch of the session's rows against the menu session itself."""
    with open(os.path.join(HERE, "session.txt"), "rb") as answers:
        subprocess.run([quelt, "--summary", "menu.csv"], stdin=answers,
                       stdout=subprocess.DEVNULL, cwd=workdir, check=True)
    write_schedule(os.path.join(workdir, "session.csv"), rows, len(rows))
    subprocess.run([quelt, "--batch", "session.csv", "--summary", "batch.csv"], cwd=workdir,
                   check=True)
    menu = read_summary(os.path.join(workdir, "menu.csv"))
    batch = read_summary(os.path.join(workdir, "batch.csv"))
    if menu != batch or len(batch) != len(rows):
        sys.exit("the batch of session.txt's rows differs from the menu session")
    print("the %d schedule rows of session.txt give the summary of the menu session" % len(rows))


def timed(argv, cwd):
    """Runs argv; returns (status, seconds, peak resident memory in MiB, or
    None without GNU time). The memory comes from GNU time: a child of this
    script would report Python's high-water mark, carried across exec."""
    start = time.perf_counter()
    if not os.access(GNU_TIME, os.X_OK):
        status = subprocess.run(argv, cwd=cwd, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL).returncode
        return status, time.perf_counter() - start, None
    with tempfile.NamedTemporaryFile(mode="r", dir=cwd) as peak:
        status = subprocess.run([GNU_TIME, "-f", "%M", "-o", peak.name] + argv, cwd=cwd,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        seconds = time.perf_counter() - start
        return status, seconds, int(peak.read().split()[-1]) / 1024


def load():
    return "load average %.2f %.2f %.2f on %d cores" % (os.getloadavg() + (os.cpu_count(),))


def instructions(quelt, workdir, rows, options, members=1000):
    """Instructions callgrind counts per member of a batch of `members`
    members, the rows in turn, on one job, or None without valgrind."""
    valgrind = shutil.which("valgrind")
    if valgrind is None:
        return None
    schedule = os.path.join(workdir, "callgrind.csv")
    write_schedule(schedule, rows, members)
    out = os.path.join(workdir, "callgrind.out")
    if "--reports" in options:
        folder = os.path.join(workdir, options[options.index("--reports") + 1])
        shutil.rmtree(folder, ignore_errors=True)
        os.mkdir(folder)
    p = subprocess.run([valgrind, "--tool=callgrind", "--callgrind-out-file=" + out, quelt,
                        "--batch", schedule, "--jobs", "1", "--summary", "callgrind-summary.csv"]
                       + options, cwd=workdir, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    found = re.search(r"Collected : (\d+)", p.stderr.decode(errors="replace"))
    if os.path.exists(out):
        os.remove(out)
    return int(found.group(1)) / members if found else None


def bench(quelt, workdir, rows, members, jobs, runs, reports, html, options):
    schedule = os.path.join(workdir, "schedule-%d.csv" % members)
    if not os.path.exists(schedule):
        write_schedule(schedule, rows, members)
    times, peaks = [], []
    for _ in range(runs):
        argv = [quelt, "--batch", schedule, "--jobs", str(jobs), "--summary", "summary.csv"]
        argv += options
        if reports:
            folder = os.path.join(workdir, "reports")
            shutil.rmtree(folder, ignore_errors=True)
            os.mkdir(folder)
            argv += ["--reports", folder]
        if html:
            argv += ["--html", os.path.join(workdir, "sheet.html")]
        status, seconds, peak = timed(argv, workdir)
        if status != 0:
            sys.exit("the batch of %d members ended with status %d" % (members, status))
        times.append(seconds)
        peaks.append(peak)
    with open(os.path.join(workdir, "summary.csv"), "rb") as f:
        written = sum(1 for _ in f) - 1
    if written != members:
        sys.exit("%d summary rows for %d members" % (written, members))
    median = statistics.median(times)
    peak = None if None in peaks else max(peaks)
    memory = "unknown (no GNU time)" if peak is None else "%.2f MiB" % peak
    print("%7d members, --jobs %d%s%s: %.3f s (median of %d), %.0f members/s, peak memory %s; %s"
          % (members, jobs, " --reports" if reports else "", " --html" if html else "", median,
             runs, members / median, memory, load()))
    return median


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=os.path.dirname(HERE),
                        help="project source to build (default: this one)")
    parser.add_argument("--runs", type=int, default=5, help="runs of each batch")
    parser.add_argument("--jobs", type=int, nargs="+", default=[1, 2], help="numbers of jobs")
    parser.add_argument("--members", type=int, nargs="+", default=[1000, 10000, 100000],
                        help="schedule lengths")
    parser.add_argument("--reports", action="store_true",
                        help="write each member's report too, to a folder of the run")
    parser.add_argument("--html", action="store_true",
                        help="write the calculation sheet of every member too")
    parser.add_argument("--rules", choices=["quelt", "s16-19"], default="quelt",
                        help="the rule set of every batch")
    parser.add_argument("--rows", choices=["session", "examples", "beam-columns"],
                        default="session", help="the rows the schedules repeat")
    parser.add_argument("--quelt", help="the binary to time (default: a Release build)")
    args = parser.parse_args()
    quelt = os.path.abspath(args.quelt) if args.quelt else build(os.path.abspath(args.source))
    with open(os.path.join(HERE, "session.txt"), encoding="ascii") as f:
        rows = schedule_rows(f.read())
    if args.rows == "examples":
        with open(os.path.join(HERE, os.pardir, "examples", "schedule.csv"), encoding="utf-8",
                  newline="") as f:
            rows = list(csv.DictReader(f))
    elif args.rows == "beam-columns":
        rows = [row for row in rows if row["design"] == "beam-column"]
    options = []
    if args.rules == "s16-19":
        options = ["--rules", "s16-19"]
        for row in rows:
            if row["design"] == "beam" and not row.get("Vf"):
                row["Vf"] = "0"
    with tempfile.TemporaryDirectory(prefix="quelt-batch-bench-") as workdir:
        shutil.copy(os.path.join(HERE, os.pardir, "Sections.txt"), workdir)
        if not options and args.rows == "session":
            check(quelt, workdir, rows)
        for name, extra in (("", []), (" --reports", ["--reports", "callgrind-reports"]),
                            (" --html", ["--html", "callgrind.html"])):
            count = instructions(quelt, workdir, rows, options + extra)
            if count is not None:
                print("instructions (callgrind), 1000 members of the %s rows, --rules %s%s: "
                      "%.0f per member" % (args.rows, args.rules, name, count))
        for members in args.members:
            medians = {}
            for jobs in args.jobs:
                medians[jobs] = bench(quelt, workdir, rows, members, jobs, args.runs,
                                      args.reports, args.html, options)
            if 1 in medians and 8 in medians:
                print("%7d members: --jobs 8 takes %.2f of the time of --jobs 1 (x%.2f); %s"
                      % (members, medians[8] / medians[1], medians[1] / medians[8], load()))


if __name__ == "__main__":
    main()
