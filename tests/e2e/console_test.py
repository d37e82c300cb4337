#!/usr/bin/env python3
"""End-to-end tests of the console's failures and signals.

Usage: console_test.py <path-to-quelt> <project-source-dir> [group ...]
       console_test.py --list

A report that cannot be written, answers that cannot be read, an answer of
200 MB, a reader that goes away, and every signal that stops or ends the
program at a single-key read of a pseudo-terminal. Each run has its own
temporary working directory with a copy of the catalogue. Only the Python
standard library is used.
"""

import errno
import fcntl
import os
import resource
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import termios
import threading
import time
import unittest

import harness

QUELT = None   # the binary under test, from the command line
SOURCE = None  # the project's source directory, from the command line
TIMEOUT = 60   # seconds for a piped run
TERMINAL_TIMEOUT = 5  # seconds to wait for the program on the pseudo-terminal

MENU = ("\n      DESIGN SOFTWARE QUELT\n"
        + "*" * 33
        + "\nPRESS 1 FOR COLUMN DESIGN"
        "\nPRESS 2 FOR BEAM DESIGN"
        "\nPRESS 3 FOR BEAM-COLUMN DESIGN"
        "\nPRESS 4 TO EXIT"
        "\nEnter Your Choice: ")
CF_PROMPT = "Enter Cf (kN - Max Compressive axial force the column has to carry):"


def fixture(name):
    with open(os.path.join(SOURCE, "tests", "e2e", name), "rb") as f:
        return f.read()


skip_for_want_of = harness.skip_for_want_of


class Piped(unittest.TestCase):
    def workdir(self):
        workdir = tempfile.mkdtemp(prefix="quelt-console-")
        self.addCleanup(shutil.rmtree, workdir, True)
        shutil.copy(os.path.join(SOURCE, "Sections.txt"), workdir)
        return workdir

    def run_quelt(self, stdin, stdout, preexec_fn=None, argv=None):
        """Runs the program (or `argv`, a command that runs it); returns
        (status, stderr)."""
        p = subprocess.run(argv or [QUELT], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                           cwd=self.workdir(), timeout=TIMEOUT, preexec_fn=preexec_fn)
        return p.returncode, p.stderr.decode("ascii")


