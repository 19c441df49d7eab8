#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora into tests/fuzz/seeds/ (run from anywhere).

Small valid inputs of every shape each reader takes, so that fuzzing starts past the header
checks: 24-bit bitmaps (header sizes, row orders, row padding), cut-down copies of the
program's own waves plus a few other layouts, level files of 481 bytes, level links and best
times files.
"""
import base64
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent
SEEDS = ROOT / "seeds"
RESOURCES = ROOT.parent.parent / "resources"

YELLOW = (255, 255, 0)
PALETTE = [YELLOW, (0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (200, 120, 40)]


def write(folder, name, data):
    # The level files seed both the file target and the play target.
    for f in [folder, "fuzz_play"] if folder == "fuzz_level" else [folder]:
        path = SEEDS / f / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def bitmap(width, height, header_size=40, top_down=False, gap=0, trailer=0):
    """A 24-bit BI_RGB bitmap whose pixels cycle through PALETTE (yellow, the key, first)."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            r, g, b = PALETTE[(x + 2 * y) % len(PALETTE)]
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    pixels = b"".join(rows if top_down else reversed(rows))
    offset = 14 + header_size + gap
    info = struct.pack("<IiiHHIIiiII", header_size, width, -height if top_down else height, 1, 24, 0,
                       len(pixels), 2835, 2835, 0, 0)
    info += b"\0" * (header_size - len(info))
    size = offset + len(pixels) + trailer
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + info + b"\0" * gap + pixels + b"\xAA" * trailer


def bitmaps():
    write("fuzz_bitmap", "1x1.bmp", bitmap(1, 1))
    write("fuzz_bitmap", "3x2_padded_rows.bmp", bitmap(3, 2))
    write("fuzz_bitmap", "4x3_top_down.bmp", bitmap(4, 3, top_down=True))
    write("fuzz_bitmap", "2x2_v4_header.bmp", bitmap(2, 2, header_size=108))
    write("fuzz_bitmap", "5x3_v5_header_gap.bmp", bitmap(5, 3, header_size=124, gap=6, top_down=True))
    write("fuzz_bitmap", "7x1_trailing_bytes.bmp", bitmap(7, 1, trailer=5))
    write("fuzz_bitmap", "30x20_larger_than_surface.bmp", bitmap(30, 20))


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) & 1 else b"")


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def pcm_format(channels, rate, bits, extra=b""):
    align = channels * bits // 8
    return struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits) + extra


def chunks_of(data):
    out, pos = [], 12
    while pos + 8 <= len(data):
        tag, length = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        out.append((tag, data[pos + 8:pos + 8 + length]))
        pos += 8 + length + (length & 1)
    return out


def cut_down(name, keep):
    """The resource wave with its samples cut to their first `keep` bytes, other chunks kept."""
    data = (RESOURCES / name).read_bytes()
    return riff(*(chunk(tag, body[:keep] if tag == b"data" else body) for tag, body in chunks_of(data)))


def waves():
    write("fuzz_wave", "bleep10_8bit_mono_odd.wav", cut_down("BLEEP10.wav", 301))
    write("fuzz_wave", "bleep1_16bit_stereo.wav", cut_down("BLEEP1.wav", 400))
    write("fuzz_wave", "bouncesound_16bit_mono_list.wav", cut_down("BOUNCESOUND.wav", 300))
    write("fuzz_wave", "colorswitch_8bit_22050_list.wav", cut_down("COLORSWITCH.wav", 255))
    ramp = bytes(range(0, 256, 3))
    write("fuzz_wave", "8bit_stereo_data_first.wav",
          riff(chunk(b"data", ramp), chunk(b"fmt ", pcm_format(2, 44100, 8))))
    write("fuzz_wave", "16bit_stereo_part_frame_fact.wav",
          riff(chunk(b"fmt ", pcm_format(2, 8000, 16, extra=b"\0\0")), chunk(b"fact", struct.pack("<I", 10)),
               chunk(b"data", ramp[:42])))


def level(cells, background):
    """A level file: 20 rows of 24 cell bytes, then the background byte."""
    assert len(cells) == 20 and all(len(row) == 24 for row in cells)
    return bytes(code & 0xFF for row in cells for code in row) + bytes((background & 0xFF,))


def empty_rows():
    return [[34] * 24 for _ in range(20)]


