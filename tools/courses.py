"""The course table, read from the game's own rows in data/courses/CourseTable.h.

The content tools take the courses from there so that the game and the tools cannot disagree:
a new course is one row in that header and its word list.
"""

import re
from dataclasses import dataclass
from pathlib import Path

HEADER = Path(__file__).resolve().parent.parent / "data" / "courses" / "CourseTable.h"

# The ROW(...) fields in the header's order; the tools use only a few of them.
FIELDS = ("name", "word_table", "progress_file", "marathon_normal", "marathon_final",
          "stage_key", "analytics_tag", "services_suffix", "services_stages", "min_stages",
          "name_key", "desc_key", "icon", "colour", "strip_r", "strip_g", "strip_b")

_ROW = re.compile(r"\bROW\(([^()]*)\)")
_FIELD = re.compile(r'\s*("(?:[^"\\]|\\.)*"|[^,"]+?)\s*(?:,|$)')


class CourseTableError(Exception):
    """The header's rows are not in the form the tools read."""


@dataclass(frozen=True)
class Course:
    name: str
    word_table: str   # resource prefix of the word tables, e.g. "Table/WordTable_Kids_"
    min_stages: int

    @property
    def table_part(self):
        """The part of a table's file name between "WordTable_" and the language code."""
        return self.word_table.split("/")[-1][len("WordTable_"):]


def parse(text, source="CourseTable.h"):
    """The courses of the header text, in row order."""
    start = text.find("#define LEXI_COURSES(ROW)")
    if start < 0:
        raise CourseTableError(f"{source}: no LEXI_COURSES(ROW) table")
    body = []
    for line in text[start:].splitlines()[1:]:
        body.append(line.rstrip().removesuffix("\\"))
        if not line.rstrip().endswith("\\"):
            break
    courses = []
    for row in _ROW.finditer(" ".join(body)):
        values = [m.group(1) for m in _FIELD.finditer(row.group(1)) if m.group(1)]
        if len(values) != len(FIELDS):
            raise CourseTableError(f"{source}: a row has {len(values)} fields, not {len(FIELDS)}: "
                                   f"ROW({row.group(1).strip()})")
        fields = dict(zip(FIELDS, values))
        word_table = fields["word_table"]
        if not (word_table.startswith('"Table/WordTable_') and word_table.endswith('"')):
            raise CourseTableError(f"{source}: course {fields['name']}: word table "
                                   f"{word_table} is not \"Table/WordTable_...\"")
        try:
            min_stages = int(fields["min_stages"])
        except ValueError:
            raise CourseTableError(f"{source}: course {fields['name']}: fewest stages "
                                   f"{fields['min_stages']} is not a number") from None
        courses.append(Course(fields["name"], word_table[1:-1], min_stages))
    if not courses:
        raise CourseTableError(f"{source}: the table has no rows")
    return tuple(courses)


def load(path=HEADER):
    path = Path(path)
    return parse(path.read_text(encoding="utf-8"), path.name)
