#!/usr/bin/env python3
"""Builds the game's word tables (resources/Table/WordTable_*.xml) from the word lists.

Input: tools/content/words/<Course>.tsv for every course of data/courses/CourseTable.h, UTF-8, tab-separated, with the
header  stage<TAB>section<TAB>word<TAB>ko<TAB>en  and one row per word, ordered by stage, then
section, then position in the section.

Output: for every course and each of the languages ko and en, one XML table

    <wordtable>
      <stage index="0">
        <section index="0">
          <word>
            <alphabet>apple</alphabet>
            <mean>사과</mean>
          </word>

where "mean" is the row's ko or en column. The files are UTF-8 with a byte-order mark, LF line
ends and a two-space indent; the same lists always give the same bytes.

Run from anywhere:
    python3 tools/gen_word_tables.py            write every course's two tables
    python3 tools/gen_word_tables.py --check    exit 1 if a table differs from what the lists give
Options --words DIR and --out DIR point at other folders (the tests use them).
"""

import argparse
import csv
import io
import re
import sys
import unicodedata
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parent.parent
if str(ROOT / "tools") not in sys.path:
    sys.path.insert(0, str(ROOT / "tools"))
import courses as courses_table  # noqa: E402

WORDS_DIR = ROOT / "tools" / "content" / "words"
TABLE_DIR = ROOT / "resources" / "Table"

# Course -> the part of the table name between "WordTable_" and the language code, from the
# game's course table (data/courses/CourseTable.h).
COURSES = {c.name: c.table_part for c in courses_table.load()}
LANGUAGES = ("ko", "en")
HEADER = ["stage", "section", "word", "ko", "en"]

BOM = b"\xef\xbb\xbf"
_INT = re.compile(r"\d+")
# Characters XML 1.0 cannot carry at all.
_BAD_XML_CHARS = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]")


class WordListError(Exception):
    """A word list that cannot be turned into a table; the message names file and line."""


def table_name(course, lang):
    return f"WordTable_{COURSES[course]}{lang}.xml"


def _nfc(text):
    # Hangul typed on some systems arrives decomposed; the tables always hold composed text.
    return unicodedata.normalize("NFC", text)


def read_word_list(text, source="<text>"):
    """Parses a word list's text into rows (stage, section, word, ko, en), in file order.

    Raises WordListError for a wrong header, a row with the wrong number of fields, a stage or
    section that is not a decimal integer, an empty or padded field, a character XML cannot
    hold, or rows out of stage/section order.
    """
    if text.startswith("\ufeff"):
        text = text[1:]
    reader = csv.reader(io.StringIO(text, newline=""), delimiter="\t",
                        quoting=csv.QUOTE_NONE, strict=True)
    rows = []
    errors = []
    header_seen = False
    last_key = None
    try:
        records = [(reader.line_num, fields) for fields in reader]
    except csv.Error as e:
        raise WordListError(f"{source}:{reader.line_num}: {e}") from None
    for line, fields in records:
        if not fields or fields == [""]:
            continue
        if not header_seen:
            header_seen = True
            if [f.strip() for f in fields] != HEADER:
                errors.append(f"{source}:{line}: header must be {' '.join(HEADER)} (tab-separated)")
                break
            continue
        if len(fields) != len(HEADER):
            errors.append(f"{source}:{line}: {len(fields)} fields, expected {len(HEADER)}")
            continue
        stage, section, word, ko, en = fields
        bad = False
        for name, value in (("stage", stage), ("section", section)):
            if not _INT.fullmatch(value):
                errors.append(f"{source}:{line}: {name} {value!r} is not a decimal integer")
                bad = True
        for name, value in (("word", word), ("ko", ko), ("en", en)):
            if value == "":
                errors.append(f"{source}:{line}: empty {name}")
                bad = True
            elif value != value.strip():
                errors.append(f"{source}:{line}: {name} {value!r} has leading or trailing space")
                bad = True
            elif _BAD_XML_CHARS.search(value):
                errors.append(f"{source}:{line}: {name} {value!r} holds a control character")
                bad = True
        if bad:
            continue
        key = (int(stage), int(section))
        if last_key is not None and key < last_key:
            errors.append(f"{source}:{line}: stage {key[0]} section {key[1]} comes after "
                          f"stage {last_key[0]} section {last_key[1]}; rows must be ordered")
            last_key = key  # one message per break in the order
            continue
        last_key = key
        rows.append((key[0], key[1], _nfc(word), _nfc(ko), _nfc(en)))
    if not header_seen:
        errors.append(f"{source}: empty file (no header)")
    if errors:
        raise WordListError("\n".join(errors))
    return rows


