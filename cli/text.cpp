#include "cli/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace cli {

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when `s` is a decimal number: digits with an optional point, at least
// one digit, and an optional exponent with at least one digit.
bool isDecimal(std::string_view s) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<double> parseNumber(std::string_view token) {
  bool negative = false;
  std::string_view body = token;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (equalsIgnoreCase(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
  if (equalsIgnoreCase(body, "inf") || equalsIgnoreCase(body, "infinity")) {
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (!isDecimal(body)) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (end != body.data() + body.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports overflow and underflow alike and leaves the value
    // unset; strtod tells them apart (overflow gives inf). Only overflow is
    // an error; a tiny magnitude is read as the nearest double.
    const std::string copy(body);
    value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> parseNumber(std::string_view token, bool decimalComma) {
  const std::size_t comma = token.find(',');
  if (!decimalComma || comma == std::string_view::npos) return parseNumber(token);
  if (token.find('.') != std::string_view::npos ||
      token.find(',', comma + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string copy(token);
  copy[comma] = '.';
  return parseNumber(copy);
}

void appendValue(std::string& out, double value, int digits) {
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  if (digits == 0) {
    out += shortestValue(value);
    return;
  }
  // to_chars in the general format with a precision writes what printf's
  // %.*g writes in the C locale: the exponent form when the exponent is
  // below -4 or not below the precision, trailing zeros and a trailing
  // point dropped, "-0" for negative zero, "inf" and "-inf". The longest,
  // "-1.2345678901234567e-308", has 24 characters.
  char buf[32];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  out.append(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
}

std::string formatValue(double value, int digits) {
  std::string out;
  appendValue(out, value, digits);
  return out;
}

std::string shortestValue(double value) {
  if (std::isnan(value)) return "nan";
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string wrapLines(std::string_view text, std::size_t width, std::string_view indent) {
  std::string out;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    bool first = true;
    for (;;) {
      const std::size_t room = first ? width : width - std::min(width / 2, indent.size());
      if (line.size() <= room) break;
      std::size_t cut = line.rfind(' ', room);
      if (cut == std::string_view::npos || cut == 0 ||
          line.substr(0, cut).find_first_not_of(' ') == std::string_view::npos) {
        cut = line.find(' ', room);
        if (cut == std::string_view::npos) break;
      }
      if (!first) out += indent;
      out += line.substr(0, cut);
      out += '\n';
      line.remove_prefix(cut + 1);
      first = false;
    }
    if (!first) out += indent;
    out += line;
    if (nl != std::string_view::npos) out += '\n';
  }
  return out;
}

std::string printable(std::string_view token) {
  constexpr std::size_t kMax = 40;
  std::string out;
  for (std::size_t i = 0; i < token.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (token.size() > kMax) out += "...";
  return out;
}

namespace {

bool isBlankIn(char c, Separator separator) {
  return c == ' ' || c == '\r' || (c == '\t' && separator != Separator::kTab);
}

std::string_view unquote(std::string_view f) {
  if (f.size() >= 2 && f.front() == '"' && f.back() == '"') return f.substr(1, f.size() - 2);
  return f;
}

// Calls piece(text) for each part of `line` between two separators (as told
// by isSeparator) that stand outside double quotes, empty parts included.
template <typename IsSeparator, typename Piece>
void forEachPiece(std::string_view line, IsSeparator isSeparator, Piece piece) {
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && isSeparator(c)) {
      piece(line.substr(start, i - start));
      start = i + 1;
    }
  }
  piece(line.substr(start));
}

// Adds the blank-separated words of `text` to `fields`; returns how many.
std::size_t addWords(std::string_view text, Separator separator, Fields& fields) {
  std::size_t words = 0;
  forEachPiece(
      text, [separator](char c) { return isBlankIn(c, separator); },
      [&](std::string_view w) {
        if (w.empty()) return;
        fields.add(unquote(w));
        ++words;
      });
  return words;
}

std::string_view trimIn(std::string_view f, Separator separator) {
  while (!f.empty() && isBlankIn(f.front(), separator)) f.remove_prefix(1);
  while (!f.empty() && isBlankIn(f.back(), separator)) f.remove_suffix(1);
  return f;
}

}  // namespace

void Fields::add(std::string_view f) {
  if (count < kKept) field[count] = f;
  if (f.empty()) {
    if (firstEmpty == std::string::npos) firstEmpty = count;
  } else {
    filled = count + 1;
  }
  ++count;
}

Fields splitFields(std::string_view line) {
  Fields fields;
  // Separators and blanks only: no field at all.
  if (line.find_first_not_of(";\t, \r") == std::string_view::npos) return fields;
  constexpr auto npos = std::string_view::npos;
  bool semicolon = false;
  bool tab = false;
  bool comma = false;
  if (line.find('"') == npos) {
    semicolon = line.find(';') != npos;
    tab = line.find('\t') != npos;
    comma = line.find(',') != npos;
  } else {
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted) {
        semicolon = semicolon || c == ';';
        tab = tab || c == '\t';
        comma = comma || c == ',';
      }
    }
    if (quoted) {
      fields.unbalancedQuote = true;
      return fields;
    }
  }
  // A ';' line comes from a spreadsheet whose decimal separator is the
  // comma, so its commas are no separators; a tab line is a spreadsheet's
  // clipboard, whose cells may hold commas too.
  const Separator sep = semicolon ? Separator::kSemicolon
                        : tab     ? Separator::kTab
                        : comma   ? Separator::kComma
                                  : Separator::kBlanks;
  fields.separator = sep;
  switch (sep) {
    case Separator::kBlanks:
      addWords(line, sep, fields);
      break;
    case Separator::kComma:
      forEachPiece(
          line, [](char c) { return c == ','; },
          [&](std::string_view piece) {
            if (addWords(piece, sep, fields) == 0) fields.add({});
          });
      break;
    case Separator::kSemicolon:
    case Separator::kTab: {
      const char separator = sep == Separator::kTab ? '\t' : ';';
      forEachPiece(
          line, [separator](char c) { return c == separator; },
          [&](std::string_view piece) { fields.add(unquote(trimIn(piece, sep))); });
      break;
    }
  }
  return fields;
}

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

// Edit distance with swaps of neighbours (optimal string alignment).
std::size_t editDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  std::vector<std::size_t> d((n + 1) * (m + 1));
  auto at = [m, &d](std::size_t i, std::size_t j) -> std::size_t& { return d[i * (m + 1) + j]; };
  for (std::size_t i = 0; i <= n; ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= m; ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        best = std::min(best, at(i - 2, j - 2) + 1);
      }
      at(i, j) = best;
    }
  }
  return at(n, m);
}

}  // namespace

std::vector<std::string_view> closestNames(std::string_view word,
                                           const std::vector<std::string_view>& names,
                                           std::size_t most) {
  // A misspelt name of up to five letters is one edit away from the name,
  // a longer one up to two.
  const std::size_t allowed = word.size() <= 5 ? 1 : 2;
  const std::string w = lowered(word);
  if (w.empty()) return {};
  struct Candidate {
    int rank;
    std::size_t distance;
    bool otherFirstLetter;  // a first letter is seldom the one mistyped
    std::size_t order;
  };
  std::vector<Candidate> found;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string n = lowered(names[k]);
    const std::size_t gap = n.size() > w.size() ? n.size() - w.size() : w.size() - n.size();
    const bool other = n.empty() || n[0] != w[0];
    if (n == w) {
      found.push_back({0, 0, false, k});
    } else if (n.compare(0, w.size(), w) == 0) {
      found.push_back({1, gap, false, k});
    } else if (w.size() >= 3 && n.find(w) != std::string::npos) {
      found.push_back({2, gap, other, k});
    } else if (gap <= allowed) {
      const std::size_t d = editDistance(w, n);
      if (d <= allowed) found.push_back({3, d, other, k});
    }
  }
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.otherFirstLetter != b.otherFirstLetter) return b.otherFirstLetter;
    return a.order < b.order;
  });
  // A name that differs in letter case only is surely the one meant; then
  // only the longer names it begins are offered besides.
  if (!found.empty() && found.front().rank == 0) {
    while (found.back().rank > 1) found.pop_back();
  }
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < found.size() && i < most; ++i) out.push_back(names[found[i].order]);
  return out;
}

}  // namespace cli
