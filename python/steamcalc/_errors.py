"""The exception of an argument outside its range."""


class RangeError(ValueError):
    """An argument outside the range the function accepts, or a pair of
    values for which the library has no state of water.

    ``str(e)`` is the library's English message, which names the argument,
    its value and the accepted range ("h_tp: t = 900 °C is outside the range
    0.01 to 800 °C (error 3)"), followed by " at index (i, ...)" for an
    element of an array call.

    Attributes
    ----------
    code : int
        The worksheet error code (1 to 4, 11 or 12); 0 for a pair without a
        state that has no code.
    argument : str or None
        The name of the argument outside its range; None when the argument
        set as a whole was refused.
    index : tuple of int or None
        The index of the refused element in the result of an array call;
        None for a scalar call.
    host_message : str
        The worksheet host's message of the code; empty for code 0.
    message : str
        The message without the index.
    """

    def __init__(self, message, code, argument=None, index=None, host_message=""):
        text = message if index is None else f"{message} at index {tuple(index)}"
        super().__init__(text)
        self.message = message
        self.code = code
        self.argument = argument
        self.index = None if index is None else tuple(index)
        self.host_message = host_message

    def __reduce__(self):
        # Rebuilt from all of its fields in another process (a Dask worker's
        # error reaches the client by pickle).
        return (type(self), (self.message, self.code, self.argument, self.index,
                             self.host_message))
