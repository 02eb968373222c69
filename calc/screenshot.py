"""Renders the sheet of docs/calc.md's screenshot in headless Calc with the
extension installed, through Calc's PDF export and poppler's pdftoppm
(Debian's poppler-utils); `make calc-screenshot` writes docs/calc.png:

    PYTHONPATH=build/release/python:calc /usr/bin/python3 calc/screenshot.py \\
        --oxt dist/steamcalc.oxt --out docs/calc.png
"""

import argparse
import pathlib
import shutil
import subprocess

import office

# (cell, content): texts, numbers and formulas as a user types them.
CELLS = [
    ("A1", "t, °C"), ("B1", "p, MPa"), ("C1", "h_tp, kJ/kg"), ("D1", "message"),
    ("A2", 540), ("B2", 16.5), ("C2", "=h_tp(A2;B2)"), ("D2", '=STEAMCALC_ERROR("h_tp";A2;B2)'),
    ("A3", 300), ("B3", 1), ("C3", "=h_tp(A3;B3)"), ("D3", '=STEAMCALC_ERROR("h_tp";A3;B3)'),
    ("A4", 900), ("B4", 10), ("C4", "=h_tp(A4;B4)"), ("D4", '=STEAMCALC_ERROR("h_tp";A4;B4)'),
    ("A6", "p, MPa"), ("B6", "h, kJ/kg"), ("C6", "t"), ("D6", "phase"), ("E6", "x"),
    ("A7", 16.5), ("B7", 3404.75), ("A8", 1), ("B8", 2000),
]
ARRAYS = [("C7:E8", '=STEAM_STATE("p";A7:A8;"h";B7:B8;C6:E6)')]


def render(oxt, out):
    with office.temporary_folder() as home:
        profile = home / "profile"
        office.install(profile, oxt)
        try:
            with office.Office.start(profile) as calc:
                doc = calc.new_sheet()
                sheet = doc.Sheets.getByIndex(0)
                for name, content in CELLS:
                    cell = sheet.getCellRangeByName(name)
                    if isinstance(content, str) and content.startswith("="):
                        cell.FormulaLocal = content
                    elif isinstance(content, str):
                        cell.setString(content)
                    else:
                        cell.setValue(content)
                for name, formula in ARRAYS:
                    sheet.getCellRangeByName(name).setArrayFormula(formula)
                doc.calculateAll()
                # Column widths in 1/100 mm.
                widths = {"A": 1800, "B": 2000, "C": 3600, "D": 11500, "E": 1200}
                for column, width in widths.items():
                    sheet.getColumns().getByName(column).Width = width
                # A landscape page with the grid and the row and column
                # headers, as the sheet looks on the screen.
                page = doc.StyleFamilies.getByName("PageStyles").getByName("Default")
                page.IsLandscape = True
                page.Width, page.Height = 29700, 21000
                page.PrintGrid = True
                page.PrintHeaders = True
                page.HeaderIsOn = False
                page.FooterIsOn = False
                calc.save(doc, home / "sheet.ods")
                doc.close(True)
            # The page as Calc prints it, by its PDF export, in pixels by
            # poppler's pdftoppm.
            office.convert(profile, home / "sheet.ods", "pdf")
            subprocess.run(["pdftoppm", "-png", "-r", "110", "-singlefile", "-x", "60", "-y", "70",
                            "-W", "950", "-H", "215", str(home / "sheet.pdf"),
                            str(home / "sheet")], check=True)
            pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(home / "sheet.png", out)
        finally:
            office.remove(profile)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--oxt", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    render(args.oxt, args.out)
    print(args.out)


if __name__ == "__main__":
    main()
