"""python3 -m steamcalc chart KIND -o FILE: the charts of steamcalc.charts
from the shell."""

import argparse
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


def _size(text):
    m = re.fullmatch(r"(\d+)x(\d+)", text)
    if m is None or int(m.group(1)) < 1 or int(m.group(2)) < 1:
        raise argparse.ArgumentTypeError(f"{text!r}: the size is WIDTHxHEIGHT in pixels, as 1000x1200")
    return int(m.group(1)), int(m.group(2))


def _parser():
    parser = argparse.ArgumentParser(prog="python3 -m steamcalc",
                                     description="Charts of water and steam from steamcalc.")
    commands = parser.add_subparsers(dest="command", required=True)
    chart = commands.add_parser(
        "chart", help="draw the Mollier h-s, the T-s or the p-h chart",
        description="Draws a chart of water and steam into a PNG or SVG file (by the suffix "
                    "of FILE, or --format).",
        epilog="Example: python3 -m steamcalc chart mollier -o mollier.png "
               "--process p=16.5,t=540 p=4,t=330 --process p=3.6,t=540 p=0.005,x=0.92 "
               "--expansion")
    chart.add_argument("kind", choices=["mollier", "ts", "ph"],
                       help="mollier: h over s; ts: t over s; ph: p over h")
    chart.add_argument("-o", "--output", required=True, metavar="FILE", help="the file to write")
    chart.add_argument("--format", choices=["png", "svg"],
                       help="the file format (default: from the suffix of FILE)")
    chart.add_argument("--size", type=_size, metavar="WxH",
                       help="width and height in pixels at --dpi (default: 800x1000 for mollier, "
                            "1000x700 for ts and ph)")
    chart.add_argument("--dpi", type=float, default=100, help="dots per inch (default: 100)")
    chart.add_argument("--process", type=_point, nargs="+", action="append", metavar="POINT",
                       help="a process path through the states POINT, each two of t (°C), "
                            "p (MPa), h (kJ/kg), s (kJ/(kg K)), v (m3/kg), x, as p=16.5,t=540; "
                            "the option may be given again for another path")
    chart.add_argument("--expansion", action="store_true",
                       help="join the points of a path by condition lines (pressure going "
                            "geometrically, entropy linearly) instead of straight lines")
    chart.add_argument("--xlim", type=float, nargs=2, metavar=("LOW", "HIGH"),
                       help="range of the horizontal axis")
    chart.add_argument("--ylim", type=float, nargs=2, metavar=("LOW", "HIGH"),
                       help="range of the vertical axis")
    chart.add_argument("--title", help="the chart's title")
    return parser


_DEFAULT_SIZES = {"mollier": (800, 1000), "ts": (1000, 700), "ph": (1000, 700)}
_RANGE_NAMES = {"mollier": ("s_range", "h_range"), "ts": ("s_range", "t_range"),
                "ph": ("h_range", "p_range")}


def main(argv=None):
    args = _parser().parse_args(argv)
    fmt = args.format
    if fmt is None:
        m = re.search(r"\.(png|svg)$", args.output, re.IGNORECASE)
        if m is None:
            print("python3 -m steamcalc chart: FILE must end in .png or .svg, or give --format",
                  file=sys.stderr)
            return 2
        fmt = m.group(1).lower()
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
        chart.save(args.output, size=args.size or _DEFAULT_SIZES[args.kind], dpi=args.dpi,
                   format=fmt)
    except OSError as e:
        print(f"python3 -m steamcalc chart: cannot write {args.output}: {e.strerror or e}",
              file=sys.stderr)
        return 4
    return 0


if __name__ == "__main__":
    sys.exit(main())