class Output(Piped):
    def test_a_report_that_cannot_be_written_ends_with_status_2_and_the_reason(self):
        column = fixture("column_design.in")
        cases = [
            # The menu goes out before the first key is read, and fails.
            ("full device", column, "/dev/full", None, errno.ENOSPC),
            ("closed stdout", column, None, lambda: os.close(1), errno.EBADF),
        ]
        for what, answers, path, preexec_fn, error in cases:
            with self.subTest(what=what):
                with tempfile.TemporaryFile() as stdin:
                    stdin.write(answers)
                    stdin.seek(0)
                    stdout = open(path, "wb") if path else subprocess.DEVNULL
                    try:
                        status, err = self.run_quelt(stdin, stdout, preexec_fn)
                    finally:
                        if path:
                            stdout.close()
                self.assertEqual(2, status)
                self.assertEqual("quelt: cannot write the report: %s\n" % os.strerror(error), err)

    def test_the_report_stops_at_the_first_write_that_fails(self):
        # A file size limit makes a write fail (with SIGXFSZ ignored, as "File
        # too large"): at 100000 bytes in the middle of the first sweep, and at
        # the size of the menu when the exit line goes out as the program
        # ends. The file keeps exactly the report up to the limit.
        column = fixture("column_design.in")
        menu = MENU.encode("ascii")
        cases = [
            (100000, column, fixture("column_design.out")[:100000]),
            (len(menu), b"4", menu),
        ]
        for size, answers, kept in cases:
            with self.subTest(limit=size):
                def limit():
                    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                    resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))

                with tempfile.TemporaryFile() as report:
                    with tempfile.TemporaryFile() as stdin:
                        stdin.write(answers)
                        stdin.seek(0)
                        status, err = self.run_quelt(stdin, report, limit)
                    report.seek(0)
                    written = report.read()
                self.assertEqual(2, status)
                self.assertEqual("quelt: cannot write the report: %s\n" % os.strerror(errno.EFBIG),
                                 err)
                self.assertEqual(kept, written)

    def test_a_file_size_limit_set_in_a_shell_is_a_failed_write(self):
        # `ulimit -f` in a subshell, which leaves SIGXFSZ at its default (that
        # ends a process with no word): the program ignores the signal itself,
        # so the write past the limit fails with EFBIG and is reported. The
        # file keeps the report up to the limit, in 512- or 1024-byte blocks
        # as the shell counts them.
        sh = shutil.which("sh")
        if sh is None:
            skip_for_want_of(self, "no sh to set a file size limit in")
        blocks = 200
        with tempfile.TemporaryFile() as report:
            with tempfile.TemporaryFile() as stdin:
                stdin.write(fixture("column_design.in"))
                stdin.seek(0)
                status, err = self.run_quelt(
                    stdin, report, argv=[sh, "-c", 'ulimit -f %d && exec "$0"' % blocks, QUELT])
            report.seek(0)
            written = report.read()
        self.assertEqual(2, status, err)
        self.assertEqual("quelt: cannot write the report: %s\n" % os.strerror(errno.EFBIG), err)
        self.assertIn(len(written), (blocks * 512, blocks * 1024))
        self.assertEqual(fixture("column_design.out")[:len(written)], written)

    def test_a_non_blocking_pipe_is_waited_on_not_taken_for_a_failure(self):
        # Another program can leave a pipe non-blocking (the flag belongs to
        # the pipe, not to one process): a write to a full pipe, or a read of
        # an empty one, then fails with EAGAIN, and the program waits until
        # it can go on. The report is the column transcript in full.
        golden = fixture("column_design.out")
        for piped in ("stdout", "stdin"):
            with self.subTest(nonblocking=piped):
                with tempfile.TemporaryFile() as answers:
                    answers.write(fixture("column_design.in"))
                    answers.seek(0)
                    out, status, err = (self.run_nonblocking_stdout(answers) if piped == "stdout"
                                        else self.run_nonblocking_stdin())
                self.assertEqual((0, b""), (status, err))
                self.assertTrue(out == golden, "the report is not the column transcript")

    def run_nonblocking_stdout(self, stdin):
        """The program writing into a non-blocking pipe of one page, read
        after it has filled; returns (report, status, stderr)."""
        r, w = os.pipe()
        fcntl.fcntl(w, fcntl.F_SETFL, fcntl.fcntl(w, fcntl.F_GETFL) | os.O_NONBLOCK)
        fcntl.fcntl(w, fcntl.F_SETPIPE_SZ, 4096)
        p = subprocess.Popen([QUELT], stdin=stdin, stdout=w, stderr=subprocess.PIPE,
                             cwd=self.workdir())
        os.close(w)
        with os.fdopen(r, "rb") as report:
            select.select([report], [], [], TIMEOUT)
            time.sleep(0.2)  # the pipe is full, and the program waits on it
            out = report.read()
        err = p.stderr.read()
        p.stderr.close()
        return out, p.wait(TIMEOUT), err

    def run_nonblocking_stdin(self):
        """The program reading a non-blocking pipe that is empty when it asks
        for the menu key; returns (report, status, stderr)."""
        r, w = os.pipe()
        fcntl.fcntl(r, fcntl.F_SETFL, fcntl.fcntl(r, fcntl.F_GETFL) | os.O_NONBLOCK)
        p = subprocess.Popen([QUELT], stdin=r, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             cwd=self.workdir())
        os.close(r)
        menu = p.stdout.read(len(MENU))  # written before the key is read
        time.sleep(0.2)  # the program reads the empty pipe
        with os.fdopen(w, "wb") as answers:
            answers.write(fixture("column_design.in"))
        out = menu + p.stdout.read()
        err = p.stderr.read()
        p.stdout.close()
        p.stderr.close()
        return out, p.wait(TIMEOUT), err

    def test_a_reader_that_goes_away_ends_the_program_by_SIGPIPE(self):
        p = subprocess.Popen([QUELT], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, cwd=self.workdir())
        p.stdin.write(fixture("column_design.in"))
        p.stdin.close()
        self.assertEqual(MENU.encode("ascii"), p.stdout.read(len(MENU)))
        p.stdout.close()  # the report of the design is far larger than a pipe holds
        self.assertEqual(-signal.SIGPIPE, p.wait(TIMEOUT))
        self.assertEqual(b"", p.stderr.read())
        p.stderr.close()


