"""Tests of tools/courses.py, the content tools' reader of the game's course table."""

import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

import courses  # noqa: E402

ROWS = r'''
// clang-format off
#define LEXI_COURSES(ROW)                                                              \
    ROW(Kids, "Table/WordTable_Kids_", "StageSectionInfo_Kids.xml", 700.0f, 1400.0f,    \
        "now_stage_index_kids", "[kids]", "_kids", 5, 5,                                \
        "STR_LEVEL_KIDS", "STR_LEVEL_KIDS_DESC", "Sprites/Icons/star", "yellow", 1, 2, 3) \
    ROW(Basic, "Table/WordTable_", "StageSectionInfo.xml", 150.0f, 400.0f,              \
        "now_stage_index", "", "", 22, 10,                                              \
        "STR_LEVEL_BASIC", "STR_LEVEL_BASIC_DESC", "Sprites/Icons/book", "green", 4, 5, 6)
// clang-format on

#define LEXI_COURSE_NAME(name, ...) name,
'''


class CourseTableTest(unittest.TestCase):
    def test_rows_give_names_tables_and_stages_in_order(self):
        table = courses.parse(ROWS)
        self.assertEqual([(c.name, c.word_table, c.table_part, c.min_stages) for c in table],
                         [("Kids", "Table/WordTable_Kids_", "Kids_", 5),
                          ("Basic", "Table/WordTable_", "", 10)])

    def test_a_table_the_tools_cannot_read_is_refused(self):
        cases = [
            ("a row missing a field", ROWS.replace('"yellow", 1, 2, 3', '"yellow", 1, 2'),
             r"a row has 16 fields, not 17: ROW\(Kids"),
            ("a word table outside Table/WordTable_", ROWS.replace('"Table/WordTable_Kids_"', '"Words/Kids_"'),
             r"course Kids: word table \"Words/Kids_\""),
            ("stages that are not a number", ROWS.replace('"_kids", 5, 5', '"_kids", 5, five'),
             r"course Kids: fewest stages five"),
            ("no table", "#define OTHER(ROW)\n", r"no LEXI_COURSES\(ROW\) table"),
            ("a table without rows", "#define LEXI_COURSES(ROW)\n", r"the table has no rows"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                with self.assertRaisesRegex(courses.CourseTableError, message):
                    courses.parse(text)

    def test_the_games_header_reads(self):
        # The tools take their courses from it at import; a row the reader cannot take shows here.
        table = courses.load()
        self.assertIn("Basic", [c.name for c in table])
        self.assertEqual(len({c.name for c in table}), len(table))


if __name__ == "__main__":
    unittest.main()
