"""python3 -m steamcalc chart KIND -o FILE: the charts of steamcalc.charts
from the shell."""

import argparse
import math
import re
import sys

from . import RangeError, State


def _point(text):
    """A state from "p=16.5,t=540": two of t, p, h, s, v, x."""
    values = {}
    for item in text.split(","):
        m = re.fullmatch(r"\s*([tphsvx])\s*=\s*(\S+)\s*", item)
        if m is None or m.group(1) in values:
            raise argparse.ArgumentTypeError(
                f"{text!r}: a state is two of t, p, h, s, v, x, as in p=16.5,t=540")
        try:
            values[m.group(1)] = float(m.group(2))
        except ValueError:
            raise argparse.ArgumentTypeError(f"{text!r}: {m.group(2)!r} is no number") from None
    try:
        return State(**values)
    except (TypeError, RangeError) as e:
        raise argparse.ArgumentTypeError(f"{text!r}: {e}") from None


# The largest chart: each side, and the pixels in all (a chart of 25
# million pixels takes some hundreds of MB and a few seconds).
MAX_SIDE = 10000
MAX_PIXELS = 25_000_000
MIN_SIDE = 100
DPI_RANGE = (10, 1000)
MAX_TITLE = 200


def _size(text):
    m = re.fullmatch(r"(\d{1,6})x(\d{1,6})", text)
    if m is None:
        raise argparse.ArgumentTypeError(f"{text!r}: the size is WIDTHxHEIGHT in pixels, as 1000x1200")
    w, h = int(m.group(1)), int(m.group(2))
    if not (MIN_SIDE <= w <= MAX_SIDE and MIN_SIDE <= h <= MAX_SIDE) or w * h > MAX_PIXELS:
        raise argparse.ArgumentTypeError(
            f"{text!r}: each side {MIN_SIDE} to {MAX_SIDE} pixels, at most {MAX_PIXELS:,} pixels "
            "in all")
    return w, h


def _dpi(text):
    try:
        dpi = float(text)
    except ValueError:
        dpi = math.nan
    if not DPI_RANGE[0] <= dpi <= DPI_RANGE[1]:
        raise argparse.ArgumentTypeError(
            f"{text!r}: the dots per inch are a number from {DPI_RANGE[0]} to {DPI_RANGE[1]}")
    return dpi


def _finite(text):
    try:
        x = float(text)
    except ValueError:
        x = math.nan
    if not math.isfinite(x):
        raise argparse.ArgumentTypeError(f"{text!r} is no finite number")
    return x


def _title(text):
    if len(text) > MAX_TITLE:
        raise argparse.ArgumentTypeError(f"a title of at most {MAX_TITLE} characters, not "
                                         f"{len(text)}")
    return text


def _parser():
    parser = argparse.ArgumentParser(prog="python3 -m steamcalc",
                                     description="Charts of water and steam from steamcalc.")
    commands = parser.add_subparsers(dest="command", required=True)
    chart = commands.add_parser(
        "chart", help="draw the Mollier h-s, the T-s or the p-h chart",
        description="Draws a chart of water and steam into a PNG, SVG or PDF file (by the "
                    "suffix of FILE, or --format); -o - writes it to standard output.",
        epilog="Example: python3 -m steamcalc chart mollier -o mollier.png "
               "--process p=16.5,t=540 p=4,t=330 --process p=3.6,t=540 p=0.005,x=0.92 "
               "--expansion")
    chart.add_argument("kind", choices=["mollier", "ts", "ph"],
                       help="mollier: h over s; ts: t over s; ph: p over h")
    chart.add_argument("-o", "--output", required=True, metavar="FILE",
                       help="the file to write, or - for standard output")
    chart.add_argument("--format", choices=list(_FORMATS),
                       help="the file format (default: from the suffix of FILE; png for -o -)")
    chart.add_argument("--size", type=_size, metavar="WxH",
                       help=f"width and height in pixels at --dpi, each {MIN_SIDE} to {MAX_SIDE} "
                            "(default: 800x1000 for mollier, 1000x700 for ts and ph)")
    chart.add_argument("--dpi", type=_dpi, default=100,
                       help=f"dots per inch, {DPI_RANGE[0]} to {DPI_RANGE[1]} (default: 100)")
    chart.add_argument("--process", type=_point, nargs="+", action="append", metavar="POINT",
                       help="a process path through the states POINT, each two of t (°C), "
                            "p (MPa), h (kJ/kg), s (kJ/(kg K)), v (m3/kg), x, as p=16.5,t=540; "
                            "the option may be given again for another path")
    chart.add_argument("--expansion", action="store_true",
                       help="join the points of a path by condition lines (pressure going "
                            "geometrically, entropy linearly) instead of straight lines")
    chart.add_argument("--xlim", type=_finite, nargs=2, metavar=("LOW", "HIGH"),
                       help="range of the horizontal axis")
    chart.add_argument("--ylim", type=_finite, nargs=2, metavar=("LOW", "HIGH"),
                       help="range of the vertical axis (pressures above 0 on the p-h chart)")
    chart.add_argument("--title", type=_title,
                       help=f"the chart's title, at most {MAX_TITLE} characters")
    return parser


_FORMATS = ("png", "svg", "pdf")


_DEFAULT_SIZES = {"mollier": (800, 1000), "ts": (1000, 700), "ph": (1000, 700)}
_RANGE_NAMES = {"mollier": ("s_range", "h_range"), "ts": ("s_range", "t_range"),
                "ph": ("h_range", "p_range")}


def _usage(message):
    print(f"python3 -m steamcalc chart: {message}", file=sys.stderr)
    return 2


def main(argv=None):
    args = _parser().parse_args(argv)
    fmt = args.format
    if fmt is None and args.output == "-":
        fmt = "png"
    if fmt is None:
        m = re.search(r"\.(png|svg|pdf)$", args.output, re.IGNORECASE)
        if m is None:
            return _usage("FILE must end in .png, .svg or .pdf, or give --format")
        fmt = m.group(1).lower()
    for name, limits in (("--xlim", args.xlim), ("--ylim", args.ylim)):
        if limits and not limits[0] < limits[1]:
            return _usage(f"{name} LOW HIGH needs LOW below HIGH")
    if args.kind == "ph" and args.ylim and args.ylim[0] <= 0:
        return _usage("--ylim of the p-h chart is in MPa on a logarithmic axis: LOW above 0")
    from . import charts  # matplotlib only for a chart
    options = {}
    x_range, y_range = _RANGE_NAMES[args.kind]
    if args.xlim:
        options[x_range] = tuple(args.xlim)
    if args.ylim:
        options[y_range] = tuple(args.ylim)
    if args.title is not None:
        options["title"] = args.title
    chart = charts.CHARTS[args.kind](**options)
    for points in args.process or []:
        chart.process(points, expansion=args.expansion)
    try:
        target = sys.stdout.buffer if args.output == "-" else args.output
        chart.save(target, size=args.size or _DEFAULT_SIZES[args.kind], dpi=args.dpi,
                   format=fmt)
        if args.output == "-":
            sys.stdout.buffer.flush()
    except OSError as e:
        print(f"python3 -m steamcalc chart: cannot write {args.output}: {e.strerror or e}",
              file=sys.stderr)
        return 4
    return 0


if __name__ == "__main__":
    sys.exit(main())
