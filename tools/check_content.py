#!/usr/bin/env python3
"""Checks the game's content: tables, word lists, string keys and resource paths.

Run from the repository root (or anywhere):  python3 tools/check_content.py [--root DIR]
Prints one line per problem, "<file>: <entry>: <problem>", and exits 1; otherwise prints a
"content ok: ..." summary and exits 0.

Each check is a small function over parsed data that returns a list of problem lines, so the
tests in tools/tests/ can feed it fixtures. run_all() reads a repository tree and runs them all.
"""

import json
import re
import sys
import unicodedata
from dataclasses import dataclass, field
from pathlib import Path
from xml.etree import ElementTree as ET

TOOLS_DIR = Path(__file__).resolve().parent
if str(TOOLS_DIR) not in sys.path:
    sys.path.insert(0, str(TOOLS_DIR))
import check_main  # noqa: E402
import courses as courses_table  # noqa: E402

# The game's course table (data/courses/CourseTable.h), so a new course needs no edit here.
COURSE_TABLE = courses_table.load()
COURSES = tuple(c.name for c in COURSE_TABLE)
COURSE_PART = {c.name: c.table_part for c in COURSE_TABLE}
LANGUAGES = ("ko", "en")
CODE_DIRS = ("framework", "data", "game", "battle", "services", "app")
CODE_SUFFIXES = (".cpp", ".h")
RESOURCE_PREFIXES = ("Table/", "Sound/", "Sprites/", "Prefabs/", "Themes/")
KEY_PREFIXES = ("STR_", "BTN_", "MSG_")

SECTIONS_PER_STAGE = 8
MIN_SECTION_WORDS = 5
MIN_STAGE_WORDS = 20
MAX_WORD_LETTERS = 13

CHARACTER_SPRITES = frozenset("""
    box_man fogaman greenwar king knight magic_plant nurse pirate sparcher surgeon
    surgeon_zombie undeath vam war_bear warrior wizard woopa""".split())
CHARACTER_ATTRS = ("type", "select", "buy", "buypoint", "level", "basespeed", "uipath",
                   "modelpath")
QUEST_INT_ATTRS = ("type", "complete", "nowcount", "maxcount", "nowvalue", "maxvalue",
                   "rewardcount")
QUEST_ATTRS = QUEST_INT_ATTRS + ("stringType",)
QUEST_TYPES = range(0, 6)  # Complete_3_Star .. Play_My_Word_List

_DEC_INT = re.compile(r"[+-]?\d+")
_FLOAT = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
_LETTERS = re.compile(r"[A-Za-z]+")
_PLACEHOLDER = re.compile(r"\{(\d+)\}")
_KEY_LITERAL = re.compile(r"(?:STR|BTN|MSG)_[A-Za-z0-9_]*")


@dataclass
class Limits:
    """Sizes the game needs; the tests shrink them."""
    courses: tuple = COURSES
    min_stages: dict = field(default_factory=lambda: {
        c.name: c.min_stages for c in COURSE_TABLE})
    min_distinct_words: int = 1400


def word_table_name(course, lang):
    return f"WordTable_{COURSE_PART[course]}{lang}.xml"


def _problem(file, entry, message):
    return f"{file}: {entry}: {message}" if entry else f"{file}: {message}"


def _norm(text):
    """Comparison form of a word or meaning: composed, trimmed, single spaces, case-folded."""
    return " ".join(unicodedata.normalize("NFC", text).split()).casefold()


# ------------------------------------------------------------------ XML reading

def parse_xml(name, data):
    """Parses XML bytes (a leading byte-order mark is fine), keeping comments and processing
    instructions as nodes so that non-element children can be reported.
    Returns (root, problems)."""
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True, insert_pis=True))
    try:
        parser.feed(data)
        return parser.close(), []
    except ET.ParseError as e:
        return None, [_problem(name, "", f"does not parse: {e}")]


def _is_element(node):
    return isinstance(node.tag, str)


def _element_children(name, entry, node, problems):
    """The element children of node; comments, processing instructions and text between them
    are reported, since the game's readers take every child of these levels as an element."""
    out = []
    if node.text and node.text.strip():
        problems.append(_problem(name, entry, f"text {node.text.strip()[:30]!r} among elements"))
    for child in node:
        if _is_element(child):
            out.append(child)
        else:
            kind = "comment" if child.tag is ET.Comment else "processing instruction"
            problems.append(_problem(name, entry, f"{kind} among elements "
                                     "(the game reads every child as an element)"))
        if child.tail and child.tail.strip():
            problems.append(_problem(name, entry,
                                     f"text {child.tail.strip()[:30]!r} among elements"))
    return out


def _text(node):
    return "".join(t for t in node.itertext())


# ------------------------------------------------------------------ word tables

@dataclass
class Word:
    alphabet: str
    mean: str


@dataclass
class Section:
    index: int
    words: list


@dataclass
class Stage:
    index: int
    sections: list


