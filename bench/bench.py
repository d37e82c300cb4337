#!/usr/bin/env python3
"""Times quelt on a scripted session against cat of the report it writes.

Usage: python3 bench/bench.py [--source DIR] [--runs N] [--token-mb M]

Builds a Release binary in DIR/build-bench (DIR is the project source, by
default the one holding this script) and runs session.txt next to this script:
30 designs on the bundled catalogue, ten columns, ten beams and ten
beam-columns, each with its own loads, lengths, end conditions and adjoining
members, each ending with "Final Section chosen is". One run keeps the report;
then the program and `cat` of that report run in turn, N times each, both
writing to a file, and the script prints their medians, the ratio of the
medians and the peak memory of the program. Last, one answer of M megabytes
without white space goes through a pipe, and the script prints how long the
program took to refuse it and its peak memory. Only figures are printed:
nothing is asserted about them. Peak memory needs GNU time (/usr/bin/time,
Debian package "time").
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DESIGNS = 30
GNU_TIME = "/usr/bin/time"


def build(source):
    folder = os.path.join(source, "build-bench")
    subprocess.run(["cmake", "-S", source, "-B", folder, "-DCMAKE_BUILD_TYPE=Release"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", folder, "--target", "quelt", "-j4"], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(folder, "quelt")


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


def session(quelt, workdir, runs):
    kept = os.path.join(workdir, "transcript.txt")
    report = os.path.join(workdir, "report.txt")
    with open(os.path.join(HERE, "session.txt"), "rb") as answers, open(kept, "wb") as out:
        status, _, peak = peak_memory([quelt], answers, out, workdir)
    with open(kept, encoding="ascii") as f:
        finals = f.read().count("Final Section chosen is")
    if status != 0 or finals != DESIGNS:
        sys.exit("the session did not complete: status %d, %d of %d designs"
                 % (status, finals, DESIGNS))
    programs = {"quelt": ([quelt], os.path.join(HERE, "session.txt")),
                "cat": ([shutil.which("cat"), kept], os.devnull)}
    times = {name: [] for name in programs}
    for _ in range(runs):
        for name, (argv, stdin_path) in programs.items():
            with open(stdin_path, "rb") as stdin, open(report, "wb") as out:
                times[name].append(run(argv, stdin, out, workdir)[1])
    q = statistics.median(times["quelt"])
    c = statistics.median(times["cat"])
    print("session of %d designs, %d bytes, %d alternating runs: quelt %.1f ms, cat %.1f ms, "
          "ratio %.2f; peak memory %s"
          % (DESIGNS, os.path.getsize(kept), runs, q * 1000, c * 1000, q / c, mib(peak)))


def token(quelt, workdir, megabytes):
    """Menu key 1, then one answer of `megabytes` MB without white space; the
    input then ends inside the design."""
    chunk = b"x" * (1 << 20)
    feed = [b"1\n"] + [chunk] * megabytes + [b"\n"]
    status, seconds, peak = peak_memory([quelt], subprocess.PIPE, subprocess.DEVNULL, workdir,
                                        feed)
    print("answer of %d MB without white space: %.2f s, peak memory %s, status %d"
          % (megabytes, seconds, mib(peak), status))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", default=os.path.dirname(HERE),
                        help="project source to build (default: this one)")
    parser.add_argument("--runs", type=int, default=11, help="runs of each program")
    parser.add_argument("--token-mb", type=int, default=200,
                        help="size of the long answer in MB (0: skip it)")
    args = parser.parse_args()
    quelt = build(os.path.abspath(args.source))
    with tempfile.TemporaryDirectory(prefix="quelt-bench-") as workdir:
        shutil.copy(os.path.join(HERE, os.pardir, "Sections.txt"), workdir)
        session(quelt, workdir, args.runs)
        if args.token_mb > 0:
            token(quelt, workdir, args.token_mb)


if __name__ == "__main__":
    main()
