"""Exits 0 when a flat-shaded model of the given colour shows inside a region of an xwd capture:
at least MIN pixels whose colour is the base colour under some light (the channels in the
base's proportions). Usage: preview_shown.py IN.xwd X0 Y0 X1 Y1 RRGGBB [MIN]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwd_shot import read_xwd  # noqa: E402


def lit_from(base, pixel, tolerance=0.08):
    """The pixel is the base colour scaled by one light factor (within the tolerance)."""
    scale = sum(pixel) / max(1, sum(base))
    if scale < 0.25:
        return False
    return all(abs(p - b * scale) <= tolerance * 255 for p, b in zip(pixel, base))


def main():
    src = sys.argv[1]
    x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
    base = tuple(int(sys.argv[6][i:i + 2], 16) for i in (0, 2, 4))
    minimum = int(sys.argv[7]) if len(sys.argv) > 7 else 150
    width, height, rows = read_xwd(src)
    count = 0
    for y in range(max(0, y0), min(height, y1)):
        row = rows[y]
        for x in range(max(0, x0), min(width, x1)):
            if lit_from(base, tuple(row[3 * x:3 * x + 3])):
                count += 1
    if count < minimum:
        print(f"{src}: {count} pixels of #{sys.argv[6]} in the region, fewer than {minimum}")
        sys.exit(1)
    print(f"{src}: {count} pixels of #{sys.argv[6]} in the region")


if __name__ == "__main__":
    main()