@dataclass
class WordTable:
    name: str        # file name shown in problems
    course: str
    lang: str
    stages: list


def parse_word_table(name, data, course="", lang=""):
    """Reads a word table's bytes. Returns (WordTable or None, problems)."""
    root, problems = parse_xml(name, data)
    if root is None:
        return None, problems
    stages = []
    for si, st in enumerate(_element_children(name, "root", root, problems)):
        sidx = st.get("index")
        s_entry = f"stage #{si}"
        if sidx is None or not _DEC_INT.fullmatch(sidx.strip()):
            problems.append(_problem(name, s_entry, f"index {sidx!r} is not a decimal integer"))
            continue
        stage = Stage(int(sidx), [])
        s_entry = f"stage {stage.index}"
        for ci, sec in enumerate(_element_children(name, s_entry, st, problems)):
            cidx = sec.get("index")
            c_entry = f"{s_entry} section #{ci}"
            if cidx is None or not _DEC_INT.fullmatch(cidx.strip()):
                problems.append(_problem(name, c_entry,
                                         f"index {cidx!r} is not a decimal integer"))
                continue
            section = Section(int(cidx), [])
            c_entry = f"{s_entry} section {section.index}"
            for wi, w in enumerate(_element_children(name, c_entry, sec, problems)):
                w_entry = f"{c_entry} word {wi}"
                alphabet = w.find("alphabet")
                mean = w.find("mean")
                missing = [n for n, e in (("alphabet", alphabet), ("mean", mean)) if e is None]
                if missing:
                    problems.append(_problem(name, w_entry, f"no {' or '.join(missing)} child"))
                    continue
                word = Word(_text(alphabet), _text(mean))
                if not word.alphabet.strip():
                    problems.append(_problem(name, w_entry, "empty alphabet"))
                    continue
                if not word.mean.strip():
                    problems.append(_problem(name, w_entry, f"{word.alphabet!r}: empty mean"))
                    continue
                section.words.append(word)
            stage.sections.append(section)
        stages.append(stage)
    return WordTable(name, course, lang, stages), problems


def check_word_table_shape(table):
    """Stages numbered 0, 1, 2, ... in order; each stage has exactly the sections 0 to 7 in
    order; a section has at least 5 words and a stage at least 20; a word made only of
    letters has at most 13 of them."""
    problems = []
    name = table.name
    indices = [s.index for s in table.stages]
    if not table.stages:
        problems.append(_problem(name, "", "no stages"))
    elif indices != list(range(len(indices))):
        problems.append(_problem(name, "", f"stages must be numbered 0 to {len(indices) - 1} "
                                           f"in order, found {_short_list(indices)}"))
    for stage in table.stages:
        s_entry = f"stage {stage.index}"
        sec_idx = [c.index for c in stage.sections]
        if sec_idx != list(range(SECTIONS_PER_STAGE)):
            problems.append(_problem(name, s_entry, "must have exactly the sections 0 to "
                                     f"{SECTIONS_PER_STAGE - 1} in order, found {sec_idx}"))
        total = 0
        for section in stage.sections:
            c_entry = f"{s_entry} section {section.index}"
            total += len(section.words)
            if len(section.words) < MIN_SECTION_WORDS:
                problems.append(_problem(name, c_entry, f"{len(section.words)} words, "
                                         f"at least {MIN_SECTION_WORDS} needed"))
            for wi, word in enumerate(section.words):
                spelling = word.alphabet.strip()
                if _LETTERS.fullmatch(spelling) and len(spelling) > MAX_WORD_LETTERS:
                    problems.append(_problem(name, f"{c_entry} word {wi} {spelling!r}",
                                             f"{len(spelling)} letters, at most "
                                             f"{MAX_WORD_LETTERS} fit"))
        if total < MIN_STAGE_WORDS:
            problems.append(_problem(name, s_entry,
                                     f"{total} words, at least {MIN_STAGE_WORDS} needed"))
    return problems


def _short_list(values, limit=12):
    if len(values) <= limit:
        return str(values)
    return "[" + ", ".join(map(str, values[:limit])) + ", ...]"