SCHEDULE_HEADER = ("id,design,Cf,Mf,L,Lu,ends,w1,Mmax,Ma,Mb,Mc,braced,member1,support1,support2,"
                   "member2\n")
COLUMN_ROW = "m%d,column,2500,,3500,8000,4,,,,,,,W310x97,2,,W310x60\n"  # the column transcript


class Batch(Piped):
    """A batch that a signal, a reader that goes away or a failed write
    interrupts: no temporary file is left, and no row of the summary is cut."""

    def batch_folder(self, rows):
        workdir = self.workdir()
        os.mkdir(os.path.join(workdir, "out"))
        with open(os.path.join(workdir, "s.csv"), "w", encoding="ascii") as f:
            f.write(SCHEDULE_HEADER + "".join(COLUMN_ROW % i for i in range(rows)))
        return workdir

    def leftovers(self, workdir):
        return [name for _, _, files in os.walk(workdir) for name in files if ".tmp" in name]

    def start(self, workdir, stdout, *args):
        return subprocess.Popen([QUELT, "--batch", "s.csv", "--jobs", "1", "--html", "page.html",
                                 "--reports", "out"] + list(args),
                                stdin=subprocess.DEVNULL, stdout=stdout, stderr=subprocess.PIPE,
                                cwd=workdir)

    def wait_for_reports(self, workdir, p):
        """Waits until the batch has its page's temporary file and has
        written reports."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline and p.poll() is None:
            if self.leftovers(workdir) and len(os.listdir(os.path.join(workdir, "out"))) > 10:
                return
            time.sleep(0.01)
        self.fail("the batch ended or never wrote its reports")

    def test_each_ending_signal_removes_the_temporary_files_and_ends_by_that_signal(self):
        for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=sig.name):
                workdir = self.batch_folder(20000)
                p = self.start(workdir, subprocess.DEVNULL, "--summary", "sum.csv")
                self.wait_for_reports(workdir, p)
                p.send_signal(sig)
                self.assertEqual(-sig, p.wait(TIMEOUT))
                p.stderr.close()
                self.assertEqual([], self.leftovers(workdir))
                self.assertFalse(os.path.exists(os.path.join(workdir, "page.html")))

    def test_a_reader_that_goes_away_leaves_no_temporary_file(self):
        workdir = self.batch_folder(20000)
        p = self.start(workdir, subprocess.PIPE)
        self.wait_for_reports(workdir, p)
        p.stdout.readline()
        p.stdout.close()  # the next summary row meets a pipe with no reader
        self.assertEqual(-signal.SIGPIPE, p.wait(TIMEOUT))
        self.assertEqual(b"", p.stderr.read())
        p.stderr.close()
        self.assertEqual([], self.leftovers(workdir))
        # The same through a shell's pipe to head, which sees head's status.
        sh = shutil.which("sh")
        if sh is None:
            skip_for_want_of(self, "no sh to pipe into head")
        shell = subprocess.run([sh, "-c", '"$0" --batch s.csv --jobs 1 --html page.html '
                                '--reports out | head -n 1', QUELT], cwd=workdir,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
        self.assertEqual((0, b""), (shell.returncode, shell.stderr))
        self.assertTrue(shell.stdout.startswith(b"id,design,"), shell.stdout)
        self.assertEqual([], self.leftovers(workdir))

    def test_a_failed_write_of_the_summary_leaves_whole_rows_and_names_the_file(self):
        workdir = self.batch_folder(100)
        plain = subprocess.run([QUELT, "--batch", "s.csv"], cwd=workdir, stdout=subprocess.PIPE,
                               timeout=TIMEOUT).stdout
        limit = 8 * 1024  # `ulimit -f 8`: 8 KiB of a summary of about 13 KiB
        kept = b""
        for row in plain.splitlines(keepends=True):
            if len(kept) + len(row) > limit:
                break
            kept += row

        def limited():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        p = subprocess.run([QUELT, "--batch", "s.csv", "--summary", "sum.csv"], cwd=workdir,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT,
                           preexec_fn=limited)
        self.assertEqual((2, b"quelt: cannot write the summary: sum.csv: %s\n"
                          % os.strerror(errno.EFBIG).encode("ascii")), (p.returncode, p.stderr))
        with open(os.path.join(workdir, "sum.csv"), "rb") as f:
            self.assertEqual(kept, f.read())
        self.assertLess(len(kept), limit)
        self.assertGreater(len(kept), limit - 200)  # only the row that crossed the limit is gone
        # Standard output appended to a file (`>>`) that holds a row already:
        # that row stays, and the summary's rows after it are whole.
        earlier = b"earlier,row\n"
        kept = earlier
        for row in plain.splitlines(keepends=True):
            if len(kept) + len(row) > limit:
                break
            kept += row
        path = os.path.join(workdir, "all.csv")
        with open(path, "wb") as f:
            f.write(earlier)
        appended = os.open(path, os.O_WRONLY | os.O_APPEND)  # as a shell opens it: offset 0
        try:
            p = subprocess.run([QUELT, "--batch", "s.csv"], cwd=workdir, stdout=appended,
                               stderr=subprocess.PIPE, timeout=TIMEOUT, preexec_fn=limited)
        finally:
            os.close(appended)
        self.assertEqual(2, p.returncode, p.stderr)
        with open(path, "rb") as f:
            self.assertEqual(kept, f.read())
        # A full device: the summary on standard output, and one of our own
        # with /dev/full's numbers as the named summary.
        enospc = os.strerror(errno.ENOSPC).encode("ascii")
        with open("/dev/full", "wb") as full:
            p = subprocess.run([QUELT, "--batch", "s.csv"], cwd=workdir, stdout=full,
                               stderr=subprocess.PIPE, timeout=TIMEOUT)
        self.assertEqual((2, b"quelt: cannot write the summary: standard output: %s\n" % enospc),
                         (p.returncode, p.stderr))
        if os.geteuid() == 0:
            os.mknod(os.path.join(workdir, "full"), stat.S_IFCHR | 0o666,
                     os.stat("/dev/full").st_rdev)
            p = subprocess.run([QUELT, "--batch", "s.csv", "--summary", "full"], cwd=workdir,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
            self.assertEqual((2, b"", b"quelt: cannot write the summary: full: %s\n" % enospc),
                             (p.returncode, p.stdout, p.stderr))
            self.assertTrue(stat.S_ISCHR(os.lstat(os.path.join(workdir, "full")).st_mode))


class Input(Piped):
    def test_answers_that_cannot_be_read_end_with_status_2_and_the_reason(self):
        directory = os.open(tempfile.gettempdir(), os.O_RDONLY)
        self.addCleanup(os.close, directory)
        cases = [
            ("closed stdin", subprocess.DEVNULL, lambda: os.close(0), errno.EBADF),
            ("a directory", directory, None, errno.EISDIR),
        ]
        for what, stdin, preexec_fn, error in cases:
            with self.subTest(what=what):
                with tempfile.TemporaryFile() as out:
                    status, err = self.run_quelt(stdin, out, preexec_fn)
                    out.seek(0)
                    # The menu is drawn; the failure comes with its first key.
                    self.assertEqual(MENU.encode("ascii"), out.read())
                self.assertEqual(2, status)
                self.assertEqual("quelt: cannot read the answers: %s\n" % os.strerror(error), err)

    def test_an_answer_of_200_MB_is_refused_without_being_kept(self):
        # Menu key 1, then 200 MB of digits with no white space where Cf is
        # asked, and " 9" on the same line: the token is too long to be a
        # number, so the prompt's message comes, " 9" goes with the line, and
        # the column design of column_design.in follows unchanged.
        lines = fixture("column_design.in").split(b"\n")
        p = subprocess.Popen([QUELT], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, cwd=self.workdir())

        def answer():
            try:
                p.stdin.write(lines[0] + b"\n")
                chunk = b"1" * (1 << 20)
                for _ in range(200):
                    p.stdin.write(chunk)
                p.stdin.write(b" 9\n" + b"\n".join(lines[1:]))
                p.stdin.close()
            except BrokenPipeError:
                pass  # the program ended early: the checks below say why

        writer = threading.Thread(target=answer)
        writer.start()
        out = p.stdout.read()
        err = p.stderr.read()
        writer.join()
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
        p.stdout.close()
        p.stderr.close()
        self.assertEqual((0, b""), (p.returncode, err))
        golden = fixture("column_design.out").decode("ascii")
        expected = golden.replace(CF_PROMPT, CF_PROMPT + "Please enter a number.\n" + CF_PROMPT, 1)
        self.assertTrue(out.decode("ascii") == expected, "the report is not the column transcript"
                        " with one refusal at Cf")
        # The peak of the child includes the size of this Python process at
        # the fork (the kernel keeps the high-water mark across exec), some
        # MB; a program that kept the token would need more than 200 MB.
        self.assertLess(usage.ru_maxrss * 1024, 64 << 20)


# Session leader of the pseudo-terminal, as a shell is: it makes the terminal
# its controlling terminal, starts the program in a process group of its own
# in the foreground (so that the program can be stopped: a process group whose
# parent is outside its session is never stopped by SIGTSTP), with the signals
# named after the program's path ignored (and QUELT_SESSION_PRELOAD, if set,
# preloaded into it), and reports on its stdout every change of the
# program's state.
SESSION = r"""
import fcntl, os, resource, signal, sys, termios
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
fcntl.ioctl(0, termios.TIOCSCTTY, 0)
pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    os.tcsetpgrp(0, os.getpid())
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)
    for sig in sys.argv[2:]:
        signal.signal(int(sig), signal.SIG_IGN)
    if "QUELT_SESSION_PRELOAD" in os.environ:
        os.environ["LD_PRELOAD"] = os.environ.pop("QUELT_SESSION_PRELOAD")
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # no core file for SIGQUIT
    os.dup2(0, 1)
    os.dup2(0, 2)
    os.execv(sys.argv[1], [sys.argv[1]])
