"""Tests of tools/check_content.py.

fixtures/ok/ is a tiny repository tree (one course, Basic, of one stage) that passes every
check. Each case below copies it, breaks one thing, and expects exactly the problems that
break should cause: every expected pattern must match a reported line, and every reported
line must match an expected pattern (so a check that fires for the wrong reason fails too).
Run from the repository root:  python3 -m unittest discover -s tools/tests
"""

import contextlib
import io
import re
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

import check_content as cc  # noqa: E402
import gen_word_tables as gen  # noqa: E402

FIXTURE = HERE / "fixtures" / "ok"
TABLE = "resources/Table"
TSV = "tools/content/words/Basic.tsv"


def fixture_limits(**changes):
    limits = cc.Limits(courses=("Basic",), min_stages={"Basic": 1}, min_distinct_words=1)
    for k, v in changes.items():
        setattr(limits, k, v)
    return limits


# ---- edits applied to a copy of the fixture

def replace(rel, old, new, count=1):
    def edit(root):
        p = root / rel
        text = p.read_text(encoding="utf-8-sig")
        assert old in text, f"fixture {rel} lacks {old!r}"
        bom = p.read_bytes().startswith(b"\xef\xbb\xbf")
        text = text.replace(old, new, count)
        p.write_bytes((b"\xef\xbb\xbf" if bom else b"") + text.encode("utf-8"))
    edit.touches = rel
    return edit


def replace_all(rel, old, new):
    return replace(rel, old, new, count=-1)


def drop_lines(rel, pattern):
    def edit(root):
        p = root / rel
        lines = p.read_text(encoding="utf-8").splitlines(keepends=True)
        kept = [l for l in lines if not re.search(pattern, l)]
        assert len(kept) < len(lines), f"fixture {rel} has no line matching {pattern!r}"
        p.write_text("".join(kept), encoding="utf-8")
    edit.touches = rel
    return edit


def delete(rel):
    def edit(root):
        (root / rel).unlink()
    edit.touches = rel
    return edit


def regenerate(root):
    gen.write(root / "tools/content/words", root / TABLE, courses=("Basic",))


regenerate.touches = None

OUT_OF_DATE = r"WordTable_\w+\.xml: out of date"