def check_language_pair(ko, en):
    """The two languages of one course hold the same English words at the same positions."""
    problems = []
    name = ko.name
    where = f"(against {en.name})"
    en_stages = {}
    for s in en.stages:
        en_stages.setdefault(s.index, s)
    ko_stage_idx = [s.index for s in ko.stages]
    en_stage_idx = [s.index for s in en.stages]
    if ko_stage_idx != en_stage_idx:
        problems.append(_problem(name, "", f"stages {_short_list(ko_stage_idx)} differ from "
                                           f"{_short_list(en_stage_idx)} {where}"))
    for kst in ko.stages:
        est = en_stages.get(kst.index)
        if est is None:
            continue
        s_entry = f"stage {kst.index}"
        en_secs = {}
        for c in est.sections:
            en_secs.setdefault(c.index, c)
        if [c.index for c in kst.sections] != [c.index for c in est.sections]:
            problems.append(_problem(name, s_entry, f"sections differ {where}"))
        for ksec in kst.sections:
            esec = en_secs.get(ksec.index)
            if esec is None:
                continue
            c_entry = f"{s_entry} section {ksec.index}"
            if len(ksec.words) != len(esec.words):
                problems.append(_problem(name, c_entry, f"{len(ksec.words)} words, "
                                         f"{len(esec.words)} in {en.name}"))
            for wi, (kw, ew) in enumerate(zip(ksec.words, esec.words)):
                if kw.alphabet != ew.alphabet:
                    problems.append(_problem(name, f"{c_entry} word {wi}",
                                             f"{kw.alphabet!r} but {ew.alphabet!r} "
                                             f"in {en.name}"))
    return problems


def check_meaning_not_spelling(table):
    """Outside the English table a meaning must not repeat its word (the game drops such
    words from a Korean table)."""
    if table.lang == "en":
        return []
    problems = []
    for stage, section, wi, word in _words(table):
        if _norm(word.mean) == _norm(word.alphabet):
            problems.append(_problem(table.name,
                                     f"stage {stage} section {section} word {wi} "
                                     f"{word.alphabet!r}", "meaning equals the word"))
    return problems


def _words(table):
    for stage in table.stages:
        for section in stage.sections:
            for wi, word in enumerate(section.words):
                yield stage.index, section.index, wi, word


def check_stage_duplicates(table):
    """Within one stage no two words share a spelling or a meaning (answers must be
    told apart)."""
    problems = []
    for stage in table.stages:
        spellings = {}
        meanings = {}
        for section in stage.sections:
            for wi, word in enumerate(section.words):
                here = f"section {section.index} word {wi}"
                for seen, value, what in ((spellings, word.alphabet, "spelling"),
                                          (meanings, word.mean, "meaning")):
                    key = _norm(value)
                    if key in seen:
                        problems.append(_problem(
                            table.name, f"stage {stage.index} {here} {word.alphabet!r}",
                            f"same {what} {value!r} as {seen[key]}"))
                    else:
                        seen[key] = f"{here} {word.alphabet!r}"
    return problems


def check_courses(tables, limits=None, table_dir="resources/Table"):
    """Every course has both languages and enough stages; enough distinct English words
    over all courses. tables maps (course, lang) to a WordTable (absent: missing or broken)."""
    limits = limits or Limits()
    problems = []
    distinct = set()
    for course in limits.courses:
        for lang in LANGUAGES:
            if (course, lang) not in tables:
                problems.append(_problem(f"{table_dir}/{word_table_name(course, lang)}", "",
                                         "missing or unreadable"))
        t = tables.get((course, "en")) or tables.get((course, "ko"))
        if t is None:
            continue
        need = limits.min_stages.get(course, 1)
        if len(t.stages) < need:
            problems.append(_problem(t.name, "", f"{len(t.stages)} stages, course {course} "
                                                 f"needs at least {need}"))
        for *_, word in _words(t):
            distinct.add(_norm(word.alphabet))
    if len(distinct) < limits.min_distinct_words:
        problems.append(_problem("resources/Table/WordTable_*.xml", "",
                                 f"{len(distinct)} distinct English words over all courses, "
                                 f"at least {limits.min_distinct_words} needed"))
    return problems


# ------------------------------------------------------------------ strings and languages

@dataclass
class StringTable:
    name: str
    lang: str
    values: dict        # key -> value (first occurrence)


def parse_string_table(name, data, lang=""):
    """Root children carrying "key" and "value". Duplicate keys are reported."""
    root, problems = parse_xml(name, data)
    if root is None:
        return None, problems
    values = {}
    for i, el in enumerate(_element_children(name, "root", root, problems)):
        key, value = el.get("key"), el.get("value")
        if key is None or value is None:
            missing = " and ".join(a for a, v in (("key", key), ("value", value)) if v is None)
            problems.append(_problem(name, f"entry #{i}" + (f" {key!r}" if key else ""),
                                     f"no {missing} attribute"))
            continue
        if not key.strip():
            problems.append(_problem(name, f"entry #{i}", "empty key"))
            continue
        if key in values:
            problems.append(_problem(name, key, "key defined twice"))
            continue
        values[key] = value
    return StringTable(name, lang, values), problems


def check_string_tables(ko, en):
    """Both tables hold the same keys, and each key the same {N} placeholders."""
    problems = []
    for a, b in ((ko, en), (en, ko)):
        for key in a.values:
            if key not in b.values:
                problems.append(_problem(b.name, key, f"key missing (present in {a.name})"))
    for key in ko.values:
        if key in en.values:
            pk = sorted(set(_PLACEHOLDER.findall(ko.values[key])), key=int)
            pe = sorted(set(_PLACEHOLDER.findall(en.values[key])), key=int)
            if pk != pe:
                fmt = lambda p: " ".join("{" + n + "}" for n in p) or "none"
                problems.append(_problem(ko.name, key, f"placeholders {fmt(pk)} but "
                                         f"{fmt(pe)} in {en.name}"))
    return problems