def levels():
    write("fuzz_level", "empty.lvl", level(empty_rows(), 3))

    # Walls round the edge, every kind of start and block once or twice inside.
    rows = empty_rows()
    for c in range(24):
        rows[0][c], rows[19][c] = c % 13, 0
    for r in range(20):
        rows[r][0], rows[r][23] = 4, 5
    rows[2][3], rows[5][1] = 36, 39                      # two player starts: the last one counts
    rows[3][5], rows[3][9] = 42, 44                      # sliders
    rows[4][2:7] = [46, 47, 48, 49, 50]                  # teleport entrances
    rows[6][2:5] = [51, 53, 55]                          # some of their exits
    rows[7][4], rows[7][12] = 58, 58                     # walker doors
    rows[9][2:7] = [73, 74, 75, 76, 77]                  # crawlers
    rows[11][2:9] = [21, 22, 23, 24, 25, 26, 27]         # counted blocks
    rows[12][2:8] = [28, 29, 30, 31, 32, 33]             # colour switches
    rows[13][2:9] = [104, 105, 106, 107, 108, 109, 110]  # gates
    rows[14][2:8] = [13, 14, 15, 56, 57, 59]             # wood, skulls, bomb, ice, whirlpool
    rows[15][2:6] = [81, 82, 83, 84]                     # arrows and decoration
    rows[16][2:18] = list(range(85, 101))                # background cells
    rows[18][1:4] = [34, 34, 35]
    write("fuzz_level", "every_kind.lvl", level(rows, 7))

    # No start and no empty cell; background byte 21.
    write("fuzz_level", "no_start_no_empty.lvl", level([[0] * 24 for _ in range(20)], 21))

    # Codes above the tile sheet's pictures and a background byte that reads as negative.
    rows = [[(128 + 24 * r + c) % 256 for c in range(24)] for r in range(20)]
    write("fuzz_level", "high_codes.lvl", level(rows, 200))

    # A player start in a corner, one teleport pair, the last background pattern.
    rows = empty_rows()
    rows[19][23], rows[0][0], rows[10][12] = 40, 48, 53
    write("fuzz_level", "corner_start_teleport.lvl", level(rows, 15))


def recovery_files():
    """The recovery target picks the file's shape by the input's length modulo 4: 0 and 1 a
    regular file, 2 a link to one, 3 a folder or a FIFO."""
    rows = empty_rows()
    rows[3][3], rows[10][12] = 41, 21
    whole = level(rows, 5)
    write("fuzz_recovery", "regular.lvl", whole)
    write("fuzz_recovery", "regular_longer.lvl", whole + b"\0" * 3)
    write("fuzz_recovery", "link.lvl", whole + b"\0")
    write("fuzz_recovery", "fifo_or_folder.lvl", whole + b"\0" * 2)
    write("fuzz_recovery", "short.lvl", whole[:200])


def link_code(data):
    """The level link code of these bytes: base64url, no padding, of the raw DEFLATE stream."""
    z = zlib.compressobj(9, zlib.DEFLATED, -15)
    return base64.urlsafe_b64encode(z.compress(data) + z.flush()).rstrip(b"=")


def links():
    rows = empty_rows()
    rows[3][3], rows[10][12], rows[19][23] = 41, 21, 99
    whole = level(rows, 5)
    write("fuzz_link", "code.txt", link_code(whole))
    write("fuzz_link", "link.txt", b"index.html#l=" + link_code(whole))
    write("fuzz_link", "cells.txt", b"#l=" + link_code(whole) + b"&c=3,2,4,5")
    write("fuzz_link", "spaces.txt", b"  " + link_code(level(empty_rows(), 0)) + b"\r\n")


def times_files():
    """Best times files: a good one as the program writes it, and lines of every damaged kind."""
    write("fuzz_times", "good.ini", b"# Vorbelline best times\n00000000deadbeef=2051 2250\n"
          b"0123456789abcdef=- 1800\nfedcba9876543210=512 -\n")
    write("fuzz_times", "damaged.ini", b"nonsense\n00000000deadbeef=20x51 2250\r\n=1 2\n"
          b"0123456789abcdef=9999999999 1\n0123456789ABCDEF=1 2\n")


if __name__ == "__main__":
    bitmaps()
    waves()
    levels()
    recovery_files()
    links()
    times_files()