# name, edits, expected patterns, limit changes
CASES = [
    # 1. tables that do not parse or lack what the game reads
    ("word table does not parse", [replace(f"{TABLE}/WordTable_ko.xml", "</wordtable>", "")],
     [r"WordTable_ko\.xml: does not parse", r"WordTable_ko\.xml: missing or unreadable"], {}),
    ("stage index not an integer",
     [replace(f"{TABLE}/WordTable_ko.xml", '<stage index="0">', '<stage index="zero">')],
     [r"WordTable_ko\.xml: stage #0: index 'zero' is not a decimal integer",
      r"WordTable_ko\.xml: no stages", r"WordTable_ko\.xml: stages \[\] differ"], {}),
    ("section index missing",
     [replace(f"{TABLE}/WordTable_en.xml", '<section index="3">', "<section>")],
     [r"WordTable_en\.xml: stage 0 section #3: index None",
      r"WordTable_en\.xml: stage 0: must have exactly the sections 0 to 7",
      r"WordTable_ko\.xml: stage 0: sections differ"], {}),
    ("word without mean",
     [replace(f"{TABLE}/WordTable_ko.xml", "<mean>사과</mean>", "")],
     [r"WordTable_ko\.xml: stage 0 section 0 word 0: no mean child",
      r"WordTable_ko\.xml: stage 0 section 0: 4 words, at least 5",
      r"WordTable_ko\.xml: stage 0 section 0: 4 words, 5 in",
      r"WordTable_ko\.xml: stage 0 section 0 word \d: '\w+' but '\w+' in"], {}),
    ("comment among stage children",
     [replace(f"{TABLE}/WordTable_en.xml", "<wordtable>", "<wordtable><!-- note -->")],
     [r"WordTable_en\.xml: root: comment among elements"], {}),
    ("string table does not parse",
     [replace(f"{TABLE}/String_en.xml", "</stringtable>", "<stringtable>")],
     [r"String_en\.xml: does not parse"], {}),
    ("string without value",
     [replace(f"{TABLE}/String_en.xml", 'key="STR_OK" value=', 'key="STR_OK" valeu=')],
     [r"String_en\.xml: entry #0 'STR_OK': no value attribute",
      r"String_en\.xml: STR_OK: key missing \(present in .*String_ko\.xml\)",
      r"String_en\.xml: STR_OK: missing, used in the code at game/Example\.cpp:7"], {}),
    ("language without code",
     [replace(f"{TABLE}/Language.xml", 'code="en"', 'cod="en"')],
     [r"Language\.xml: entry #1: needs non-empty \"name\" and \"code\"",
      r"Language\.xml: en: language not listed"], {}),
    ("quest without rewardcount",
     [replace(f"{TABLE}/Quest.xml", 'rewardcount="5" ', "")],
     [r"Quest\.xml: quest #0: no attribute rewardcount", r"Quest\.xml: no quests"], {}),
    ("quest count not an integer",
     [replace(f"{TABLE}/Quest.xml", 'maxcount="1"', 'maxcount="one"')],
     [r"Quest\.xml: quest #0: maxcount='one' is not an integer", r"Quest\.xml: no quests"], {}),
    ("quest type out of range",
     [replace(f"{TABLE}/Quest.xml", 'type="1"', 'type="6"')],
     [r"Quest\.xml: quest #0 STR_QUEST_RUN: type 6 is not 0 to 5"], {}),
    ("character without basespeed",
     [replace(f"{TABLE}/Character.xml", 'basespeed="5.5" ', "")],
     [r"Character\.xml: character #1 wizard: no attribute basespeed"], {}),
    ("character flag not a flag",
     [replace(f"{TABLE}/Character.xml", 'select="True"', 'select="yes"')],
     [r"Character\.xml: character #0 knight: select='yes' is not True or False",
      r"Character\.xml: 0 characters are both bought and selected"], {}),
    ("character speed not a number",
     [replace(f"{TABLE}/Character.xml", 'basespeed="5.0"', 'basespeed="fast"')],
     [r"Character\.xml: character #0 knight: basespeed='fast' is not a number",
      r"Character\.xml: 0 characters are both bought and selected"], {}),

    # 2. stage and section shape, word length
    ("section of 4 words", [drop_lines(TSV, r"\tegg\t"), regenerate],
     [r"WordTable_(ko|en)\.xml: stage 0 section 0: 4 words, at least 5 needed"], {}),
    ("stage of 15 words", [drop_lines(TSV, r"^0\t[3-7]\t"), regenerate],
     [r"WordTable_(ko|en)\.xml: stage 0: 15 words, at least 20 needed",
      r"WordTable_(ko|en)\.xml: stage 0: must have exactly the sections 0 to 7 in order, "
      r"found \[0, 1, 2\]"], {}),
    ("section 8 in place of 7", [replace_all(TSV, "0\t7\t", "0\t8\t"), regenerate],
     [r"WordTable_(ko|en)\.xml: stage 0: must have exactly the sections 0 to 7 in order, "
      r"found \[0, 1, 2, 3, 4, 5, 6, 8\]"], {}),
    ("stages not counted from 0", [replace_all(TSV, "\n0\t", "\n1\t"), regenerate],
     [r"WordTable_(ko|en)\.xml: stages must be numbered 0 to 0 in order, found \[1\]"], {}),
    ("word of 15 letters", [replace(TSV, "\tapple\t", "\textraordinarily\t"), regenerate],
     [r"WordTable_(ko|en)\.xml: stage 0 section 0 word 0 'extraordinarily': 15 letters, "
      r"at most 13"], {}),
    ("long word with a hyphen is not letters-only",
     [replace(TSV, "\tapple\t", "\tself-explanatory\t"), regenerate], [], {}),

    # 3. the two languages of a course
    ("English word differs between languages",
     [replace(f"{TABLE}/WordTable_en.xml", "<alphabet>apple<", "<alphabet>apples<")],
     [r"WordTable_ko\.xml: stage 0 section 0 word 0: 'apple' but 'apples' in .*WordTable_en",
      OUT_OF_DATE], {}),
    ("word moved to another section in one language",
     [replace(f"{TABLE}/WordTable_ko.xml",
              "<word>\n        <alphabet>apple</alphabet>\n        <mean>사과</mean>\n      </word>\n",
              ""),
      replace(f"{TABLE}/WordTable_ko.xml", '<section index="1">\n',
              '<section index="1">\n      <word>\n        <alphabet>apple</alphabet>\n'
              '        <mean>사과</mean>\n      </word>\n')],
     [r"WordTable_ko\.xml: stage 0 section 0: 4 words, at least 5 needed",
      r"WordTable_ko\.xml: stage 0 section 0: 4 words, 5 in",
      r"WordTable_ko\.xml: stage 0 section 1: 6 words, 5 in",
      r"WordTable_ko\.xml: stage 0 section 0 word \d: '\w+' but '\w+' in",
      r"WordTable_ko\.xml: stage 0 section 1 word \d: '\w+' but '\w+' in",
      OUT_OF_DATE], {}),

    # 4. a meaning that repeats its word
    ("Korean meaning equals the word", [replace(TSV, "bread\t빵", "bread\tBread"), regenerate],
     [r"WordTable_ko\.xml: stage 0 section 0 word 1 'bread': meaning equals the word"], {}),
    ("English meaning may equal the word",
     [replace(TSV, "bread\t빵\ta baked food", "bread\t빵\tbread"), regenerate], [], {}),

    # 5. duplicates inside a stage
    ("two words spelled alike", [replace(TSV, "\thouse\t", "\tApple\t"), regenerate],
     [r"WordTable_(ko|en)\.xml: stage 0 section 1 word 2 'Apple': same spelling 'Apple' as "
      r"section 0 word 0 'apple'"], {}),
    ("two Korean meanings alike", [replace(TSV, "house\t집", "house\t사과"), regenerate],
     [r"WordTable_ko\.xml: stage 0 section 1 word 2 'house': same meaning '사과'"], {}),
    ("two English meanings alike",
     [replace(TSV, "a building to live in", "A round  fruit"), regenerate],
     [r"WordTable_en\.xml: stage 0 section 1 word 2 'house': same meaning 'A round  fruit'"],
     {}),

    # 6. string keys
    ("key used in the code missing from one table",
     [drop_lines(f"{TABLE}/String_en.xml", r'key="STR_OK"')],
     [r"String_en\.xml: STR_OK: key missing \(present in",
      r"String_en\.xml: STR_OK: missing, used in the code at game/Example\.cpp:7"], {}),
    ("key prefix used in the code matches no key",
     [replace("game/Example.cpp", '"STR_QUEST_"', '"STR_QUST_"')],
     [r"String_(ko|en)\.xml: STR_QUST_: missing, used in the code at game/Example\.cpp:8"], {}),
    ("placeholders differ",
     [replace(f"{TABLE}/String_en.xml", "Run {0}m", "Run {1}m")],
     [r"String_ko\.xml: STR_QUEST_RUN: placeholders \{0\} but \{1\} in"], {}),
    ("placeholder dropped in one language",
     [replace(f"{TABLE}/String_ko.xml", "메달 {0}개", "메달")],
     [r"String_ko\.xml: STR_REWARD_QUEST: placeholders none but \{0\} in"], {}),
    ("key in one table only",
     [replace(f"{TABLE}/String_ko.xml", "</stringtable>",
              '  <string key="STR_EXTRA" value="더" />\n</stringtable>')],
     [r"String_en\.xml: STR_EXTRA: key missing \(present in .*String_ko\.xml\)"], {}),
    ("key defined twice",
     [replace(f"{TABLE}/String_en.xml", "</stringtable>",
              '  <string key="STR_OK" value="Okay" />\n</stringtable>')],
     [r"String_en\.xml: STR_OK: key defined twice"], {}),

    # 7. quest strings
    ("quest string missing",
     [replace(f"{TABLE}/Quest.xml", "STR_QUEST_RUN", "STR_QUEST_WALK")],
     [r"String_(ko|en)\.xml: STR_QUEST_WALK: missing, quest string at .*Quest\.xml quest #0"],
     {}),

    # 8. characters
    ("sprite name not one of the set",
     [replace(f"{TABLE}/Character.xml", 'uipath="knight"', 'uipath="paladin"')],
     [r"Character\.xml: character #0 paladin: uipath 'paladin' is not one of the 17"], {}),
    ("runner model missing",
     [replace(f"{TABLE}/Character.xml", 'modelpath="wizard"', 'modelpath="wizard2"')],
     [r"Character\.xml: character #1 wizard: modelpath 'wizard2': no file "
      r"resources/Prefabs/Runner/wizard2\.json"], {}),
    ("character sprite missing", [delete("resources/Sprites/Characters/knight.svg")],
     [r"Character\.xml: character #0 knight: no sprite resources/Sprites/Characters/knight",
      r"Prefabs/Runner/knight\.json sprite: Sprites/Characters/knight: no resources/",
      r"Themes/day\.json background: Sprites/Characters/knight: no resources/"], {}),
    ("no character bought and selected",
     [replace(f"{TABLE}/Character.xml", 'select="True"', 'select="False"')],
     [r"Character\.xml: 0 characters are both bought and selected \(none\)"], {}),
    ("two characters bought and selected",
     [replace(f"{TABLE}/Character.xml", 'select="false" buy="FALSE"', 'select="TRUE" buy="true"')],
     [r"Character\.xml: 2 characters are both bought and selected"], {}),
    ("selected but not bought",
     [replace(f"{TABLE}/Character.xml", 'select="false"', 'select="true"')],
     [r"Character\.xml: character #1 wizard: selected but not bought"], {}),

    # 9. resource paths
    ("sound path missing", [replace("game/Example.cpp", '"Sound/hint");\n    show',
                                    '"Sound/hnt");\n    show')],
     [r"game/Example\.cpp:7: Sound/hnt: no resources/Sound/hnt"], {}),
    ("table prefix matches no table",
     [replace("game/Example.cpp", '"Table/WordTable_"', '"Table/WordTabel_"')],
     [r"game/Example\.cpp:9: Table/WordTabel_: no resources/Table/WordTabel_"], {}),
    ("template path not registered by the code",
     [replace("game/Example.cpp", "templates.add(", "templates.make(")],
     [r"game/Example\.cpp:6: Prefabs/Popup/Notice: no resources/",
      r"game/Example\.cpp:10: Prefabs/Popup/Notice: no resources/"], {}),
    ("template registered only in a comment",
     [replace("game/Example.cpp", "templates.add(", "// templates.add(")],
     [r"game/Example\.cpp:10: Prefabs/Popup/Notice: no resources/"], {}),
    ("layout template no longer under layouts/", [delete("game/layouts/Result.cpp")],
     [r"game/Example\.cpp:12: Prefabs/Layout/Result: no resources/"], {}),
    ("JSON resource refers to a missing sprite",
     [replace("resources/Themes/day.json", "Sprites/Characters/knight", "Sprites/Sky/day")],
     [r"resources/Themes/day\.json background: Sprites/Sky/day: no resources/Sprites/Sky/day"],
     {}),

    # 11. theme obstacles and the runner's lanes
    ("an outer lane never meets an obstacle",
     [replace("resources/Themes/day.json", '"x": 2, "z": 20.2', '"x": 1.2, "z": 20.2')],
     [r"resources/Themes/day\.json: obstacles: no obstacle ever reaches lane 2$"], {}),
    ("a theme without obstacles",
     [replace("resources/Themes/day.json", '"pieces": [{"obstacles"', '"pieces": [{"props"')],
     [r"resources/Themes/day\.json: obstacles: no obstacle ever reaches lane -2, -1, 0, 1, 2$"],
     {}),
    ("a row closes every lane",
     [replace("resources/Themes/day.json", '"x": 1, "z": 20', '"x": 1, "z": 10.6'),
      replace("resources/Themes/day.json", '"x": 2, "z": 20.2', '"x": 2, "z": 11')],
     [r"resources/Themes/day\.json: pieces\[0\]: the obstacles from z 9\.75 to 11\.5 close "
      r"every lane"], {}),
    ("the first stretch holds obstacles",
     [replace("resources/Themes/day.json", ' "start_clear": 30,', "")],
     [r"resources/Themes/day\.json: pieces\[0\]\.obstacles\[0\]: wall at z 10 stands in the road's "
      r"first 30 m when its piece is laid at the start line \(start_clear 0\)$",
      r"resources/Themes/day\.json: pieces\[0\]\.obstacles\[[12]\]: box at z 20(\.2)? stands in"], {}),
    ("a clear start shorter than the first stretch",
     [replace("resources/Themes/day.json", '"start_clear": 30', '"start_clear": 20.1')],
     [r"resources/Themes/day\.json: pieces\[0\]\.obstacles\[2\]: box at z 20\.2 stands in the "
      r"road's first 30 m when its piece is laid at the start line \(start_clear 20\.1\)$"], {}),
    ("an obstacle at the start of the piece after the start line",
     [replace("resources/Themes/day.json", '"x": 1, "z": 20', '"x": 1, "z": 0.4')],
     [r"resources/Themes/day\.json: pieces\[0\]\.obstacles\[1\]: box at z 0\.4 stands in the "
      r"road's first 30 m when its piece is laid 30 m past it \(start_clear 30\)$"], {}),
    ("a clear start longer than a piece",
     [replace("resources/Themes/day.json", '"start_clear": 30', '"piece_length": 25, "start_clear": 40')],
     [r"resources/Themes/day\.json: start_clear: 40 is longer than a piece \(25 m\)$"], {}),
    ("a clear start that is not a number",
     [replace("resources/Themes/day.json", '"start_clear": 30', '"start_clear": "30"')],
     [r"resources/Themes/day\.json: start_clear: '30' is not a number$",
      r"pieces\[0\]\.obstacles\[\d\]: \w+ at z [\d.]+ stands in the road's first 30 m"], {}),
    ("an obstacle of a kind without bounds",
     [replace("resources/Themes/day.json", '{"kind": "wall", "x"', '{"kind": "fence", "x"')],
     [r"resources/Themes/day\.json: pieces\[0\]\.obstacles\[0\]: kind 'fence' without bounds",
      r"resources/Themes/day\.json: obstacles: no obstacle ever reaches lane -2, -1, 0$"], {}),

    # 10. generated tables out of date, lists missing
    ("word list edited without regenerating", [replace(TSV, "\tzoo\t", "\tzebra\t")],
     [r"resources/Table/WordTable_en\.xml: out of date", r"resources/Table/WordTable_ko\.xml: "
      r"out of date"], {}),
    ("word list missing", [delete(TSV)],
     [r"tools/content/words/Basic\.tsv: word list missing"], {}),
    ("word list unordered", [replace(TSV, "0\t0\tapple", "0\t2\tapple")],
     [r"tools/content/words/Basic\.tsv:3: stage 0 section 0 comes after stage 0 section 2"],
     {}),

    # sizes and languages
    ("one language of a course missing", [delete(f"{TABLE}/WordTable_en.xml")],
     [r"^resources/Table/WordTable_en\.xml: missing; run python3 tools/gen_word_tables\.py$"],
     {}),
    ("one language of a course missing, and its list",
     [delete(f"{TABLE}/WordTable_en.xml"), delete(f"{TABLE}/WordTable_ko.xml"), delete(TSV)],
     [r"^resources/Table/WordTable_en\.xml: missing or unreadable$",
      r"^resources/Table/WordTable_ko\.xml: missing or unreadable$",
      r"^tools/content/words/Basic\.tsv: word list missing$",
      r"0 distinct English words",
      r"game/Example\.cpp:9: Table/WordTable_: no resources/Table/WordTable_"], {}),
    ("too few stages", [], [r"WordTable_en\.xml: 1 stages, course Basic needs at least 2"],
     {"min_stages": {"Basic": 2}}),
    ("too few distinct words", [],
     [r"40 distinct English words over all courses, at least 41 needed"],
     {"min_distinct_words": 41}),
    ("language listed without its tables",
     [replace(f"{TABLE}/Language.xml", "</languagelist>",
              '  <language name="日本語" code="ja" />\n</languagelist>')],
     [r"Language\.xml: ja: no table String_ja\.xml",
      r"Language\.xml: ja: no word table WordTable_ja\.xml"], {}),
]