def check_keys_defined(uses, string_tables, what="used in the code"):
    """Every key used is in every string table. uses: list of (location, key); a key ending
    in "_" is a prefix the code completes at run time and needs at least one key with it."""
    problems = []
    for table in string_tables:
        reported = set()
        for location, key in uses:
            if (location, key) in reported:
                continue
            if key.endswith("_"):
                ok = any(k.startswith(key) for k in table.values)
            else:
                ok = key in table.values
            if not ok:
                reported.add((location, key))
                problems.append(_problem(table.name, key, f"missing, {what} at {location}"))
    return problems


@dataclass
class Language:
    name: str
    code: str


def parse_language_table(name, data):
    root, problems = parse_xml(name, data)
    if root is None:
        return None, problems
    out = []
    for i, el in enumerate(_element_children(name, "root", root, problems)):
        lname, code = el.get("name"), el.get("code")
        if lname is None or code is None or not lname.strip() or not code.strip():
            problems.append(_problem(name, f"entry #{i}",
                                     "needs non-empty \"name\" and \"code\" attributes"))
            continue
        out.append(Language(lname, code))
    return out, problems


def check_languages(name, languages, string_table_names, word_table_names, limits=None,
                    checked_elsewhere=()):
    """Languages ko and en are listed once each; every listed code has its string table and
    a word table for every course (codes in checked_elsewhere skip the table test: their
    tables are reported missing by other checks)."""
    limits = limits or Limits()
    problems = []
    codes = [l.code for l in languages]
    for code in LANGUAGES:
        if code not in codes:
            problems.append(_problem(name, code, "language not listed"))
    seen = set()
    for code in codes:
        if code in seen:
            problems.append(_problem(name, code, "listed twice"))
        seen.add(code)
        if code in checked_elsewhere:
            continue
        if f"String_{code}.xml" not in string_table_names:
            problems.append(_problem(name, code, f"no table String_{code}.xml"))
        for course in limits.courses:
            wt = word_table_name(course, code)
            if wt not in word_table_names:
                problems.append(_problem(name, code, f"no word table {wt}"))
    return problems


# ------------------------------------------------------------------ quests

@dataclass
class Quest:
    entry: str
    ints: dict
    string_type: str


def parse_quest_table(name, data):
    """Root children, each with the seven integer attributes and "stringType"."""
    root, problems = parse_xml(name, data)
    if root is None:
        return None, problems
    quests = []
    for i, el in enumerate(_element_children(name, "root", root, problems)):
        entry = f"quest #{i}"
        missing = [a for a in QUEST_ATTRS if el.get(a) is None]
        if missing:
            problems.append(_problem(name, entry, f"no attribute {', '.join(missing)}"))
            continue
        ints = {}
        for a in QUEST_INT_ATTRS:
            v = el.get(a).strip()
            if not _DEC_INT.fullmatch(v):
                problems.append(_problem(name, entry, f"{a}={el.get(a)!r} is not an integer"))
            else:
                ints[a] = int(v)
        if len(ints) != len(QUEST_INT_ATTRS):
            continue
        quests.append(Quest(entry, ints, el.get("stringType")))
    return quests, problems


def check_quests(name, quests, string_tables):
    """Values the game can use, and each quest's UI string in every string table."""
    problems = []
    if not quests:
        problems.append(_problem(name, "", "no quests"))
    for q in quests:
        v = q.ints
        entry = f"{q.entry} {q.string_type}"
        if v["type"] not in QUEST_TYPES:
            problems.append(_problem(name, entry, f"type {v['type']} is not 0 to 5"))
        if v["complete"] not in (0, 1):
            problems.append(_problem(name, entry, "complete must be 0 or 1"))
        if v["maxcount"] < 1:
            problems.append(_problem(name, entry, "maxcount must be at least 1"))
        for a in ("nowcount", "nowvalue", "rewardcount"):
            if v[a] < 0:
                problems.append(_problem(name, entry, f"{a} is negative"))
        if not q.string_type.strip():
            problems.append(_problem(name, entry, "empty stringType"))
    uses = [(f"{name} {q.entry}", q.string_type) for q in quests if q.string_type.strip()]
    problems += check_keys_defined(uses, string_tables, what="quest string")
    return problems


# ------------------------------------------------------------------ characters

@dataclass
class Character:
    entry: str
    type: str
    select: bool
    buy: bool
    buypoint: int
    level: int
    basespeed: float
    uipath: str
    modelpath: str


def _flag(text):
    t = text.strip().lower()
    return {"true": True, "false": False}.get(t)


