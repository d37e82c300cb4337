#!/usr/bin/env python3
"""Times quelt on a scripted session against cat of the report it writes.

Usage: python3 bench/bench.py [--source DIR] [--runs N] [--token-mb M]
       python3 bench/bench.py --format-check [COUNT]

Builds a Release binary in DIR/build-bench (DIR is the project source, by
default the one holding this script) and runs session.txt next to this script:
30 designs on the bundled catalogue, ten columns, ten beams and ten
beam-columns, each with its own loads, lengths, end conditions and adjoining
members, each ending with "Final Section chosen is". One run keeps the report;
then the program, `cat` of that report and the floor run in turn, N times
each, all writing to a file, and the script prints their medians, the ratios
of the medians and the peak memory of the program. The floor is bench/floor.c,
built with `cc`: it writes as many bytes as the report holds from one reused
64 KiB buffer, the least any program can spend on writing that report.

The same is then done for the designs of each kind alone (the columns, the
beams and the beam-columns of session.txt, each followed by the exit key),
with the time per design. With valgrind installed, callgrind counts the
instructions of the whole session and of each kind, and the script prints
them per byte of the report: unlike the times, that count does not move with
the load of the machine. Last, one answer of M megabytes without white space
goes through a pipe, and the script prints how long the program took to refuse
it and its peak memory. The load average is printed beside the times. Only
figures are printed: nothing is asserted about them. Peak memory needs GNU
time (/usr/bin/time, Debian package "time").

--format-check builds bench/format_check.cpp with the project's formatter and
compares it with printf "%lf" on COUNT random doubles (ten million by
default); the status is 1 if any differs.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DESIGNS = 30
GNU_TIME = "/usr/bin/time"
FINAL = "Final Section chosen is"
# The menu keys of the three kinds, in the order session.txt holds them.
KINDS = (("columns", "1"), ("beams", "2"), ("beam-columns", "3"))
EXIT_KEY = "4"


def build(source):
    folder = os.path.join(source, "build-bench")
    subprocess.run(["cmake", "-S", source, "-B", folder, "-DCMAKE_BUILD_TYPE=Release"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", folder, "--target", "quelt", "-j4"], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(folder, "quelt")


def build_floor(workdir):
    floor = os.path.join(workdir, "floor")
    subprocess.run([shutil.which("cc") or "cc", "-O2", "-o", floor,
                    os.path.join(HERE, "floor.c")], check=True)
    return floor


def run(argv, stdin, stdout, cwd, feed=()):
    """Runs argv, writing the `feed` chunks to its standard input when `stdin`
    is subprocess.PIPE; returns (status, seconds)."""
    start = time.perf_counter()
    p = subprocess.Popen(argv, stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL, cwd=cwd)
    if stdin == subprocess.PIPE:
        for chunk in feed:
            p.stdin.write(chunk)
        p.stdin.close()
    status = p.wait()
    return status, time.perf_counter() - start


def peak_memory(argv, stdin, stdout, cwd, feed=()):
    """Runs argv as `run` does; returns (status, seconds, peak resident memory
    in MiB, or None without GNU time). The memory comes from GNU time, not from
    the rusage of a child of this script: the kernel carries the high-water
    mark across exec, so a child of Python reports Python's size."""
    if not os.access(GNU_TIME, os.X_OK):
        return run(argv, stdin, stdout, cwd, feed) + (None,)
    with tempfile.NamedTemporaryFile(mode="r", dir=cwd) as report:
        status, seconds = run([GNU_TIME, "-f", "%M", "-o", report.name] + argv, stdin, stdout,
                              cwd, feed)
        return status, seconds, int(report.read().split()[-1]) / 1024


def mib(value):
    return "unknown (no GNU time)" if value is None else "%.2f MiB" % value


def load():
    return "load average %.2f %.2f %.2f on %d cores" % (os.getloadavg() + (os.cpu_count(),))


def answers(lines):
    return ("\n".join(lines) + "\n").encode()


def transcript(quelt, workdir, data):
    """(status, report) of one run on the answers `data`."""
    p = subprocess.run([quelt], input=data, stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL, cwd=workdir)
    return p.returncode, p.stdout.decode("ascii")


def split_by_kind(quelt, workdir, lines):
    """The answer lines of each kind, each followed by the exit key. The
    designs of a kind follow one another; the next kind starts at the first
    line holding its menu key where the lines before it, with the exit key,
    make a session that ends well (anywhere inside a design the exit key is
    taken as an answer, and the input then ends inside the design)."""
    if lines[-1] != EXIT_KEY:
        sys.exit("session.txt does not end with the exit key")
    starts = [0]
    for _, key in KINDS[1:]:
        for i in range(starts[-1] + 1, len(lines)):
            if lines[i] != key:
                continue
            if transcript(quelt, workdir, answers(lines[:i] + [EXIT_KEY]))[0] == 0:
                starts.append(i)
                break
        else:
            sys.exit("session.txt does not hold the three kinds in turn")
    ends = starts[1:] + [len(lines) - 1]
    return [(name, lines[a:b] + [EXIT_KEY]) for (name, _), a, b in zip(KINDS, starts, ends)]


def timed(programs, workdir, runs):
    """Medians in seconds of the (argv, stdin path) programs, run in turn."""
    report = os.path.join(workdir, "report.txt")
    times = {name: [] for name in programs}
    for _ in range(runs):
        for name, (argv, stdin_path) in programs.items():
            with open(stdin_path, "rb") as stdin, open(report, "wb") as out:
                times[name].append(run(argv, stdin, out, workdir)[1])
    return {name: statistics.median(t) for name, t in times.items()}