print("pid", pid, flush=True)
while True:
    _, status = os.waitpid(pid, os.WUNTRACED | os.WCONTINUED)
    if os.WIFSTOPPED(status):
        print("stopped", os.WSTOPSIG(status), flush=True)
    elif os.WIFCONTINUED(status):
        print("continued", flush=True)
    elif os.WIFSIGNALED(status):
        print("signaled", os.WTERMSIG(status), flush=True)
        break
    else:
        print("exited", os.WEXITSTATUS(status), flush=True)
        break
"""


class Terminal:
    """The program at a pseudo-terminal in line mode with echo, started with
    the signals `ignore` ignored, after `typeahead` was typed; with `fault`,
    the fault library makes that fault of its system calls."""

    def __init__(self, workdir, ignore=(), typeahead=b"", fault=None):
        self.master, self.slave = os.openpty()
        mode = termios.tcgetattr(self.slave)
        mode[1] |= termios.OPOST | termios.ONLCR
        mode[3] |= termios.ICANON | termios.ECHO | termios.ISIG
        mode[6][termios.VINTR] = b"\x03"
        mode[6][termios.VQUIT] = b"\x1c"
        mode[6][termios.VSUSP] = b"\x1a"
        mode[6][termios.VEOF] = b"\x04"
        termios.tcsetattr(self.slave, termios.TCSANOW, mode)
        self.before = termios.tcgetattr(self.slave)
        if typeahead:
            os.write(self.master, typeahead)
        env = dict(os.environ)
        if fault:
            env.update(QUELT_SESSION_PRELOAD=os.environ["QUELT_TERMINAL_FAULTS"],
                       QUELT_TERMINAL_FAULT=fault,
                       # A sanitizer build's runtime would refuse a library loaded before it.
                       ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "")
                       + ":verify_asan_link_order=0")
        self.session = subprocess.Popen([sys.executable, "-c", SESSION, QUELT]
                                        + [str(int(sig)) for sig in ignore], cwd=workdir, env=env,
                                        stdin=self.slave, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        self.output = b""
        self.pos = 0
        self.pid = int(self.event().split()[1])

    def close(self):
        if self.session.poll() is None:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass  # it has just ended; the session is about to say so
            self.session.wait(TIMEOUT)
        self.session.stdout.close()
        os.close(self.master)
        os.close(self.slave)

    def event(self):
        """The next change of the program's state, as the session reports it."""
        stream = self.session.stdout
        deadline = time.monotonic() + TERMINAL_TIMEOUT
        while not select.select([stream], [], [], 0)[0]:
            if time.monotonic() > deadline:
                raise AssertionError("the program's state did not change; last bytes: %r"
                                     % self.output[-200:])
            self._read(0.02)
        return stream.readline().decode("ascii").strip()

    def _read(self, timeout):
        if select.select([self.master], [], [], timeout)[0]:
            try:
                self.output += os.read(self.master, 65536)
            except OSError:
                pass

    def read_until(self, pattern):
        """The bytes after those already read, up to and including `pattern`."""
        deadline = time.monotonic() + TERMINAL_TIMEOUT
        while self.output.find(pattern, self.pos) < 0:
            if time.monotonic() > deadline:
                raise AssertionError("no %r on the terminal; last bytes: %r"
                                     % (pattern, self.output[-200:]))
            self._read(0.05)
        start, self.pos = self.pos, self.output.find(pattern, self.pos) + len(pattern)
        return self.output[start:self.pos]

    def mode(self):
        return termios.tcgetattr(self.slave)

    def wait_mode(self, canonical, echo):
        deadline = time.monotonic() + TERMINAL_TIMEOUT
        while True:
            lflag = self.mode()[3]
            if bool(lflag & termios.ICANON) == canonical and bool(lflag & termios.ECHO) == echo:
                return
            if time.monotonic() > deadline:
                raise AssertionError("the terminal never reached ICANON=%s ECHO=%s"
                                     % (canonical, echo))
            self._read(0.01)

    def type(self, data):
        os.write(self.master, data)