def parse_character_table(name, data):
    """Root children, each with the eight attributes the game reads."""
    root, problems = parse_xml(name, data)
    if root is None:
        return None, problems
    out = []
    for i, el in enumerate(_element_children(name, "root", root, problems)):
        entry = f"character #{i}" + (f" {el.get('uipath')}" if el.get("uipath") else "")
        missing = [a for a in CHARACTER_ATTRS if el.get(a) is None]
        if missing:
            problems.append(_problem(name, entry, f"no attribute {', '.join(missing)}"))
            continue
        a = {k: el.get(k) for k in CHARACTER_ATTRS}
        bad = []
        if not _DEC_INT.fullmatch(a["type"].strip()):
            bad.append(f"type={a['type']!r} is not an integer")
        for k in ("select", "buy"):
            if _flag(a[k]) is None:
                bad.append(f"{k}={a[k]!r} is not True or False")
        for k in ("buypoint", "level"):
            if not _DEC_INT.fullmatch(a[k].strip()):
                bad.append(f"{k}={a[k]!r} is not an integer")
        if not _FLOAT.fullmatch(a["basespeed"].strip()):
            bad.append(f"basespeed={a['basespeed']!r} is not a number")
        if bad:
            problems += [_problem(name, entry, b) for b in bad]
            continue
        out.append(Character(entry, a["type"].strip(), _flag(a["select"]), _flag(a["buy"]),
                             int(a["buypoint"]), int(a["level"]), float(a["basespeed"]),
                             a["uipath"], a["modelpath"]))
    return out, problems


def check_characters(name, characters, resources):
    """Sprite names from the fixed set, runner models and sprites that exist, distinct types,
    and exactly one character owned and selected (and none selected but not owned)."""
    problems = []
    if not characters:
        problems.append(_problem(name, "", "no characters"))
    types = {}
    for c in characters:
        if c.type in types:
            problems.append(_problem(name, c.entry, f"type {c.type} also used by {types[c.type]}"))
        types.setdefault(c.type, c.entry)
        if c.uipath not in CHARACTER_SPRITES:
            problems.append(_problem(name, c.entry, f"uipath {c.uipath!r} is not one of the "
                                     f"{len(CHARACTER_SPRITES)} character sprite names"))
        elif not resource_exists(resources, f"Sprites/Characters/{c.uipath}"):
            problems.append(_problem(name, c.entry,
                                     f"no sprite resources/Sprites/Characters/{c.uipath}"))
        if not c.modelpath.strip() or not (resources / "Prefabs" / "Runner" /
                                           f"{c.modelpath}.json").is_file():
            problems.append(_problem(name, c.entry, f"modelpath {c.modelpath!r}: no file "
                                     f"resources/Prefabs/Runner/{c.modelpath}.json"))
        if c.select and not c.buy:
            problems.append(_problem(name, c.entry, "selected but not bought"))
        if c.basespeed <= 0:
            problems.append(_problem(name, c.entry, "basespeed must be above 0"))
        if c.buypoint < 0 or c.level < 0:
            problems.append(_problem(name, c.entry, "buypoint and level must not be negative"))
    chosen = [c.entry for c in characters if c.buy and c.select]
    if characters and len(chosen) != 1:
        problems.append(_problem(name, "", f"{len(chosen)} characters are both bought and "
                                 f"selected ({', '.join(chosen) or 'none'}); exactly 1 must be"))
    return problems


# ------------------------------------------------------------------ code scanning