def render_table(rows, lang):
    """The table's bytes for one language ("ko" or "en") from read_word_list's rows."""
    column = {"ko": 3, "en": 4}[lang]
    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<wordtable>"]
    stage = section = None
    for row in rows:
        if row[0] != stage:
            if section is not None:
                out.append("    </section>")
            if stage is not None:
                out.append("  </stage>")
            stage, section = row[0], None
            out.append(f'  <stage index="{stage}">')
        if row[1] != section:
            if section is not None:
                out.append("    </section>")
            section = row[1]
            out.append(f'    <section index="{section}">')
        out.append("      <word>")
        out.append(f"        <alphabet>{escape(row[2])}</alphabet>")
        out.append(f"        <mean>{escape(row[column])}</mean>")
        out.append("      </word>")
    if section is not None:
        out.append("    </section>")
    if stage is not None:
        out.append("  </stage>")
    out.append("</wordtable>")
    return BOM + ("\n".join(out) + "\n").encode("utf-8")


def build_all(words_dir=WORDS_DIR, courses=tuple(COURSES)):
    """Generates the tables of the given courses from the lists in words_dir.

    Returns (tables, errors): tables maps a table's file name to its bytes; errors lists the
    word lists that are missing or broken, one message per line.
    """
    tables = {}
    errors = []
    for course in courses:
        path = Path(words_dir) / f"{course}.tsv"
        try:
            text = path.read_text(encoding="utf-8")
        except FileNotFoundError:
            errors.append(f"{path}: word list missing")
            continue
        except UnicodeDecodeError as e:
            errors.append(f"{path}: not UTF-8 ({e})")
            continue
        try:
            rows = read_word_list(text, str(path))
        except WordListError as e:
            errors.extend(str(e).splitlines())
            continue
        for lang in LANGUAGES:
            tables[table_name(course, lang)] = render_table(rows, lang)
    return tables, errors


def check(words_dir=WORDS_DIR, table_dir=TABLE_DIR, courses=tuple(COURSES)):
    """Problems, one line each, where the tables in table_dir differ from the lists."""
    tables, problems = build_all(words_dir, courses)
    for name, data in sorted(tables.items()):
        path = Path(table_dir) / name
        try:
            current = path.read_bytes()
        except FileNotFoundError:
            problems.append(f"{path}: missing; run python3 tools/gen_word_tables.py")
            continue
        if current != data:
            problems.append(f"{path}: out of date with its word list; "
                            f"run python3 tools/gen_word_tables.py")
    return problems


def write(words_dir=WORDS_DIR, table_dir=TABLE_DIR, courses=tuple(COURSES)):
    """Writes every table that can be built; returns (names written, errors)."""
    tables, errors = build_all(words_dir, courses)
    Path(table_dir).mkdir(parents=True, exist_ok=True)
    written = []
    for name, data in sorted(tables.items()):
        path = Path(table_dir) / name
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)
            written.append(name)
    return written, errors


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when a table is missing or out of date")
    parser.add_argument("--words", type=Path, default=WORDS_DIR, help="folder of the .tsv lists")
    parser.add_argument("--out", type=Path, default=TABLE_DIR, help="folder of the XML tables")
    args = parser.parse_args(argv)
    if args.check:
        problems = check(args.words, args.out)
        for p in problems:
            print(p)
        if problems:
            return 1
        print(f"word tables up to date ({len(COURSES) * len(LANGUAGES)} tables)")
        return 0
    written, errors = write(args.words, args.out)
    for e in errors:
        print(e, file=sys.stderr)
    print(f"{len(written)} table(s) written" + (f": {', '.join(written)}" if written else ""))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
