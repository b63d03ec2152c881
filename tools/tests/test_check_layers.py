"""Tests of tools/check_layers.py.

Each case writes a tiny repository tree (the layer order and the allowed table in
docs/architecture.md, a few sources) with one thing changed, and expects exactly the problems
that change should cause: every expected pattern must match a reported line, and every
reported line must match an expected pattern.
Run from the repository root:  python3 -m unittest discover -s tools/tests
"""

import contextlib
import io
import re
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

import check_layers as cl  # noqa: E402

DOC = """# Architecture as built

## References against the grain

Layers, lowest first: `engine < framework < data < game < services < app`.

| file | may include | why |
|---|---|---|
| `game/Screen.cpp` | services | the screen logs its taps |

## Departures from the plan
| `data/Words.cpp` | game | a table outside the section allows nothing |
"""
ROW_LINE = 9  # the line of the game/Screen.cpp row in DOC

SOURCES = {
    "engine/Core.h": "#pragma once\n",
    "data/Words.cpp": '#include "data/Words.h"\n\n#include "engine/Core.h"\n#include "framework/Log.h"\n',
    "game/Screen.cpp": '#include "game/Screen.h"\n\n#include "data/Words.h"\n'
                       '#include "services/Analytics.h"\n',
    "services/Analytics.h": '#pragma once\n#include "game/Screen.h"\n',
    "tests/Check.cpp": '#include "app/Main.h"\n',  # not a layer
}


def source(rel, old, new):
    def edit(files, doc):
        assert old in files[rel], f"{rel} lacks {old!r}"
        files[rel] = files[rel].replace(old, new, 1)
        return doc
    return edit


def doc_edit(old, new):
    def edit(files, doc):
        assert old in doc, f"the doc lacks {old!r}"
        return doc.replace(old, new, 1)
    return edit


# name, edits, expected patterns (none: the tree passes)
CASES = [
    ("lower and own-layer includes and allowed ones pass", [], []),
    ("a new upward include fails with its file and line",
     [source("data/Words.cpp", '#include "framework/Log.h"\n',
             '#include "framework/Log.h"\n#include "game/Screen.h"\n')],
     [r'^data/Words\.cpp:5: includes "game/Screen\.h": game lies above data, and '
      r"docs/architecture\.md allows this file no game include$"]),
    ("any include form counts",
     [source("data/Words.cpp", '#include "engine/Core.h"', '  #  include <services/Analytics.h>')],
     [r'^data/Words\.cpp:3: includes "services/Analytics\.h"']),
    ("an allowed file reaching a layer not allowed to it fails",
     [source("game/Screen.cpp", '#include "data/Words.h"', '#include "app/Main.h"')],
     [r'^game/Screen\.cpp:3: includes "app/Main\.h": app lies above game']),
    ("a row that no include needs any more fails",
     [source("game/Screen.cpp", '#include "services/Analytics.h"\n', "")],
     [rf"^docs/architecture\.md:{ROW_LINE}: game/Screen\.cpp includes nothing of services any "
      r"more; drop the row$"]),
    ("a row without a reason allows nothing",
     [doc_edit("| services | the screen logs its taps |", "| services | |")],
     [rf"^docs/architecture\.md:{ROW_LINE}: game/Screen\.cpp: no reason given",
      r'^game/Screen\.cpp:4: includes "services/Analytics\.h"']),
    ("a row towards a lower layer is refused",
     [doc_edit("| services | the screen", "| data | the screen")],
     [rf"^docs/architecture\.md:{ROW_LINE}: game/Screen\.cpp: data is not above game",
      r'^game/Screen\.cpp:4: includes "services/Analytics\.h"']),
    ("a row naming no layer is refused",
     [doc_edit("| services | the screen", "| network | the screen")],
     [rf"^docs/architecture\.md:{ROW_LINE}: game/Screen\.cpp: network is not a layer",
      r'^game/Screen\.cpp:4: includes "services/Analytics\.h"']),
    ("the order is the doc's",
     [doc_edit("data < game < services", "data < services < game")],
     [r'^services/Analytics\.h:2: includes "game/Screen\.h": game lies above services',
      rf"^docs/architecture\.md:{ROW_LINE}: game/Screen\.cpp: services is not above game"]),
    ("a doc without the order line is refused",
     [doc_edit("Layers, lowest first:", "Layers:")],
     [r'^docs/architecture\.md: no line "Layers, lowest first']),
    ("a doc without the section is refused",
     [doc_edit("## References against the grain", "## Other references")],
     [r'^docs/architecture\.md: no section "## References against the grain"']),
]


def write_tree(root, edits):
    files = dict(SOURCES)
    doc = DOC
    for edit in edits:
        doc = edit(files, doc)
    for rel, text in {**files, "docs/architecture.md": doc}.items():
        path = Path(root) / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, edits, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, edits)
                problems, summary = cl.check(root)
                for pattern in expected:
                    self.assertTrue(any(re.search(pattern, p) for p in problems),
                                    f"no problem matches {pattern!r}; got:\n" + "\n".join(problems))
                for p in problems:
                    self.assertTrue(any(re.search(pattern, p) for pattern in expected),
                                    f"unexpected problem {p!r}")
                if not expected:
                    self.assertEqual(summary, "layering ok: engine < framework < data < game < "
                                              "services < app; 1 upward includes, all in the 1 "
                                              "allowed files and layers")

    def test_main_exit_codes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, [])
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                self.assertEqual(cl.main(["--root", root]), 0)
            self.assertTrue(out.getvalue().startswith("layering ok: "))
            write_tree(root, CASES[1][1])
            out = io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(cl.main(["--root", root]), 1)
            self.assertTrue(out.getvalue().startswith("data/Words.cpp:5: "), out.getvalue())


if __name__ == "__main__":
    unittest.main()
