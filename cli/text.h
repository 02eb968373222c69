// Text and number handling of the command-line tool.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// UTF-8 form of a Windows-1250 text. Bytes that the code page leaves
// undefined become U+FFFD.
std::string cp1250ToUtf8(std::string_view text);

// The text without leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// Reads one argument. Accepted: a decimal floating-point number (an optional
// sign, digits with an optional point, an optional exponent), and nan, inf,
// infinity with an optional sign, in any letter case. Refused: anything else,
// including hexadecimal floats such as 0x1p3 and a decimal number whose
// magnitude overflows a double (1e999). Numbers too small for a double
// become 0 or a subnormal, as the nearest double.
std::optional<double> parseNumber(std::string_view token);

// A value as the tool prints it: `digits` significant digits, and nan, inf,
// -inf for the special values (a NaN prints as nan whatever its sign).
std::string formatValue(double value, int digits);

// The token with bytes outside printable ASCII replaced by '?', cut to at
// most 40 characters, for quoting user input in a message.
std::string printable(std::string_view token);

}  // namespace cli
