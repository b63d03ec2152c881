"""Tests of tools/gen_word_tables.py."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path
from xml.etree import ElementTree as ET

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

import gen_word_tables as gen  # noqa: E402

HEADER = "stage\tsection\tword\tko\ten\n"


class ReadWordListTest(unittest.TestCase):
    def test_rows(self):
        rows = gen.read_word_list("\ufeff" + HEADER + "0\t0\tapple\t사과\tfruit\r\n"
                                  "0\t1\tbee\t벌\tinsect\n\n1\t0\tcat\t고양이\tpet\n")
        self.assertEqual(rows, [(0, 0, "apple", "사과", "fruit"), (0, 1, "bee", "벌", "insect"),
                                (1, 0, "cat", "고양이", "pet")])

    def test_quotes_are_plain_text(self):
        rows = gen.read_word_list(HEADER + '0\t0\to\'clock\t"시"\tsay "hi"\n')
        self.assertEqual(rows[0][2:], ("o'clock", '"시"', 'say "hi"'))

    def test_decomposed_hangul_is_composed(self):
        rows = gen.read_word_list(HEADER + "0\t0\tapple\t\u1109\u1161\u1100\u116a\tfruit\n")
        self.assertEqual(rows[0][3], "사과")

    def test_errors(self):
        cases = [
            ("wrong header", "stage\tword\tko\ten\n", "header must be"),
            ("empty file", "", "empty file"),
            ("too few fields", HEADER + "0\t0\tapple\t사과\n", ":2: 4 fields, expected 5"),
            ("stage not an integer", HEADER + "x\t0\tapple\t사과\tfruit\n",
             ":2: stage 'x' is not a decimal integer"),
            ("negative section", HEADER + "0\t-1\tapple\t사과\tfruit\n",
             ":2: section '-1' is not a decimal integer"),
            ("empty meaning", HEADER + "0\t0\tapple\t\tfruit\n", ":2: empty ko"),
            ("padded word", HEADER + "0\t0\tapple \t사과\tfruit\n",
             ":2: word 'apple ' has leading or trailing space"),
            ("control character", HEADER + "0\t0\tap\x01ple\t사과\tfruit\n",
             ":2: word 'ap\\x01ple' holds a control character"),
            ("out of order", HEADER + "1\t0\ta\t가\tx\n0\t0\tb\t나\ty\n",
             ":3: stage 0 section 0 comes after stage 1 section 0"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                with self.assertRaises(gen.WordListError) as ctx:
                    gen.read_word_list(text, "list.tsv")
                self.assertIn(message, str(ctx.exception))


class RenderTest(unittest.TestCase):
    ROWS = [(0, 0, "R&D", "연구 <개발>", 'a "lab" & more'), (0, 1, "b", "나", "y"),
            (2, 5, "c", "다", "z")]

    def test_layout(self):
        data = gen.render_table(self.ROWS[1:2], "ko")
        self.assertEqual(data, b"\xef\xbb\xbf" + (
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            "<wordtable>\n"
            '  <stage index="0">\n'
            '    <section index="1">\n'
            "      <word>\n"
            "        <alphabet>b</alphabet>\n"
            "        <mean>나</mean>\n"
            "      </word>\n"
            "    </section>\n"
            "  </stage>\n"
            "</wordtable>\n").encode("utf-8"))

    def test_round_trip_with_escaping(self):
        for lang, column in (("ko", 3), ("en", 4)):
            root = ET.fromstring(gen.render_table(self.ROWS, lang))
            got = [(int(st.get("index")), int(se.get("index")), w.findtext("alphabet"),
                    w.findtext("mean")) for st in root for se in st for w in se]
            self.assertEqual(got, [(r[0], r[1], r[2], r[column]) for r in self.ROWS])

    def test_empty_list(self):
        self.assertTrue(gen.render_table([], "en").endswith(b"<wordtable>\n</wordtable>\n"))


class WriteAndCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        base = Path(self.tmp.name)
        self.words, self.out = base / "words", base / "Table"
        self.words.mkdir()
        for course in gen.COURSES:
            (self.words / f"{course}.tsv").write_text(
                HEADER + f"0\t0\t{course.lower()}\t말\tword\n", encoding="utf-8")

    def tearDown(self):
        self.tmp.cleanup()

    def test_write_then_check(self):
        written, errors = gen.write(self.words, self.out)
        self.assertEqual(errors, [])
        self.assertEqual(sorted(written), sorted([
            "WordTable_Kids_ko.xml", "WordTable_Kids_en.xml", "WordTable_ko.xml",
            "WordTable_en.xml", "WordTable_Toeic_700_ko.xml", "WordTable_Toeic_700_en.xml",
            "WordTable_Toeic_800_ko.xml", "WordTable_Toeic_800_en.xml",
            "WordTable_Toeic_900_ko.xml", "WordTable_Toeic_900_en.xml"]))
        before = {p.name: p.read_bytes() for p in self.out.iterdir()}
        self.assertEqual(gen.write(self.words, self.out), ([], []))  # nothing changes
        self.assertEqual({p.name: p.read_bytes() for p in self.out.iterdir()}, before)
        self.assertEqual(gen.check(self.words, self.out), [])
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(gen.main(["--check", "--words", str(self.words),
                                       "--out", str(self.out)]), 0)

    def test_check_finds_stale_and_missing(self):
        gen.write(self.words, self.out)
        (self.out / "WordTable_Kids_en.xml").write_bytes(b"<wordtable/>")
        (self.out / "WordTable_Toeic_900_ko.xml").unlink()
        problems = gen.check(self.words, self.out)
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("WordTable_Kids_en.xml: out of date", problems[0])
        self.assertIn("WordTable_Toeic_900_ko.xml: missing", problems[1])
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(gen.main(["--check", "--words", str(self.words),
                                       "--out", str(self.out)]), 1)

    def test_broken_list_is_reported_not_written(self):
        (self.words / "Basic.tsv").write_text("stage\tword\n", encoding="utf-8")
        written, errors = gen.write(self.words, self.out)
        self.assertEqual(len(written), 8)
        self.assertTrue(any("Basic.tsv" in e and "header" in e for e in errors), errors)
        self.assertFalse((self.out / "WordTable_ko.xml").exists())


if __name__ == "__main__":
    unittest.main()
