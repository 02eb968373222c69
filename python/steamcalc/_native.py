"""The compiled module: _core, or where the C library has no room left for
its thread storage (other modules loaded before took it), _core_compat, the
same functions with the same values, a little slower."""

try:
    from . import _core as core
except ImportError as error:
    if "static TLS" not in str(error):
        raise
    from . import _core_compat as core
