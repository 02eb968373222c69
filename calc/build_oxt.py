"""Builds the LibreOffice Calc extension steamcalc.oxt from a built steamcalc
package:

    /usr/bin/python3 calc/build_oxt.py --package build/release/python/steamcalc \\
        --out dist/steamcalc.oxt

The type library, the Function Wizard's texts (CalcAddIns.xcu) and the
extension's description are all written from the package's table of the
functions (steamcalc.FUNCTIONS, through steamcalc_cells.entries()); the type
library is compiled against LibreOffice's own types.rdb by unoidl-write
(Debian's libreoffice-dev). The archive holds the component, steamcalc_cells
and the package with its compiled modules, for the platform it is built on.
"""

import argparse
import os
import pathlib
import platform
import shutil
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape, quoteattr

HERE = pathlib.Path(__file__).resolve().parent

IDENTIFIER = "org.steamcalc.calc"
MODULE = ("org", "steamcalc", "calc")
INTERFACE = "XFunctions"
TYPE_LIBRARY = "steamcalc.rdb"
# Calc files the functions under its own category names; one it does not
# know shows them in its "Add-In" category.
CATEGORY = "Add-In"
LIBREOFFICE = pathlib.Path("/usr/lib/libreoffice")
# The earliest LibreOffice the extension is made for: the one it is tested
# with.
MINIMAL_VERSION = "7.4"


def idl(entries):
    """The type library's source: one interface with every function, each
    argument `any` (a number, a text or a range) and each result an array
    (Calc shows a one-by-one array as a plain value)."""
    lines = [" ".join(f"module {m} {{" for m in MODULE),
             f"interface {INTERFACE} : com::sun::star::uno::XInterface {{"]
    for s in entries:
        params = []
        for k, (name, _, _) in enumerate(s.arguments):
            last = k == len(s.arguments) - 1
            kind = "sequence< any >" if s.name == "STEAMCALC_ERROR" and last else "any"
            params.append(f"[in] {kind} {name}")
        lines.append(f"  sequence< sequence< any > > {s.method}({', '.join(params)});")
    lines.append("};")
    lines.append(" ".join("};" for _ in MODULE))
    return "\n".join(lines) + "\n"


def _text(name, value):
    return (f'<prop oor:name="{name}"><value xml:lang="en-US">{escape(value)}</value></prop>')


def xcu(entries):
    """CalcAddIns.xcu: the name, description and category of each function,
    and the name and description of each argument, by the names of the type
    library."""
    service = ".".join(MODULE) + ".Functions"
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<oor:component-data xmlns:oor="http://openoffice.org/2001/registry"'
           ' xmlns:xs="http://www.w3.org/2001/XMLSchema"'
           ' oor:name="CalcAddIns" oor:package="org.openoffice.Office">',
           ' <node oor:name="AddInInfo">',
           f'  <node oor:name="{service}" oor:op="replace">',
           '   <node oor:name="AddInFunctions">']
    for s in entries:
        out.append(f'    <node oor:name="{s.method}" oor:op="replace">')
        out.append("     " + _text("DisplayName", s.name))
        out.append("     " + _text("Description", s.description))
        out.append(f'     <prop oor:name="Category"><value>{CATEGORY}</value></prop>')
        out.append('     <node oor:name="Parameters">')
        for name, shown, description in s.arguments:
            out.append(f'      <node oor:name="{name}" oor:op="replace">'
                       f'{_text("DisplayName", shown)}{_text("Description", description)}</node>')
        out.append("     </node>")
        out.append("    </node>")
    out += ["   </node>", "  </node>", " </node>", "</oor:component-data>"]
    return "\n".join(out) + "\n"


def platform_token():
    """LibreOffice's name of the platform the package was built for."""
    machine = {"AMD64": "x86_64", "i686": "x86", "i386": "x86"}.get(platform.machine(),
                                                                    platform.machine())
    return f"{sys.platform.rstrip('0123456789')}_{machine}"


def platform_text():
    return (f"{platform.system()} {platform.machine()}, Python "
            f"{sys.version_info.major}.{sys.version_info.minor}")


