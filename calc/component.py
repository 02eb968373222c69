"""The Calc add-in of steamcalc: a UNO component that Calc calls for every
cell of one of its functions. The computing is steamcalc_cells' (in the
extension's pythonpath/, beside the steamcalc package); this file only
gives its functions to Calc under the names of the type library."""

import unohelper
from com.sun.star.lang import XServiceInfo, XServiceName

import steamcalc_cells

IMPLEMENTATION = "org.steamcalc.calc.Functions"
SERVICES = ("com.sun.star.sheet.AddIn",)

# The interface is in the extension's own type library. When the extension
# is installed for all users (unopkg add --shared) this file is read before
# that library is live, only to learn the implementation's name: the class
# is then made without the interface, which it has again once Calc loads
# it.
try:
    from org.steamcalc.calc import XFunctions
except ImportError:
    INTERFACES = ()
else:
    INTERFACES = (XFunctions,)


def _worksheet_method(name):
    def method(self, *args):
        return steamcalc_cells.guarded(lambda: steamcalc_cells.call(name, args).table())

    return method


def _error_method(self, function, arguments):
    return steamcalc_cells.guarded(lambda: steamcalc_cells.messages(function, arguments))


class Functions(unohelper.Base, *INTERFACES, XServiceName, XServiceInfo):
    def __init__(self, context):
        self.context = context

    def getServiceName(self):
        return IMPLEMENTATION

    def getImplementationName(self):
        return IMPLEMENTATION

    def supportsService(self, name):
        return name in SERVICES

    def getSupportedServiceNames(self):
        return SERVICES


def _unavailable(self, *args):
    return steamcalc_cells.call(None, args).table()


def _add_methods():
    setattr(Functions, steamcalc_cells.ERROR_FUNCTION, _error_method)
    if steamcalc_cells.steamcalc is None:
        # The library did not load (an interpreter it was not built for):
        # every function gives Err:502, and STEAMCALC_ERROR says why.
        Functions.__getattr__ = lambda self, name: _unavailable.__get__(self)
        return
    for entry in steamcalc_cells.entries():
        if entry.name != steamcalc_cells.ERROR_FUNCTION:
            setattr(Functions, entry.method, _worksheet_method(entry.name))


_add_methods()

g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(Functions, IMPLEMENTATION, SERVICES)
