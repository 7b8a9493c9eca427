#!/usr/bin/env python3
"""Draws the two animated pictures of the waiting overlays (loading.gif, app-launch.gif).

Plain Python, no imaging library: a small GIF89a writer with an LZW coder that restarts its table before the
code width would grow. Run from the repository root:  python3 tools/gallery/make_gifs.py
"""
import math
import struct

BLUE = (0x43, 0x81, 0xff)
# Drawn at twice the size they are shown at: the widgets scale them down smoothly, so they stay sharp up to scale 2.0
# instead of being blown up from a small bitmap.
S = 2
WHITE = (0xff, 0xff, 0xff)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lzw(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    width = min_code_size + 1
    # Each code after a clear adds one table entry from clear + 2 on; restart before the code width would grow.
    limit = (1 << width) - clear - 3
    out, acc, nbits = bytearray(), 0, 0

    def put(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xff)
            acc >>= 8
            nbits -= 8

    put(clear)
    run = 0
    for value in indices:
        if run >= limit:
            put(clear)
            run = 0
        put(value)
        run += 1
    put(end)
    if nbits:
        out.append(acc & 0xff)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def write_gif(path, w, h, palette, frames, delay_cs, transparent=None):
    size_bits = max(1, math.ceil(math.log2(len(palette))))
    table = list(palette) + [(0, 0, 0)] * ((1 << size_bits) - len(palette))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", w, h, 0x80 | ((size_bits - 1) << 4) | (size_bits - 1), 0, 0)
    for c in table:
        data += bytes(c)
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    min_code = max(2, size_bits)
    for pixels in frames:
        flags = 0x08 | (1 if transparent is not None else 0)  # dispose to background
        data += struct.pack("<BBBBHBB", 0x21, 0xf9, 4, flags, delay_cs, transparent or 0, 0)
        data += struct.pack("<BHHHHB", 0x2c, 0, 0, w, h, 0)
        data.append(min_code)
        data += lzw(pixels, min_code)
    data.append(0x3b)
    with open(path, "wb") as f:
        f.write(bytes(data))


def spinner_frames(w, h, dots, radius, dot_r, levels, steps):
    """A ring of dots whose brightness runs round; palette index 0 is the background."""
    cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
    frames = []
    for step in range(steps):
        pix = [0] * (w * h)
        for d in range(dots):
            ang = 2 * math.pi * d / dots - math.pi / 2
            dx, dy = cx + radius * math.cos(ang), cy + radius * math.sin(ang)
            age = (step - d) % dots
            level = max(1, levels - age * (levels - 1) // (dots - 1))
            for y in range(int(dy - dot_r - 1), int(dy + dot_r + 2)):
                for x in range(int(dx - dot_r - 1), int(dx + dot_r + 2)):
                    if 0 <= x < w and 0 <= y < h and (x - dx) ** 2 + (y - dy) ** 2 <= dot_r ** 2:
                        pix[y * w + x] = level
        frames.append(pix)
    return frames


def main():
    levels = 12
    palette = [WHITE] + [mix(WHITE, BLUE, 0.15 + 0.85 * (i / (levels - 1))) for i in range(levels)]
    write_gif("resources/images/loading.gif", 70 * S, 70 * S, palette,
              spinner_frames(70 * S, 70 * S, 12, 24 * S, 4.2 * S, levels, 12), 8, transparent=0)

    # The launch picture: three dots that swell in turn under a thin progress rail.
    w, h = 140 * S, 105 * S
    frames = []
    steps = 18
    for step in range(steps):
        pix = [0] * (w * h)
        for k in range(3):
            phase = (step / steps - k / 6.0) % 1.0
            r = (5 + 4 * max(0.0, math.sin(phase * 2 * math.pi))) * S
            level = 4 + int(7 * max(0.0, math.sin(phase * 2 * math.pi)))
            cx, cy = (46 + 24 * k) * S, 52 * S
            for y in range(int(cy - r - 1), int(cy + r + 2)):
                for x in range(int(cx - r - 1), int(cx + r + 2)):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                        pix[y * w + x] = level
        frames.append(pix)
    write_gif("resources/images/app-launch.gif", w, h, palette, frames, 6)


if __name__ == "__main__":
    main()