def string_literals(source):
    """(line, text) of every string literal in C++ source, comments skipped. Escapes are
    kept as written; raw strings are returned whole."""
    out = []
    i, n, line = 0, len(source), 1
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += source.count("\n", i, j)
            i = j
        elif c == "R" and i + 1 < n and source[i + 1] == '"' and _raw_prefix(source, i):
            open_paren = source.find("(", i + 2)
            if open_paren < 0:
                break
            delim = ")" + source[i + 2:open_paren] + '"'
            j = source.find(delim, open_paren)
            j = n if j < 0 else j
            out.append((line, source[open_paren + 1:j]))
            line += source.count("\n", i, j)
            i = j + len(delim)
        elif c == '"' or c == "'":
            if c == "'" and i > 0 and source[i - 1].isalnum() and \
                    i + 1 < n and source[i + 1].isalnum():
                i += 1  # digit separator, as in 1'000'000
                continue
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            if c == '"':
                out.append((line, source[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return out


def _raw_prefix(source, i):
    """Whether the "R" at i, followed by a quote, opens a raw string (R, uR, UR, LR, u8R)."""
    start = i
    while start > 0 and (source[start - 1].isalnum() or source[start - 1] == "_"):
        start -= 1
    return source[start:i + 1] in ("R", "uR", "UR", "LR", "u8R")


@dataclass
class CodeRefs:
    keys: list = field(default_factory=list)          # (location, key or prefix)
    paths: list = field(default_factory=list)         # (location, resource path or prefix)
    templates: set = field(default_factory=set)       # "Prefabs/..." the code registers itself


_TEMPLATE_ADD = re.compile(r'\b(?:add|register)\w*\s*\(\s*"(Prefabs/[^"\\\n]*)"', re.IGNORECASE)
# add(Owner::NAME, ...) with NAME a constant holding the path.
_TEMPLATE_ADD_NAME = re.compile(r'\b(?:add|register)\w*\s*\(\s*(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)\s*[,)]',
                                re.IGNORECASE)
_PATH_CONSTANT = re.compile(r'\b([A-Za-z_]\w*)\s*(?:=|\{|\()\s*"(Prefabs/[^"\\\n]*)"\s*[;},)]')


DECLARATION_MARK = "content-check: declared template paths"


def scan_code(files):
    """files: {relative path: source text}. Collects string keys, resource paths and the
    template paths the code registers (first argument of an add(...)/register...(...) call,
    given as a literal or as a constant that holds one, or any "Prefabs/" literal in a file
    under a layouts/ folder)."""
    refs = CodeRefs()
    constants = {}      # constant name -> the paths assigned to it
    added_names = set()
    for rel in sorted(files):
        text = files[rel]
        in_layouts = "layouts" in Path(rel).parts[:-1]
        # A file marked as a table of declared template paths names templates that the screens
        # register when they are built; its literals are not load sites.
        declarations = DECLARATION_MARK in text
        for line, lit in string_literals(text):
            loc = f"{rel}:{line}"
            if _KEY_LITERAL.fullmatch(lit):
                refs.keys.append((loc, lit))
            elif lit.startswith(RESOURCE_PREFIXES):
                if declarations and lit.startswith("Prefabs/"):
                    continue
                refs.paths.append((loc, lit))
                if in_layouts and lit.startswith("Prefabs/"):
                    refs.templates.add(lit)
        no_comments = _strip_comments(text)
        refs.templates.update(_TEMPLATE_ADD.findall(no_comments))
        added_names.update(_TEMPLATE_ADD_NAME.findall(no_comments))
        for name, path in _PATH_CONSTANT.findall(no_comments):
            constants.setdefault(name, set()).add(path)
    for name in added_names:
        refs.templates.update(constants.get(name, ()))
    return refs


def _strip_comments(text):
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"',
                  lambda m: m.group(0) if m.group(0).startswith('"') else " ", text,
                  flags=re.DOTALL)


def read_code(root):
    files = {}
    for d in CODE_DIRS:
        base = root / d
        if not base.is_dir():
            continue
        for p in sorted(base.rglob("*")):
            if p.is_file() and p.suffix in CODE_SUFFIXES:
                files[p.relative_to(root).as_posix()] = p.read_text(encoding="utf-8",
                                                                    errors="replace")
    return files


def resource_exists(resources, path):
    """Whether resources/<path> names a folder, a file, or a file with any extension.
    A path ending in "/" needs the folder; one ending in "_" is a name prefix that needs
    some file or folder starting with it."""
    resources = Path(resources)
    if path.endswith("/"):
        return (resources / path).is_dir()
    target = resources / path
    parent, stem = target.parent, target.name
    if not parent.is_dir():
        return False
    if path.endswith("_"):
        return any(p.name.startswith(stem) for p in parent.iterdir())
    if target.exists():
        return True
    return any(p.is_file() and p.name.startswith(stem + ".") and p.stem == stem
               for p in parent.iterdir())


def check_resource_paths(uses, templates, resources):
    """Every referenced path exists under resources/, except "Prefabs/" paths that the code
    registers as templates itself. uses: list of (location, path)."""
    problems = []
    for location, path in uses:
        if path.startswith("Prefabs/") and path in templates:
            continue
        if ".." in path.split("/") or "\\" in path:
            problems.append(_problem(location, path, "not a valid resource path"))
        elif not resource_exists(resources, path):
            problems.append(_problem(location, path, f"no resources/{path}"))
    return problems


def json_resource_refs(name, data):
    """(location, path) for every JSON string value that looks like a resource path."""
    try:
        doc = json.loads(data.decode("utf-8-sig"))
    except (ValueError, UnicodeDecodeError) as e:
        return [], [_problem(name, "", f"does not parse: {e}")]
    out = []

    def walk(node, where):
        if isinstance(node, dict):
            for k, v in node.items():
                walk(v, f"{where}.{k}" if where else str(k))
        elif isinstance(node, list):
            for i, v in enumerate(node):
                walk(v, f"{where}[{i}]")
        elif isinstance(node, str) and node.startswith(RESOURCE_PREFIXES):
            out.append((f"{name} {where}", node))

    walk(doc, "")
    return out, []


# ------------------------------------------------------------------ stage themes

RUNNER_LANES = range(-2, 3)  # RunnerController: lane k runs along x = k
RUNNER_RADIUS = 0.3          # the runner's controller (game/runner/layouts/RunnerModels.cpp)
# A new player reads the first question while the runner sets off: the road's first metres,
# six seconds of running at the base speed of 5 m/s, hold no obstacle.
FIRST_STRETCH = 30.0
PIECE_LENGTH = 30.0          # StageTheme's default piece_length


def _number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool) and value == value


def _obstacle_bounds(theme):
    """The theme's obstacle kinds with usable bounds (width, height, depth), by kind."""
    bounds = {}
    for kind in theme.get("obstacles") or []:
        b = kind.get("bounds") if isinstance(kind, dict) else None
        if isinstance(b, list) and len(b) == 3 and all(_number(v) and v > 0 for v in b):
            bounds[kind.get("kind")] = b
    return bounds


def obstacle_lanes(width, x):
    """The lanes whose runner an obstacle `width` wide standing at `x` runs into."""
    return {k for k in RUNNER_LANES if abs(x - k) < width / 2 + RUNNER_RADIUS}


def check_theme_lanes(name, theme):
    """Every lane the runner uses meets an obstacle in some piece, and no row of obstacles
    (those whose lengths along the track overlap) closes every lane at once."""
    if not isinstance(theme, dict):
        return [_problem(name, "", "not a theme object")]
    problems = []
    bounds = _obstacle_bounds(theme)
    reached = set()
    pieces = theme.get("pieces")
    for i, piece in enumerate(pieces if isinstance(pieces, list) else []):
        placed = piece.get("obstacles") if isinstance(piece, dict) else None
        spans = []
        for j, o in enumerate(placed if isinstance(placed, list) else []):
            o = o if isinstance(o, dict) else {}
            b = bounds.get(o.get("kind"))
            if b is None or not _number(o.get("x", 0)) or not _number(o.get("z", 0)):
                problems.append(_problem(name, f"pieces[{i}].obstacles[{j}]",
                                         f"kind {o.get('kind')!r} without bounds or a position"))
                continue
            x, z = o.get("x", 0), o.get("z", 0)
            lanes = obstacle_lanes(b[0], x)
            reached |= lanes
            spans.append((z - b[2] / 2, z + b[2] / 2, lanes))
        spans.sort(key=lambda s: s[0])
        row_end, row_lanes, row_start = None, set(), None
        for start, end, lanes in spans + [(float("inf"), float("inf"), set())]:
            if row_end is not None and start < row_end + 2 * RUNNER_RADIUS:
                row_end, row_lanes = max(row_end, end), row_lanes | lanes
                continue
            if row_lanes >= set(RUNNER_LANES):
                problems.append(_problem(name, f"pieces[{i}]",
                                         f"the obstacles from z {row_start:g} to {row_end:g} "
                                         "close every lane"))
            row_start, row_end, row_lanes = start, end, set(lanes)
    free = [k for k in RUNNER_LANES if k not in reached]
    if free:
        problems.append(_problem(name, "obstacles", "no obstacle ever reaches lane " +
                                 ", ".join(str(k) for k in free)))
    return problems


def check_theme_start(name, theme):
    """No obstacle stands in the road's first FIRST_STRETCH metres. Any piece may be laid at the
    start line, where the game leaves out the obstacles standing before the theme's
    start_clear (at most one piece), and any piece may follow it."""
    if not isinstance(theme, dict):
        return []  # reported by check_theme_lanes
    problems = []
    length = theme.get("piece_length", PIECE_LENGTH)
    length = min(max(length, 1.0), 120.0) if _number(length) else PIECE_LENGTH
    clear = theme.get("start_clear", 0)
    if not _number(clear):
        problems.append(_problem(name, "start_clear", f"{clear!r} is not a number"))
        clear = 0
    elif clear > length:
        problems.append(_problem(name, "start_clear",
                                 f"{clear:g} is longer than a piece ({length:g} m)"))
    clear = min(max(clear, 0), length)
    bounds = _obstacle_bounds(theme)
    pieces = theme.get("pieces")
    for i, piece in enumerate(pieces if isinstance(pieces, list) else []):
        placed = piece.get("obstacles") if isinstance(piece, dict) else None
        for j, o in enumerate(placed if isinstance(placed, list) else []):
            o = o if isinstance(o, dict) else {}
            b, z = bounds.get(o.get("kind")), o.get("z", 0)
            if b is None or not _number(z) or not 0 <= z <= length:
                continue  # reported elsewhere, or left out by the game
            # Where it comes nearest the start line: on the start piece, unless the clear start
            # takes it off there; then on the piece after it.
            on_start = z >= clear
            if (0 if on_start else length) + z - b[2] / 2 < FIRST_STRETCH:
                where = "at the start line" if on_start else f"{length:g} m past it"
                problems.append(_problem(
                    name, f"pieces[{i}].obstacles[{j}]",
                    f"{o.get('kind')} at z {z:g} stands in the road's first {FIRST_STRETCH:g} m "
                    f"when its piece is laid {where} (start_clear {clear:g})"))
    return problems


# ------------------------------------------------------------------ the whole tree

def _load_gen():
    if str(TOOLS_DIR) not in sys.path:
        sys.path.insert(0, str(TOOLS_DIR))
    import gen_word_tables
    return gen_word_tables


def check_generated(words_dir, table_dir, root, courses=COURSES):
    """The word tables are what gen_word_tables.py makes of the word lists."""
    gen = _load_gen()
    out = []
    for line in gen.check(words_dir, table_dir, courses):
        out.append(line.replace(str(root) + "/", ""))
    return out


def run_all(root, limits=None):
    """Every check over a repository tree. Returns (problems, summary)."""
    root = Path(root).resolve()
    limits = limits or Limits()
    res = root / "resources"
    tdir = res / "Table"
    problems = []

    def rel(p):
        return p.relative_to(root).as_posix()

    def load(path, parser, *args):
        if not path.is_file():
            problems.append(_problem(rel(path), "", "missing"))
            return None
        value, probs = parser(rel(path), path.read_bytes(), *args)
        problems.extend(probs)
        return value

    # word tables
    tables = {}
    for course in limits.courses:
        for lang in LANGUAGES:
            path = tdir / word_table_name(course, lang)
            if not path.is_file():
                continue  # reported by check_courses
            t = load(path, parse_word_table, course, lang)
            if t is not None:
                tables[(course, lang)] = t
    for t in tables.values():
        problems += check_word_table_shape(t)
        problems += check_meaning_not_spelling(t)
        problems += check_stage_duplicates(t)
    for course in limits.courses:
        if (course, "ko") in tables and (course, "en") in tables:
            problems += check_language_pair(tables[(course, "ko")], tables[(course, "en")])
    generated = check_generated(root / "tools" / "content" / "words", tdir, root,
                                limits.courses)
    # A table the generator would make is reported once, by the generator's check.
    regenerable = {line.split(": ")[0] for line in generated if ": missing; run" in line}
    problems += [p for p in check_courses(tables, limits)
                 if not (p.endswith(": missing or unreadable")
                         and p.split(": ")[0] in regenerable)]
    problems += generated

    # strings and languages
    strings = {lang: load(tdir / f"String_{lang}.xml", parse_string_table, lang)
               for lang in LANGUAGES}
    string_tables = [s for s in strings.values() if s is not None]
    if len(string_tables) == 2:
        problems += check_string_tables(strings["ko"], strings["en"])
    languages = load(tdir / "Language.xml", parse_language_table)
    if languages is not None:
        names = {p.name for p in tdir.glob("*.xml")} if tdir.is_dir() else set()
        problems += check_languages(rel(tdir / "Language.xml"), languages,
                                    {n for n in names if n.startswith("String_")},
                                    {n for n in names if n.startswith("WordTable_")}, limits,
                                    checked_elsewhere=LANGUAGES)

    # quests and characters
    quests = load(tdir / "Quest.xml", parse_quest_table)
    if quests is not None:
        problems += check_quests(rel(tdir / "Quest.xml"), quests, string_tables)
    characters = load(tdir / "Character.xml", parse_character_table)
    if characters is not None:
        problems += check_characters(rel(tdir / "Character.xml"), characters, res)

    # code: keys and paths; JSON resources: paths
    refs = scan_code(read_code(root))
    problems += check_keys_defined(refs.keys, string_tables)
    json_uses = []
    for sub in ("Prefabs", "Themes"):
        base = res / sub
        for p in sorted(base.rglob("*.json")) if base.is_dir() else []:
            uses, probs = json_resource_refs(rel(p), p.read_bytes())
            json_uses += uses
            problems += probs
    problems += check_resource_paths(refs.paths + json_uses, refs.templates, res)
    themes = res / "Themes"
    for p in sorted(themes.glob("*.json")) if themes.is_dir() else []:
        try:
            theme = json.loads(p.read_bytes().decode("utf-8-sig"))
        except (ValueError, UnicodeDecodeError):
            continue  # reported with the resource paths
        problems += check_theme_lanes(rel(p), theme)
        problems += check_theme_start(rel(p), theme)

    words = sum(1 for t in tables.values() if t.lang == "en" for _ in _words(t))
    distinct = {_norm(w.alphabet) for t in tables.values() if t.lang == "en"
                for *_, w in _words(t)}
    stages = sum(len(t.stages) for t in tables.values() if t.lang == "en")
    summary = (f"content ok: {len(limits.courses)} courses, {stages} stages, {words} words "
               f"({len(distinct)} distinct), "
               f"{len(strings['ko'].values) if strings.get('ko') else 0} string keys, "
               f"{len(quests or [])} quests, {len(characters or [])} characters, "
               f"{len({k for _, k in refs.keys})} keys and "
               f"{len({p for _, p in refs.paths + json_uses})} resource paths referenced")
    return problems, summary


def main(argv=None):
    return check_main.run(__doc__, run_all, "content", argv)


if __name__ == "__main__":
    sys.exit(main())