PROMPT = b"Enter Your Choice: "
PAUSE = b"Press any key to continue . . . "
CLEAR_SCREEN = b"\x1b[H\x1b[2J"


def on_terminal(text):
    return text.replace("\n", "\r\n").encode("ascii")


class TerminalConsole(unittest.TestCase):
    def start(self, ignore=(), typeahead=b"", fault=None):
        """The program without a catalogue, so that key 1 reaches the pause
        at once."""
        workdir = tempfile.mkdtemp(prefix="quelt-console-pty-")
        self.addCleanup(shutil.rmtree, workdir, True)
        if fault and not os.environ.get("QUELT_TERMINAL_FAULTS"):
            skip_for_want_of(self, "QUELT_TERMINAL_FAULTS names no library of terminal faults"
                             " (ctest names the one it builds)")
        try:
            term = Terminal(workdir, ignore, typeahead, fault)
        except (OSError, subprocess.SubprocessError) as e:
            skip_for_want_of(self, "no pseudo-terminal to run on: %s" % e)
        self.addCleanup(term.close)
        return term

    def at_menu_key(self, term):
        term.read_until(PROMPT)
        term.wait_mode(canonical=False, echo=True)

    def at_pause(self, term):
        self.at_menu_key(term)
        term.type(b"1")
        term.read_until(PAUSE)
        term.wait_mode(canonical=False, echo=False)

    def exit_from(self, term, where):
        """Ends the program with key 4 at the menu, or with a key at the pause
        and then key 4; the program must have acted on no other key."""
        if where == "pause":
            term.type(b"x")
            self.assertEqual(b"\r\n" + CLEAR_SCREEN + on_terminal(MENU), term.read_until(PROMPT))
            term.wait_mode(canonical=False, echo=True)
        term.type(b"4")
        self.assertEqual("exited 0", term.event())
        self.assertEqual(term.before, term.mode())
        self.assertNotIn(b"INVALID SELECTION", term.output)

    def test_a_signal_that_ends_the_program_leaves_the_terminal_as_it_was(self):
        signals = [
            ("Ctrl-C", lambda t: t.type(b"\x03"), signal.SIGINT),
            ("Ctrl-\\", lambda t: t.type(b"\x1c"), signal.SIGQUIT),
            ("SIGTERM", lambda t: os.kill(t.pid, signal.SIGTERM), signal.SIGTERM),
            ("SIGHUP", lambda t: os.kill(t.pid, signal.SIGHUP), signal.SIGHUP),
        ]
        for where, reach in (("menu key", self.at_menu_key), ("pause", self.at_pause)):
            for how, send, sig in signals:
                with self.subTest(how=how, at=where):
                    term = self.start()
                    reach(term)
                    self.assertNotEqual(term.before, term.mode())
                    send(term)
                    self.assertEqual("signaled %d" % sig, term.event())
                    self.assertEqual(term.before, term.mode())

    def test_after_a_stop_and_continue_the_key_acts_without_enter_again(self):
        # The menu key is echoed by the terminal, the pause key is not.
        for where, reach, echo in (("menu key", self.at_menu_key, True),
                                   ("pause", self.at_pause, False)):
            with self.subTest(at=where):
                term = self.start()
                reach(term)
                for _ in range(2):  # the handler is there again for the second
                    term.type(b"\x1a")  # Ctrl-Z
                    self.assertEqual("stopped %d" % signal.SIGTSTP, term.event())
                    self.assertEqual(term.before, term.mode())
                    os.kill(term.pid, signal.SIGCONT)
                    self.assertEqual("continued", term.event())
                    term.wait_mode(canonical=False, echo=echo)
                if echo:
                    term.type(b"4")  # no Enter
                    term.read_until(b"4\r\nYOU SELECTED EXIT\r\n")
                else:
                    term.type(b"x")
                    self.assertEqual(b"\r\n" + CLEAR_SCREEN + on_terminal(MENU),
                                     term.read_until(PROMPT))
                    term.wait_mode(canonical=False, echo=True)
                    term.type(b"4")
                self.assertEqual("exited 0", term.event())
                self.assertEqual(term.before, term.mode())

    def test_after_SIGSTOP_and_SIGCONT_the_key_acts_without_enter_again(self):
        # SIGSTOP cannot be caught: the terminal keeps the single-key mode
        # while the program is stopped, and a shell puts line mode back
        # meanwhile. SIGCONT gives the waiting key read its mode again.
        for where, reach, echo in (("menu", self.at_menu_key, True),
                                   ("pause", self.at_pause, False)):
            with self.subTest(at=where):
                term = self.start()
                reach(term)
                os.kill(term.pid, signal.SIGSTOP)
                self.assertEqual("stopped %d" % signal.SIGSTOP, term.event())
                termios.tcsetattr(term.slave, termios.TCSANOW, term.before)
                os.kill(term.pid, signal.SIGCONT)
                self.assertEqual("continued", term.event())
                term.wait_mode(canonical=False, echo=echo)
                self.exit_from(term, where)

    def test_a_signal_ignored_when_the_program_started_stays_ignored(self):
        # As `trap '' INT QUIT; exec quelt`, or a background job of a shell
        # without job control, leaves them. A signal is pending before a key
        # typed after it can be read, so the next thing the program does is
        # what the key asks: an ignored signal changed nothing. The signals
        # still handled end the program with the terminal as it was.
        keys = {signal.SIGINT: b"\x03", signal.SIGQUIT: b"\x1c", signal.SIGTSTP: b"\x1a"}
        every = [signal.SIGINT, signal.SIGQUIT, signal.SIGTSTP, signal.SIGTERM, signal.SIGHUP]
        for ignored in ([signal.SIGINT, signal.SIGQUIT], every):
            for where, reach in (("menu", self.at_menu_key), ("pause", self.at_pause)):
                with self.subTest(ignored=[s.name for s in ignored], at=where):
                    term = self.start(ignore=ignored)
                    reach(term)
                    for sig in ignored:
                        if sig in keys:
                            term.type(keys[sig])
                        else:
                            os.kill(term.pid, sig)
                    if ignored == every:
                        self.exit_from(term, where)
                    else:
                        os.kill(term.pid, signal.SIGTERM)
                        self.assertEqual("signaled %d" % signal.SIGTERM, term.event())
                        self.assertEqual(term.before, term.mode())

    def test_an_arrow_or_function_key_is_one_key(self):
        # The bytes of its escape sequence come together: at the menu each of
        # these is one invalid key, at the pause the one key that ends it (so
        # the menu after it waits for a key of its own). The Escape key alone
        # and Alt with a letter are one key too.
        keys = [b"\x1b[A", b"\x1b[15~", b"\x1bOP", b"\x1b[[A", b"\x1b[1;5C", b"\x1b", b"\x1bx"]
        for key in keys:
            with self.subTest(key=key, at="menu"):
                term = self.start()
                self.at_menu_key(term)
                term.type(key)
                self.assertIn(b"INVALID SELECTION...Please try again\r\n" + on_terminal(MENU),
                              term.read_until(PROMPT))
                term.wait_mode(canonical=False, echo=True)
                term.type(b"4")
                self.assertEqual("exited 0", term.event())
                self.assertEqual(1, term.output.count(b"INVALID SELECTION"))
            with self.subTest(key=key, at="pause"):
                term = self.start()
                self.at_pause(term)
                term.type(key)
                self.assertEqual(b"\r\n" + CLEAR_SCREEN + on_terminal(MENU), term.read_until(PROMPT))
                term.wait_mode(canonical=False, echo=True)
                term.type(b"4")
                self.assertEqual("exited 0", term.event())
                self.assertNotIn(b"INVALID SELECTION", term.output)

    def test_a_key_typed_before_the_menu_is_drawn_is_the_menu_key(self):
        # Typed ahead in line mode, echoed by the terminal at once: the change
        # to the single-key mode keeps it, and the program acts on it.
        term = self.start(typeahead=b"4")
        self.assertEqual("exited 0", term.event())
        self.assertEqual(b"4" + on_terminal(MENU + "\nYOU SELECTED EXIT\n\n\n"),
                         term.read_until(b"YOU SELECTED EXIT\r\n\r\n\r\n"))
        self.assertEqual(term.before, term.mode())

    def test_where_the_single_key_mode_is_unsafe_or_refused_keys_are_lines(self):
        # A handler that cannot be installed (its signal could leave the
        # terminal without line mode), a tcsetattr that fails, and one that
        # "succeeds" without clearing ICANON: the terminal stays in line mode,
        # and a key is the first byte of a line typed with Enter. The rest of
        # that line goes with it, so neither "y" nor the Enter after the pause
        # key becomes a menu key.
        for fault in ("sigaction", "tcsetattr", "unchanged"):
            with self.subTest(fault=fault):
                term = self.start(fault=fault)
                term.read_until(PROMPT)
                term.type(b"1\n")
                term.read_until(PAUSE)
                term.type(b"xy\n")
                self.assertEqual(b"xy\r\n\r\n" + CLEAR_SCREEN + on_terminal(MENU),
                                 term.read_until(PROMPT))
                term.type(b"4\n")
                self.assertEqual("exited 0", term.event())
                self.assertEqual(term.before, term.mode())
                self.assertNotIn(b"INVALID SELECTION", term.output)

    def test_ctrl_d_at_the_menu_ends_the_program_with_status_0(self):
        term = self.start()
        self.at_menu_key(term)
        term.type(b"\x04")
        self.assertEqual("exited 0", term.event())
        self.assertEqual(term.before, term.mode())
        self.assertNotIn(b"INVALID SELECTION", term.output)


def groups():
    """The names of the test classes of this file that hold tests, in file order."""
    return harness.groups(globals())


if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:  # one ctest entry a group
        print("\n".join(groups()))
        sys.exit(0)
    if len(sys.argv) < 3:
        sys.stderr.write("usage: %s <path-to-quelt> <project-source-dir> [group ...]\n"
                         "       %s --list\n" % (sys.argv[0], sys.argv[0]))
        sys.exit(2)
    QUELT = os.path.abspath(sys.argv[1])
    SOURCE = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
