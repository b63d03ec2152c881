"""Turns an xwd capture (32-bit TrueColor) into a PNG and exits 0 when the picture is not blank
(at least MIN_COLOURS distinct colours). Usage: xwd_shot.py IN.xwd OUT.png [MIN_COLOURS]"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    assert version == 7, "not an xwd file"
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    assert bits_per_pixel == 32, "unsupported depth"
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
        row = bytearray()
        for x in range(width):
            b0, b1, b2, b3 = line[4 * x:4 * x + 4]
            row += bytes((b2, b1, b0)) if byte_order == 0 else bytes((b1, b2, b3))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    src, dst = sys.argv[1], sys.argv[2]
    minimum = int(sys.argv[3]) if len(sys.argv) > 3 else 16
    width, height, rows = read_xwd(src)
    write_png(dst, width, height, rows)
    colours = set()
    for r in rows[::4]:
        for x in range(0, len(r), 12):
            colours.add(r[x:x + 3])
        if len(colours) >= minimum:
            break
    if len(colours) < minimum:
        print(f"{dst}: blank ({len(colours)} colours)")
        sys.exit(1)
    print(f"{dst}: {width}x{height}, not blank")


if __name__ == "__main__":
    main()