class FixtureTree:
    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name) / "repo"
        shutil.copytree(FIXTURE, self.root)

    def __enter__(self):
        return self.root

    def __exit__(self, *exc):
        self.tmp.cleanup()


class CheckContentTreeTest(unittest.TestCase):
    def test_fixture_passes(self):
        problems, summary = cc.run_all(FIXTURE, fixture_limits())
        self.assertEqual(problems, [])
        self.assertTrue(summary.startswith("content ok: "), summary)
        self.assertIn("40 words (40 distinct)", summary)

    def test_each_fault(self):
        for name, edits, expected, limit_changes in CASES:
            with self.subTest(name), FixtureTree() as root:
                for edit in edits:
                    edit(root)
                problems, _ = cc.run_all(root, fixture_limits(**limit_changes))
                # A word table edited by hand is also out of date with its list.
                allowed = list(expected)
                if regenerate not in edits and any(
                        re.search(r"/WordTable_\w+\.xml$", getattr(e, "touches", None) or "")
                        for e in edits):
                    allowed.append(OUT_OF_DATE)
                for pattern in expected:
                    self.assertTrue(any(re.search(pattern, p) for p in problems),
                                    f"no problem matches {pattern!r}; got:\n" +
                                    "\n".join(problems))
                for p in problems:
                    self.assertTrue(any(re.search(pat, p) for pat in allowed),
                                    f"unexpected problem {p!r}")

    def test_main_exit_codes(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(cc.main(["--root", str(FIXTURE)]), 1)  # full sizes: too small
        self.assertIn("resources/Table/WordTable_Kids_ko.xml: missing or unreadable",
                      out.getvalue().splitlines())
        with FixtureTree() as root:
            delete("resources/Table/Quest.xml")(root)
            problems, _ = cc.run_all(root, fixture_limits())
            self.assertEqual(problems, ["resources/Table/Quest.xml: missing"])


class StringLiteralTest(unittest.TestCase):
    CASES = [
        ('f("STR_A");', ["STR_A"]),
        ('// "STR_A"\nf("STR_B");', ["STR_B"]),
        ('/* "STR_A"\n */ f("STR_B");', ["STR_B"]),
        ('f("a \\" b", "c");', ['a \\" b', "c"]),
        ("char q = '\"'; f(\"STR_A\");", ["STR_A"]),
        ('int n = 1\'000; f("STR_A");', ["STR_A"]),
        ('auto r = R"d(x "STR_A" y)d"; f("STR_B");', ['x "STR_A" y', "STR_B"]),
        ('auto r = u8R"(a)"; auto s = FOOR"(b)";', ["a", "(b)"]),
        ('f("https://x"); g("STR_A"); // "STR_B"', ["https://x", "STR_A"]),
    ]

    def test_literals(self):
        for source, expected in self.CASES:
            with self.subTest(source):
                self.assertEqual([t for _, t in cc.string_literals(source)], expected)

    def test_line_numbers(self):
        src = 'a("x");\n/*\n\n*/\nb("y");\nc(R"(1\n2)");\nd("z");'
        self.assertEqual(cc.string_literals(src), [(1, "x"), (5, "y"), (6, "1\n2"), (8, "z")])

    def test_scan_code_kinds(self):
        refs = cc.scan_code({
            "game/A.cpp": 'f("STR_A"); g("STR_"); h("STR_A b"); i("Sound/x"); '
                          'j("sound/x"); templates().add("Prefabs/P", f); '
                          'addTemplate( "Prefabs/Q", f); k("Prefabs/R");',
            "game/layouts/L.cpp": 'auto p = "Prefabs/L";',
            "game/B.h": 'struct B { static constexpr const char* NAME = "Prefabs/B"; };\n'
                        'const char* OTHER = "Prefabs/C";',
            "game/B.cpp": 'templates.add(B::NAME, build); use(OTHER);',
        })
        self.assertEqual([k for _, k in refs.keys], ["STR_A", "STR_"])
        self.assertEqual([p for _, p in refs.paths],
                         ["Sound/x", "Prefabs/P", "Prefabs/Q", "Prefabs/R", "Prefabs/B",
                          "Prefabs/C", "Prefabs/L"])
        self.assertEqual(refs.templates, {"Prefabs/P", "Prefabs/Q", "Prefabs/L", "Prefabs/B"})


class ResourceExistsTest(unittest.TestCase):
    def test_cases(self):
        res = FIXTURE / "resources"
        cases = [
            ("Sound/hint", True),               # any extension
            ("Sound/hint.ogg", True),           # with its extension
            ("Sound/hin", False),               # a stem is not a prefix
            ("Sprites/Characters/wizard", True),  # a folder
            ("Prefabs/Runner/", True),
            ("Prefabs/Ruler/", False),
            ("Table/WordTable_", True),         # a name prefix
            ("Table/Wordtable_", False),
            ("Nothing/here", False),
        ]
        for path, expected in cases:
            with self.subTest(path):
                self.assertEqual(cc.resource_exists(res, path), expected)


if __name__ == "__main__":
    unittest.main()
