// Text and number handling of the command-line tool.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The text without leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// Reads one argument. Accepted: a decimal floating-point number (an optional
// sign, digits with an optional point, an optional exponent), and nan, inf,
// infinity with an optional sign, in any letter case. Refused: anything else,
// including hexadecimal floats such as 0x1p3 and a decimal number whose
// magnitude overflows a double (1e999). Numbers too small for a double
// become 0 or a subnormal, as the nearest double.
std::optional<double> parseNumber(std::string_view token);

// As parseNumber, and when `decimalComma` is set a comma may stand for the
// decimal point (3000,5 is 3000.5). A token with both a point and a comma, or
// with two commas, is refused: it holds a digit-group separator, which is
// not read.
std::optional<double> parseNumber(std::string_view token, bool decimalComma);

// A value as the tool prints it: `digits` significant digits, and nan, inf,
// -inf for the special values (a NaN prints as nan whatever its sign).
// Significant digits are 1 to 17; 0 gives shortestValue(value).
std::string formatValue(double value, int digits);

// Appends formatValue(value, digits) to `out`.
void appendValue(std::string& out, double value, int digits);

// The shortest text that reads back as `value` ("0.1", "374.12", "1e-300"),
// and nan for a NaN.
std::string shortestValue(double value);

// The token with bytes outside printable ASCII replaced by '?', cut to at
// most 40 characters, for quoting user input in a message.
std::string printable(std::string_view token);

// The text with each line longer than `width` bytes broken at blanks, the
// lines it adds starting with `indent`. Lines that fit are kept as they are.
std::string wrapLines(std::string_view text, std::size_t width, std::string_view indent);

// How the fields of a batch line are separated: the first of ';', tab and
// ',' that occurs in the line outside double quotes, or else blanks.
enum class Separator { kBlanks, kSemicolon, kTab, kComma };

// A batch line cut into fields: the function name, then its arguments.
//
// - kBlanks: runs of blanks (space, tab, CR) separate the fields.
// - kSemicolon, kTab: each separator ends a field; blanks around a field are
//   dropped; a field is one name or number as it stands (a field "1 000" is
//   no number). This is a spreadsheet's export or clipboard: one cell each.
// - kComma: each comma ends a field and blanks separate fields too, so
//   "t_ph 1, 3000" and "h_tp, 540, 16.5" are three fields; a comma with
//   nothing but blanks since the previous comma (or the line's start) ends
//   an empty field.
//
// A field enclosed in double quotes ("h_tp") is taken without them, and a
// separator between quotes belongs to the field; a line with an odd number
// of quotes is not split at all. Fields are views into the line.
struct Fields {
  static constexpr std::size_t kKept = 16;  // fields stored; more are only counted

  Separator separator = Separator::kBlanks;
  bool unbalancedQuote = false;
  std::size_t count = 0;                       // fields in the line
  std::size_t firstEmpty = std::string::npos;  // index of the first empty field
  std::size_t filled = 0;                      // fields up to the last non-empty one
  std::string_view field[kKept];

  void add(std::string_view f);
};

Fields splitFields(std::string_view line);

// The names among `names` closest to `word`, best first, at most `most`: a
// match ignoring letter case, then names that start with `word`, then names
// that contain it, then names within a small edit distance (insertions,
// deletions, substitutions and swaps of neighbours, ignoring case). After a
// match ignoring case only the names that start with `word` follow.
std::vector<std::string_view> closestNames(std::string_view word,
                                           const std::vector<std::string_view>& names,
                                           std::size_t most);

}  // namespace cli
