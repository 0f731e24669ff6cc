#!/usr/bin/env python3
"""Converts the system's bitmap fonts into the glyph tables compiled into the program.

usage: make_fonts.py UNIFONT_HEX KANJI16_PCF SMALL_PSF OUTPUT_CPP

- 8 x 16 single-byte set: ASCII, half-width katakana and the PC-98 graphic characters,
  taken from a Unifont .hex file (glyphs 16 dots wide are folded to 8).
- 16 x 16 JIS X 0208 set: a JIS-indexed PCF font (.pcf or .pcf.gz), with Unifont for the
  codes it lacks (JIS -> Shift JIS -> Unicode through Python's cp932 codec).
- 8 x 8 small set: a PSF console font (.psf or .psf.gz).
All bitmaps are rows top to bottom, most significant bit leftmost.
"""
import gzip
import struct
import sys


def open_maybe_gzip(path):
    with open(path, "rb") as f:
        data = f.read()
    return gzip.decompress(data) if data[:2] == b"\x1f\x8b" else data


# ---------------------------------------------------------------- Unifont

def read_unifont(path):
    glyphs = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.strip()
            if not line or ":" not in line:
                continue
            code, bits = line.split(":", 1)
            raw = bytes.fromhex(bits)
            if len(raw) == 16:
                rows = [b << 8 for b in raw]            # 8 wide, left-aligned in 16 bits
                glyphs[int(code, 16)] = (8, rows)
            elif len(raw) == 32:
                rows = [raw[2 * i] << 8 | raw[2 * i + 1] for i in range(16)]
                glyphs[int(code, 16)] = (16, rows)
    return glyphs


def fold_to_8(rows16):
    """Halves a 16-dot-wide glyph: each output dot is set when either source dot is."""
    out = []
    for r in rows16:
        b = 0
        for i in range(8):
            if r & (0xC000 >> (2 * i)):
                b |= 0x80 >> i
        out.append(b)
    return out


def unifont_8x16(glyphs, cp):
    g = glyphs.get(cp)
    if g is None:
        return None
    width, rows = g
    return [r >> 8 for r in rows] if width == 8 else fold_to_8(rows)


def unifont_16x16(glyphs, cp):
    g = glyphs.get(cp)
    if g is None:
        return None
    width, rows = g
    return [r >> 4 for r in rows] if width == 8 else rows   # narrow glyphs centred


# ---------------------------------------------------------------- PCF

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8


class Reader:
    def __init__(self, data, offset):
        self.data = data
        self.pos = offset
        self.format = struct.unpack_from("<I", data, offset)[0]
        self.pos += 4
        self.big = bool(self.format & 4)

    def _get(self, fmt, size):
        v = struct.unpack_from((">" if self.big else "<") + fmt, self.data, self.pos)[0]
        self.pos += size
        return v

    def u8(self):
        v = self.data[self.pos]
        self.pos += 1
        return v

    def i16(self):
        return self._get("h", 2)

    def u16(self):
        return self._get("H", 2)

    def i32(self):
        return self._get("i", 4)


