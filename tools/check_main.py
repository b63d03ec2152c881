"""The command line the checkers share: --root, one line per problem, the exit status."""

import argparse
import sys
from pathlib import Path

DEFAULT_ROOT = Path(__file__).resolve().parent.parent


def run(doc, check, kind, argv=None):
    """Runs check(root) -> (problems, summary); prints the problems and exits 1, or the summary."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--root", type=Path, default=DEFAULT_ROOT,
                        help="repository root (default: the one holding this script)")
    args = parser.parse_args(argv)
    problems, summary = check(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} {kind} problem(s)", file=sys.stderr)
        return 1
    print(summary)
    return 0