def instructions(quelt, workdir, answers_path):
    """Instructions callgrind counts for one run, or None without valgrind."""
    valgrind = shutil.which("valgrind")
    if valgrind is None:
        return None
    out = os.path.join(workdir, "callgrind.out")
    with open(answers_path, "rb") as stdin:
        p = subprocess.run([valgrind, "--tool=callgrind", "--callgrind-out-file=" + out, quelt],
                           stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           cwd=workdir)
    found = re.search(r"Collected : (\d+)", p.stderr.decode(errors="replace"))
    os.remove(out)
    return int(found.group(1)) if found else None


def session(quelt, floor, workdir, runs):
    """The whole session; returns its answer lines."""
    path = os.path.join(HERE, "session.txt")
    kept = os.path.join(workdir, "transcript.txt")
    with open(path, "rb") as stdin, open(kept, "wb") as out:
        status, _, peak = peak_memory([quelt], stdin, out, workdir)
    with open(kept, encoding="ascii") as f:
        finals = f.read().count(FINAL)
    if status != 0 or finals != DESIGNS:
        sys.exit("the session did not complete: status %d, %d of %d designs"
                 % (status, finals, DESIGNS))
    size = os.path.getsize(kept)
    m = timed({"quelt": ([quelt], path), "cat": ([shutil.which("cat"), kept], os.devnull),
               "floor": ([floor, kept], os.devnull)}, workdir, runs)
    print("session of %d designs, %d bytes, %d alternating runs: quelt %.1f ms, cat %.1f ms, "
          "ratio %.2f; peak memory %s"
          % (DESIGNS, size, runs, m["quelt"] * 1000, m["cat"] * 1000, m["quelt"] / m["cat"],
             mib(peak)))
    print("  floor (the same number of bytes from one 64 KiB buffer) %.1f ms: quelt/floor %.2f, "
          "cat/floor %.2f; %s" % (m["floor"] * 1000, m["quelt"] / m["floor"],
                                  m["cat"] / m["floor"], load()))
    count = instructions(quelt, workdir, path)
    if count is not None:
        print("  instructions (callgrind): %d, %.2f per byte of the report" % (count, count / size))
    with open(path, encoding="ascii") as f:
        return f.read().splitlines()


def kinds(quelt, floor, workdir, runs, lines):
    for name, part in split_by_kind(quelt, workdir, lines):
        path = os.path.join(workdir, name + ".txt")
        kept = os.path.join(workdir, name + ".out")
        with open(path, "wb") as f:
            f.write(answers(part))
        report = transcript(quelt, workdir, answers(part))[1]
        designs = report.count(FINAL)
        with open(kept, "w", encoding="ascii") as f:
            f.write(report)
        m = timed({"quelt": ([quelt], path), "cat": ([shutil.which("cat"), kept], os.devnull),
                   "floor": ([floor, kept], os.devnull)}, workdir, runs)
        count = instructions(quelt, workdir, path)
        per_byte = "" if count is None else ", %.2f instructions per byte" % (count / len(report))
        print("%s: %d designs, %d bytes: quelt %.1f ms (%.2f ms a design), cat %.1f ms, "
              "ratio %.2f, quelt/floor %.2f%s"
              % (name, designs, len(report), m["quelt"] * 1000, m["quelt"] * 1000 / designs,
                 m["cat"] * 1000, m["quelt"] / m["cat"], m["quelt"] / m["floor"], per_byte))


def token(quelt, workdir, megabytes):
    """Menu key 1, then one answer of `megabytes` MB without white space; the
    input then ends inside the design."""
    chunk = b"x" * (1 << 20)
    feed = [b"1\n"] + [chunk] * megabytes + [b"\n"]
    status, seconds, peak = peak_memory([quelt], subprocess.PIPE, subprocess.DEVNULL, workdir,
                                        feed)
    print("answer of %d MB without white space: %.2f s, peak memory %s, status %d"
          % (megabytes, seconds, mib(peak), status))


def format_check(source, count):
    with tempfile.TemporaryDirectory(prefix="quelt-format-") as workdir:
        check = os.path.join(workdir, "format_check")
        compiler = os.environ.get("CXX") or shutil.which("c++") or "c++"
        subprocess.run([compiler, "-O2", "-std=c++17", "-I" + os.path.join(source, "src"),
                        os.path.join(HERE, "format_check.cpp"),
                        os.path.join(source, "src", "console", "Format.cpp"), "-o", check],
                       check=True)
        sys.exit(subprocess.run([check, str(count)]).returncode)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=os.path.dirname(HERE),
                        help="project source to build (default: this one)")
    parser.add_argument("--runs", type=int, default=11, help="runs of each program")
    parser.add_argument("--token-mb", type=int, default=200,
                        help="size of the long answer in MB (0: skip it)")
    parser.add_argument("--format-check", type=int, nargs="?", const=10000000, metavar="COUNT",
                        help="compare the formatter with printf on COUNT random doubles, "
                             "then stop")
    args = parser.parse_args()
    source = os.path.abspath(args.source)
    if args.format_check is not None:
        format_check(source, args.format_check)
    quelt = build(source)
    with tempfile.TemporaryDirectory(prefix="quelt-bench-") as workdir:
        shutil.copy(os.path.join(HERE, os.pardir, "Sections.txt"), workdir)
        floor = build_floor(workdir)
        lines = session(quelt, floor, workdir, args.runs)
        kinds(quelt, floor, workdir, args.runs, lines)
        if args.token_mb > 0:
            token(quelt, workdir, args.token_mb)


if __name__ == "__main__":
    main()
