"""Checks the choice-board captures of choice_fit_test.sh. For each course the probe printed the
buttons' screen rectangles and the rectangles of their labels' drawn lines; in the capture every
text-coloured (near white) pixel of a button lies inside its face's border and off its highlight
stripe, and every drawn line shows text. The prompt's lines lie inside its panel's border.
Usage: choice_fit.py OUT.txt DIR"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwd_shot import read_xwd  # noqa: E402

# Parts of the sprites in their own pixels (x0, y0, x1, y1), as drawn in their SVGs.
CHOICE_SIZE, CHOICE_INSIDE, CHOICE_STRIPE = (540, 84), (6.5, 6.5, 533.5, 69.5), (20, 11, 80, 19)
PROMPT_SIZE, PROMPT_INSIDE = (540, 130), (6.5, 6.5, 533.5, 115.5)


def on_screen(rect, size, box):
    x, y, w, h = rect
    sx, sy = w / size[0], h / size[1]
    return (x + box[0] * sx, y + box[1] * sy, x + box[2] * sx, y + box[3] * sy)


def inside(rect, box, slack=0.5):
    x, y, w, h = rect
    return x >= box[0] - slack and y >= box[1] - slack and x + w <= box[2] + slack and y + h <= box[3] + slack


def overlaps(rect, box):
    x, y, w, h = rect
    return x < box[2] and box[0] < x + w and y < box[3] and box[1] < y + h


def text_coloured(rows, x, y):
    r, g, b = rows[y][3 * x:3 * x + 3]
    return min(r, g, b) >= 200


def parse(path):
    courses = []
    for line in open(path, encoding="utf-8", errors="replace"):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "course":
            courses.append({"name": parts[2], "buttons": {}, "lines": {}, "prompt": None, "promptlines": []})
        elif courses and parts[0] in ("button", "line", "prompt", "promptline"):
            i, rect = int(parts[1]), tuple(float(v) for v in parts[2:6])
            c = courses[-1]
            if parts[0] == "button":
                c["buttons"][i] = rect
            elif parts[0] == "line":
                c["lines"].setdefault(i, []).append(rect)
            elif parts[0] == "prompt":
                c["prompt"] = rect
            else:
                c["promptlines"].append(rect)
    return courses


def check(course, rows, width, height):
    problems = []
    for i, button in sorted(course["buttons"].items()):
        face = on_screen(button, CHOICE_SIZE, CHOICE_INSIDE)
        stripe = on_screen(button, CHOICE_SIZE, CHOICE_STRIPE)
        lines = course["lines"].get(i, [])
        if not lines:
            problems.append(f"button {i}: no text drawn")
        for rect in lines:
            if not inside(rect, face):
                problems.append(f"button {i}: line {rect} outside the face {face}")
            if overlaps(rect, stripe):
                problems.append(f"button {i}: line {rect} over the stripe {stripe}")
        # The pixels: near-white only inside the border and off the stripe (one pixel of slack
        # for the glyphs' smoothing), and some in every drawn line.
        x0, y0 = max(0, int(button[0])), max(0, int(button[1]))
        x1, y1 = min(width, int(button[0] + button[2] + 0.999)), min(height, int(button[1] + button[3] + 0.999))
        stray = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                if not text_coloured(rows, x, y):
                    continue
                cx, cy = x + 0.5, y + 0.5
                in_face = face[0] - 1 <= cx <= face[2] + 1 and face[1] - 1 <= cy <= face[3] + 1
                in_stripe = stripe[0] + 1 < cx < stripe[2] - 1 and stripe[1] + 1 < cy < stripe[3] - 1
                if not in_face or in_stripe:
                    stray += 1
        if stray:
            problems.append(f"button {i}: {stray} text pixels on the border, the stripe or outside the face")
        for rect in lines:
            lx0, ly0 = max(0, int(rect[0])), max(0, int(rect[1]))
            lx1, ly1 = min(width, int(rect[0] + rect[2])), min(height, int(rect[1] + rect[3]))
            shown = sum(text_coloured(rows, x, y) for y in range(ly0, ly1) for x in range(lx0, lx1))
            if shown < 5:
                problems.append(f"button {i}: line {rect} shows no text ({shown} pixels)")
    if course["prompt"]:
        panel = on_screen(course["prompt"], PROMPT_SIZE, PROMPT_INSIDE)
        if not course["promptlines"]:
            problems.append("prompt: no text drawn")
        for rect in course["promptlines"]:
            if not inside(rect, panel):
                problems.append(f"prompt: line {rect} outside the panel {panel}")
    return problems


def main():
    out, folder = sys.argv[1], sys.argv[2]
    courses = parse(out)
    if len(courses) < 10:
        print(f"only {len(courses)} courses shown")
        return 1
    failed = False
    for n, course in enumerate(courses):
        width, height, rows = read_xwd(os.path.join(folder, f"shot_{n}.xwd"))
        problems = check(course, rows, width, height)
        lines = sum(len(v) for v in course["lines"].values())
        print(f"{course['name']}: {width}x{height}, {lines} lines on 4 buttons, "
              f"{'ok' if not problems else 'CLIPPED'}")
        for p in problems:
            print("  " + p)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
