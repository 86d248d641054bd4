#!/usr/bin/env python3
"""Writes the level ramp into the docs from `parcel-dash --check-levels --json`:
the table between the ramp markers of docs/levels.md, and docs/ramp.svg, each
level's difficulty and narrowest window against its place in the list.
usage: ramp-docs.py RAMP.json LEVELS.md RAMP.svg"""
import json
import sys

BEGIN, END = "<!-- ramp table: scripts/gen-docs.sh writes it -->", "<!-- end of ramp table -->"
COLOURS = {"touch": "#d2691e", "cannon": "#1e6fd2"}


def cell(value, unit, digits):
    return "-" if value is None else f"{value:.{digits}f}{unit}"


def at_least(level):
    """"≥ " when the narrowest window's search stopped with the level still won."""
    for step in level.get("steps", []):
        if abs(step["time"]["to"] - step["time"]["from"] - level["narrowestWindow"]) < 0.002:
            return "≥ " if any(step["time"]["searchedBeyond"]) else ""
    return ""


def table(levels):
    rows = ["| level | kind | narrowest window | narrowest aim | narrowest hold | inputs | length | difficulty |",
            "|---|---|---|---|---|---|---|---|"]
    for level in levels:
        rows.append(f"| {level['level']} | {level['kind']} | {at_least(level)}{cell(level['narrowestWindow'], ' s', 2)} | "
                    f"{cell(level['narrowestAimWindow'], ' px', 0)} | {cell(level.get('narrowestHoldWindow'), ' s', 2)} | "
                    f"{level['inputs'] if level['inputs'] is not None else '-'} | {cell(level['seconds'], ' s', 1)} | "
                    f"{cell(level['difficulty'], '', 2)} |")
    return "\n".join(rows)


def panel(levels, key, title, top, height, width, left):
    """One chart: a line per kind through its levels' values, on a shared level axis."""
    values = [l[key] for l in levels if l[key] is not None]
    high = max(values + [1.0]) * 1.1
    step = (width - left - 20) / max(1, len(levels) - 1)
    x = lambda i: left + i * step
    y = lambda v: top + height - v / high * height
    out = [f'<text x="{left}" y="{top - 8}" font-size="13">{title}</text>',
           f'<line x1="{left}" y1="{top + height}" x2="{width - 20}" y2="{top + height}" stroke="#444"/>',
           f'<line x1="{left}" y1="{top}" x2="{left}" y2="{top + height}" stroke="#444"/>']
    for k in range(5):
        v = high * k / 4
        out.append(f'<text x="{left - 6}" y="{y(v) + 4:.1f}" font-size="10" text-anchor="end">{v:.2f}</text>')
        out.append(f'<line x1="{left}" y1="{y(v):.1f}" x2="{width - 20}" y2="{y(v):.1f}" stroke="#ddd"/>')
    for i, level in enumerate(levels):
        out.append(f'<text x="{x(i):.1f}" y="{top + height + 14}" font-size="10" text-anchor="middle">'
                   f'{level["level"].replace("Level", "")}</text>')
    for kind, colour in COLOURS.items():
        points = [(x(i), y(l[key])) for i, l in enumerate(levels) if l["kind"] == kind and l[key] is not None]
        if not points:
            continue
        path = " ".join(f"{px:.1f},{py:.1f}" for px, py in points)
        out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="2"/>')
        out += [f'<circle cx="{px:.1f}" cy="{py:.1f}" r="4" fill="{colour}"/>' for px, py in points]
    return out


def svg(levels):
    width, left = 640, 56
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="440" font-family="sans-serif">',
           f'<rect width="{width}" height="440" fill="white"/>']
    out += panel(levels, "difficulty", "difficulty (tries to a win) by level", 30, 150, width, left)
    out += panel(levels, "narrowestWindow", "narrowest window (s) by level", 240, 150, width, left)
    for n, (kind, colour) in enumerate(COLOURS.items()):
        out.append(f'<rect x="{width - 150 + n * 70}" y="8" width="10" height="10" fill="{colour}"/>')
        out.append(f'<text x="{width - 136 + n * 70}" y="17" font-size="11">{kind}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    report, doc_path, svg_path = sys.argv[1:4]
    levels = json.load(open(report))["levels"]
    doc = open(doc_path).read()
    if BEGIN not in doc or END not in doc:
        sys.exit(f"{doc_path}: the ramp markers are missing")
    head, rest = doc.split(BEGIN, 1)
    tail = rest.split(END, 1)[1]
    open(doc_path, "w").write(head + BEGIN + "\n" + table(levels) + "\n" + END + tail)
    open(svg_path, "w").write(svg(levels))


main()
