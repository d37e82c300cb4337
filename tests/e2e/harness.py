"""What every end-to-end script of this folder shares: its groups of tests,
one ctest entry a group, and its command line.

    SCRIPT --list
    SCRIPT <path-to-quelt> <project-source-dir> [group ...] [-- EMULATOR ...]

A script passes its globals; main() sets its QUELT, SOURCE and EMULATOR (the
command that runs quelt.exe under wine, or none) before its tests run."""

import os
import sys
import unittest


def groups(namespace):
    """The names of the test classes in `namespace` that hold tests, in file order."""
    loader = unittest.TestLoader()
    return [name for name, value in namespace.items()
            if isinstance(value, type) and issubclass(value, unittest.TestCase)
            and loader.getTestCaseNames(value)]


def skip_for_want_of(test, reason):
    """Skips `test` for want of a tool on this machine; in CI (CI=true),
    where every tool is installed, that is a failure instead."""
    if os.environ.get("CI") == "true":
        test.fail("CI=true, and the test cannot run: %s" % reason)
    test.skipTest(reason)


def main(namespace):
    """Lists the groups of the script whose globals are `namespace`, or runs
    the groups its command line names (all where it names none)."""
    args = sys.argv[1:]
    if args == ["--list"]:
        print("\n".join(groups(namespace)))
        sys.exit(0)
    if "--" in args:
        namespace["EMULATOR"] = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    if len(args) < 2:
        sys.stderr.write(namespace["__doc__"] or "usage: %s <path-to-quelt> <project-source-dir>\n"
                         % sys.argv[0])
        sys.exit(2)
    namespace["QUELT"] = os.path.abspath(args[0])
    namespace["SOURCE"] = os.path.abspath(args[1])
    unittest.main(argv=[sys.argv[0]] + args[2:], verbosity=2)