def description_xml(version):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<description xmlns="http://openoffice.org/extensions/description/2006"
    xmlns:d="http://openoffice.org/extensions/description/2006"
    xmlns:l="http://libreoffice.org/extensions/description/2011"
    xmlns:xlink="http://www.w3.org/1999/xlink">
  <identifier value="{IDENTIFIER}"/>
  <version value={quoteattr(version)}/>
  <platform value="{platform_token()}"/>
  <display-name><name lang="en">steamcalc: water, steam and flue-gas properties</name></display-name>
  <extension-description><src lang="en" xlink:href="description-en.txt"/></extension-description>
  <dependencies>
    <l:LibreOffice-minimal-version value="{MINIMAL_VERSION}" d:name="LibreOffice {MINIMAL_VERSION}"/>
  </dependencies>
</description>
"""


def description_text(count):
    return (f"The {count} worksheet functions of steamcalc (water and steam, air and flue gas, "
            "the cross-flow heat exchanger) as Calc functions, with the precise states of "
            "water and steam (STEAM_STATE) and the message of an error value "
            "(STEAMCALC_ERROR). Functions take cells or ranges; a range gives an array. "
            f"Built for {platform_text()}: LibreOffice's Python must be that version.\n")


MANIFEST = f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="http://openoffice.org/2001/manifest">
  <manifest:file-entry manifest:full-path="{TYPE_LIBRARY}"
      manifest:media-type="application/vnd.sun.star.uno-typelibrary;type=RDB"/>
  <manifest:file-entry manifest:full-path="component.py"
      manifest:media-type="application/vnd.sun.star.uno-component;type=Python"/>
  <manifest:file-entry manifest:full-path="CalcAddIns.xcu"
      manifest:media-type="application/vnd.sun.star.configuration-data"/>
</manifest:manifest>
"""


def unoidl_write():
    found = shutil.which("unoidl-write")
    if found:
        return found
    path = LIBREOFFICE / "sdk" / "bin" / "unoidl-write"
    if path.is_file():
        return str(path)
    sys.exit("build_oxt: no unoidl-write (Debian's package libreoffice-dev has it)")


def package_files(package):
    """(path in the archive, file) of the steamcalc package: its Python files
    and compiled modules."""
    for f in sorted(package.iterdir()):
        if f.suffix in (".py", ".so"):
            yield f"pythonpath/steamcalc/{f.name}", f


def build(package, out, types):
    sys.path[:0] = [str(package.parent), str(HERE)]
    import steamcalc
    import steamcalc_cells
    if steamcalc_cells.steamcalc is None:
        sys.exit(f"build_oxt: {steamcalc_cells.LOAD_ERROR}")
    functions = steamcalc_cells.entries()
    with tempfile.TemporaryDirectory() as work:
        source = pathlib.Path(work) / "steamcalc.idl"
        rdb = pathlib.Path(work) / TYPE_LIBRARY
        source.write_text(idl(functions), encoding="utf-8")
        subprocess.run([unoidl_write(), str(types), str(source), str(rdb)], check=True)
        entries = [
            ("META-INF/manifest.xml", MANIFEST.encode()),
            ("description.xml", description_xml(steamcalc.__version__).encode()),
            ("description-en.txt", description_text(len(steamcalc.FUNCTIONS)).encode()),
            ("CalcAddIns.xcu", xcu(functions).encode()),
            (TYPE_LIBRARY, rdb.read_bytes()),
            ("component.py", (HERE / "component.py").read_bytes()),
            ("pythonpath/steamcalc_cells.py", (HERE / "steamcalc_cells.py").read_bytes()),
        ]
        entries += [(name, f.read_bytes()) for name, f in package_files(package)]
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_suffix(".oxt.partial")
    # The same bytes from the same inputs: fixed times, the order above.
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
    os.replace(partial, out)
    return len(functions)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--package", type=pathlib.Path, required=True,
                        help="the built package folder (BUILD/python/steamcalc)")
    parser.add_argument("--out", type=pathlib.Path, required=True, help="the .oxt to write")
    parser.add_argument("--types", type=pathlib.Path,
                        default=LIBREOFFICE / "program" / "types.rdb",
                        help="LibreOffice's types.rdb")
    args = parser.parse_args()
    count = build(args.package.resolve(), args.out, args.types)
    print(f"{args.out}: {count} functions, for {platform_text()}")


if __name__ == "__main__":
    main()