def read_pcf_jis(path):
    """Returns {jis_code: 16 rows of 16 bits} from a JIS-indexed 16-dot PCF font."""
    data = open_maybe_gzip(path)
    if data[:4] != b"\x01fcp":
        raise SystemExit(f"{path}: not a PCF font")
    count = struct.unpack_from("<I", data, 4)[0]
    tables = {}
    for i in range(count):
        kind, _fmt, _size, offset = struct.unpack_from("<IIII", data, 8 + 16 * i)
        tables[kind] = offset

    accel = tables.get(PCF_BDF_ACCELERATORS, tables.get(PCF_ACCELERATORS))
    r = Reader(data, accel)
    r.pos += 8          # seven flag bytes and a pad byte
    font_ascent = r.i32()

    r = Reader(data, tables[PCF_METRICS])
    metrics = []
    if r.format & 0x100:                        # compressed metrics
        n = r.i16()
        for _ in range(n):
            left, right, width, ascent, descent = (r.u8() - 0x80 for _ in range(5))
            metrics.append((left, right, ascent, descent))
    else:
        n = r.i32()
        for _ in range(n):
            left, right, _width, ascent, descent, _attr = (r.i16() for _ in range(6))
            metrics.append((left, right, ascent, descent))

    r = Reader(data, tables[PCF_BITMAPS])
    n = r.i32()
    offsets = [r.i32() for _ in range(n)]
    sizes = [r.i32() for _ in range(4)]
    base = r.pos
    pad = 1 << (r.format & 3)
    msb_bits = bool(r.format & 8)
    _ = sizes

    def glyph_rows(index):
        left, right, ascent, descent = metrics[index]
        width = right - left
        stride = ((width + 7) // 8 + pad - 1) // pad * pad
        rows = [0] * 16
        for y in range(ascent + descent):
            ty = font_ascent - ascent + y
            row_start = base + offsets[index] + y * stride
            for x in range(width):
                byte = data[row_start + x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if msb_bits else (byte >> (x % 8)) & 1
                tx = left + x
                if bit and 0 <= ty < 16 and 0 <= tx < 16:
                    rows[ty] |= 0x8000 >> tx
        return rows

    r = Reader(data, tables[PCF_BDF_ENCODINGS])
    min2, max2, min1, max1, _default = (r.i16() for _ in range(5))
    glyphs = {}
    for b1 in range(min1, max1 + 1):
        for b2 in range(min2, max2 + 1):
            index = r.u16()
            if index != 0xFFFF:
                glyphs[b1 << 8 | b2] = glyph_rows(index)
    return glyphs


# ---------------------------------------------------------------- PSF

def read_psf_8x8(path):
    """Returns (glyph list, {unicode: glyph index}) of an 8-dot-wide, 8-row PSF font."""
    data = open_maybe_gzip(path)
    unicode_map = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [list(data[4 + i * height:4 + (i + 1) * height]) for i in range(count)]
        if mode & 6:
            pos = 4 + count * height
            for i in range(count):
                while pos + 1 < len(data):
                    cp = struct.unpack_from("<H", data, pos)[0]
                    pos += 2
                    if cp == 0xFFFF:
                        break
                    if cp != 0xFFFE:
                        unicode_map.setdefault(cp, i)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _v, header, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        stride = (width + 7) // 8
        glyphs = [list(data[header + i * size:header + i * size + height * stride:stride])
                  for i in range(count)]
        if flags & 1:
            pos = header + count * size
            for i in range(count):
                text = bytearray()
                while pos < len(data) and data[pos] != 0xFF:
                    text.append(data[pos])
                    pos += 1
                pos += 1
                for ch in bytes(text).split(b"\xfe")[0].decode("utf-8", "ignore"):
                    unicode_map.setdefault(ord(ch), i)
    else:
        raise SystemExit(f"{path}: not a PSF font")
    if glyphs and len(glyphs[0]) != 8:
        raise SystemExit(f"{path}: glyphs are {len(glyphs[0])} rows high, not 8")
    return glyphs, unicode_map


# ---------------------------------------------------------------- code tables

# PC-98 graphic characters of the single-byte set, as Unicode.
PC98_GRAPHIC = {
    0x1C: 0x2192, 0x1D: 0x2190, 0x1E: 0x2191, 0x1F: 0x2193,
    0x80: 0x2581, 0x81: 0x2582, 0x82: 0x2583, 0x83: 0x2584,
    0x84: 0x2585, 0x85: 0x2586, 0x86: 0x2587, 0x87: 0x2588,
    0x88: 0x258F, 0x89: 0x258E, 0x8A: 0x258D, 0x8B: 0x258C,
    0x8C: 0x258B, 0x8D: 0x258A, 0x8E: 0x2589, 0x8F: 0x253C,
    0x90: 0x2534, 0x91: 0x252C, 0x92: 0x2524, 0x93: 0x251C,
    0x94: 0x2594, 0x95: 0x2500, 0x96: 0x2502, 0x97: 0x2595,
    0x98: 0x250C, 0x99: 0x2510, 0x9A: 0x2514, 0x9B: 0x2518,
    0x9C: 0x256D, 0x9D: 0x256E, 0x9E: 0x2570, 0x9F: 0x256F,
    0xE0: 0x2550, 0xE1: 0x255E, 0xE2: 0x256A, 0xE3: 0x2561,
    0xE4: 0x25E2, 0xE5: 0x25E3, 0xE6: 0x25E5, 0xE7: 0x25E4,
    0xE8: 0x2660, 0xE9: 0x2665, 0xEA: 0x2666, 0xEB: 0x2663,
    0xEC: 0x25CF, 0xED: 0x25CB, 0xEE: 0x2571, 0xEF: 0x2572,
    0xF0: 0x2573, 0xF1: 0x5186, 0xF2: 0x5E74, 0xF3: 0x6708,
    0xF4: 0x65E5, 0xF5: 0x6642, 0xF6: 0x5206, 0xF7: 0x79D2,
    0xFC: 0x005C,
}


def single_byte_unicode(b):
    if 0x20 <= b <= 0x7E:
        return b                      # CP932 keeps 5Ch a backslash
    if 0xA1 <= b <= 0xDF:
        return ord(bytes([b]).decode("cp932"))
    return PC98_GRAPHIC.get(b)


def jis_to_sjis(jis):
    row, cell = jis >> 8, jis & 0xFF
    lead = ((row + 1) >> 1) + (0x70 if row <= 0x5E else 0xB0)
    if row & 1:
        trail = cell + (0x20 if cell >= 0x60 else 0x1F)
    else:
        trail = cell + 0x7E
    return bytes([lead, trail])


def jis_unicode(jis):
    try:
        text = jis_to_sjis(jis).decode("cp932")
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


# ---------------------------------------------------------------- output

def c_bytes(values, per_line=16):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ",".join(f"0x{v:02X}" for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    unifont_path, kanji_path, small_path, out_path = sys.argv[1:]
    unifont = read_unifont(unifont_path)
    kanji = read_pcf_jis(kanji_path)
    small, small_map = read_psf_8x8(small_path)

    half = []
    for b in range(256):
        cp = single_byte_unicode(b)
        rows = unifont_8x16(unifont, cp) if cp is not None else None
        half += rows or [0] * 16

    eight = []
    for b in range(256):
        cp = single_byte_unicode(b)
        index = small_map.get(cp) if cp is not None else None
        if index is None and small_map == {} and 0x20 <= b <= 0x7E:
            index = b                  # a font without a Unicode table: ASCII order
        eight += small[index] if index is not None else [0] * 8

    # Glyph 0 is the blank one that every code without a glyph points at.
    wide = [0] * 32
    index_table = []
    from_pcf = from_unifont = 0
    for row in range(0x21, 0x7F):
        for cell in range(0x21, 0x7F):
            jis = row << 8 | cell
            rows = kanji.get(jis)
            if rows is not None:
                from_pcf += 1
            else:
                cp = jis_unicode(jis)
                rows = unifont_16x16(unifont, cp) if cp is not None else None
                if rows is not None:
                    from_unifont += 1
            if rows is None or not any(rows):
                index_table.append(0)
                continue
            index_table.append(len(wide) // 32)
            for r in rows:
                wide += [r >> 8, r & 0xFF]

    with open(out_path, "w", encoding="ascii") as out:
        out.write("// Generated at build time from the system's bitmap fonts; do not edit.\n")
        out.write(f"// 16 x 16: {from_pcf} glyphs from the JIS font, {from_unifont} from Unifont.\n")
        out.write('#include "pc98/font.h"\n\n')
        out.write("namespace {\n\n")
        out.write(f"const u8 half_glyphs[256 * 16] = {{\n{c_bytes(half)}\n}};\n\n")
        out.write(f"const u8 small_glyphs[256 * 8] = {{\n{c_bytes(eight)}\n}};\n\n")
        out.write(f"const u8 wide_glyphs[{len(wide)}] = {{\n{c_bytes(wide)}\n}};\n\n")
        idx = ",".join(str(v) for v in index_table)
        out.write(f"const u16 wide_index[94 * 94] = {{\n{idx}\n}};\n\n")
        out.write("}  // namespace\n\n")
        out.write("const u8* glyph_8x16(u8 code) { return half_glyphs + code * 16; }\n\n")
        out.write("const u8* glyph_8x8(u8 code) { return small_glyphs + code * 8; }\n\n")
        out.write("const u8* glyph_16x16(u16 jis) {\n")
        out.write("    const unsigned row = jis >> 8, cell = jis & 0xFFu;\n")
        out.write("    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return wide_glyphs;\n")
        out.write("    return wide_glyphs + wide_index[(row - 0x21) * 94 + (cell - 0x21)] * 32u;\n")
        out.write("}\n\n")
        out.write("bool has_glyph_16x16(u16 jis) { return glyph_16x16(jis) != wide_glyphs; }\n")


if __name__ == "__main__":
    main()
