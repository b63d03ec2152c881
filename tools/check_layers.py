#!/usr/bin/env python3
"""Checks that no source file includes a header of a higher layer unless the docs allow it.

Run from anywhere:  python3 tools/check_layers.py [--root DIR]
The layer order and the allowed references come from the section "References against the
grain" of docs/architecture.md: a line "Layers, lowest first: `a < b < ...`" and a table whose
rows are  | `file` | layer | reason |  (that file may include that layer's headers).
Prints one line per problem, "<file>:<line>: <problem>", and exits 1; otherwise prints a
"layering ok: ..." summary and exits 0.
"""

import re
import sys
from dataclasses import dataclass
from pathlib import Path

TOOLS_DIR = Path(__file__).resolve().parent
if str(TOOLS_DIR) not in sys.path:
    sys.path.insert(0, str(TOOLS_DIR))
import check_main  # noqa: E402

DOC = Path("docs") / "architecture.md"
SECTION = "References against the grain"
SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")

_ORDER = re.compile(r"Layers, lowest first: `([^`]+)`")
_ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|\s*([A-Za-z_]+)\s*\|(.*)\|\s*$")
_INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')


@dataclass(frozen=True)
class Allowance:
    file: str
    layer: str
    reason: str
    line: int  # in the doc


def _section(text):
    """(first line number, lines) of the section, or None."""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith("## ") and line[3:].strip() == SECTION:
            end = next((j for j in range(i + 1, len(lines)) if lines[j].startswith("## ")),
                       len(lines))
            return i + 1, lines[i + 1:end]
    return None


def read_doc(doc_text, doc_name=str(DOC)):
    """(order, allowances, problems) from the architecture document's text; a row with a
    problem is reported and left out of the allowances."""
    found = _section(doc_text)
    if found is None:
        return [], [], [f"{doc_name}: no section \"## {SECTION}\""]
    start, lines = found
    order, allowances, problems = [], [], []
    for offset, line in enumerate(lines, start + 1):
        m = _ORDER.search(line)
        if m and not order:
            order = [name.strip() for name in m.group(1).split("<")]
        row = _ROW.match(line)
        if row:
            allowances.append(Allowance(row.group(1), row.group(2), row.group(3).strip(), offset))
    if not order or any(not name for name in order):
        return [], [], [f"{doc_name}: no line \"Layers, lowest first: `a < b < ...`\" in the section"]
    valid = []
    for a in allowances:
        where = f"{doc_name}:{a.line}"
        home = layer_of(a.file, order)
        if a.layer not in order:
            problems.append(f"{where}: {a.file}: {a.layer} is not a layer")
        elif not a.reason:
            problems.append(f"{where}: {a.file}: no reason given for its {a.layer} includes")
        elif home is None:
            problems.append(f"{where}: {a.file} lies in no layer")
        elif order.index(a.layer) <= order.index(home):
            problems.append(f"{where}: {a.file}: {a.layer} is not above {home}")
        else:
            valid.append(a)
    return order, valid, problems


def layer_of(path, order):
    top = path.split("/", 1)[0]
    return top if top in order else None


def upward_includes(root, order):
    """(file, line, included path, its layer) for every include of a higher layer."""
    out = []
    for layer in order:
        base = Path(root) / layer
        if not base.is_dir():
            continue
        for p in sorted(base.rglob("*")):
            if not p.is_file() or p.suffix not in SUFFIXES:
                continue
            rel = p.relative_to(root).as_posix()
            text = p.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                m = _INCLUDE.match(line)
                if not m:
                    continue
                target = layer_of(m.group(1), order)
                if target and order.index(target) > order.index(layer):
                    out.append((rel, number, m.group(1), target))
    return out


def check(root, doc_text=None):
    """(problems, summary) for a repository tree."""
    root = Path(root)
    if doc_text is None:
        doc_path = root / DOC
        if not doc_path.is_file():
            return [f"{DOC}: missing"], ""
        doc_text = doc_path.read_text(encoding="utf-8")
    order, allowances, problems = read_doc(doc_text)
    if not order:
        return problems, ""
    allowed = {(a.file, a.layer) for a in allowances}
    used = set()
    found = upward_includes(root, order)
    for rel, number, included, target in found:
        if (rel, target) in allowed:
            used.add((rel, target))
            continue
        problems.append(f"{rel}:{number}: includes \"{included}\": {target} lies above "
                        f"{layer_of(rel, order)}, and {DOC} allows this file no {target} include")
    for a in allowances:
        if (a.file, a.layer) not in used:
            problems.append(f"{DOC}:{a.line}: {a.file} includes nothing of {a.layer} any more; "
                            f"drop the row")
    summary = (f"layering ok: {' < '.join(order)}; {len(found)} upward includes, all in the "
               f"{len(allowances)} allowed files and layers")
    return problems, summary


def main(argv=None):
    return check_main.run(__doc__, check, "layering", argv)


if __name__ == "__main__":
    sys.exit(main())
