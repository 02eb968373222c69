// `steamcalc table`: CSV of a worksheet function, or of the properties of a
// state, over a grid of its arguments.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/grid.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "cli/state.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/catalogue.hpp"
#include "steamcalc/error.hpp"
#include "steamcalc/water_state.hpp"

namespace cli {

namespace {

namespace water = steamcalc::water;

// Output of table is written in pieces of this size.
constexpr std::size_t kTableFlushAt = 1 << 20;

// Writes table output in pieces, remembering a failed write.
class TableWriter {
 public:
  TableWriter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {
    buffer_.reserve(kTableFlushAt);
  }

  // Adds a row (without its newline); false once a write has failed.
  bool row(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
    // True may mean only that the row is buffered; whether it reached the output is known after a
    // flush.
    return buffer_.size() < kTableFlushAt || flush();
  }

  bool flush() {
    // A failure is final: later calls write nothing, so the output has no gap followed by more
    // rows.
    if (failed_) return false;
    if (!writeOut(out_, buffer_, err_)) failed_ = true;
    buffer_.clear();
    return !failed_;
  }

 private:
  std::FILE* out_;
  std::FILE* err_;
  std::string buffer_;
  bool failed_ = false;
};

// What a table sweeps: a worksheet function, one property of a state, or
// every property of a state.
struct Target {
  // runTable sets exactly one of the three. Its branches test `function` first and `allProperties`
  // next, so `property` is dereferenced only when neither of those is set.
  const steamcalc::function_info* function = nullptr;
  const water::state_property* property = nullptr;  // state.KEY
  bool allProperties = false;                       // state
};

// The axes of a table in command-line order, the first the slowest.
struct Axis {
  // Name and unit are views, so the text they point to has to outlive the axis.
  std::string_view name;
  std::string_view unit;
  // Separate from the axis's own position, because the command line may name arguments in another
  // order: for a function of (t, p) called with p first, axes[0].argument is 1 and
  // axes[1].argument is 0.
  std::size_t argument;  // index among the function's arguments, or 0/1 of the pair
  std::vector<double> values;
};

// Matches each NAME=VALUES word from the third on to an argument of the function. On success every
// argument has exactly one axis, so axes.size() equals the arity; on failure `error` holds the
// reason and `axes` may be partly filled.
bool readFunctionAxes(const steamcalc::function_info& f, const std::vector<std::string>& words,
                      std::vector<Axis>& axes, std::string& error) {
  std::vector<bool> seen(f.arity, false);
  for (std::size_t w = 2; w < words.size(); ++w) {
    const std::optional<Assignment> a = assignment(words[w]);
    if (!a) {
      error = "'" + printable(words[w]) + "' is no NAME=VALUES, such as t=100:600:50 or p=1,5,10";
      return false;
    }
    // k ends as the argument's index, which marks it as seen and becomes the axis's slot in the
    // call; k equal to the arity means that no argument has the name.
    std::size_t k = 0;
    while (k < f.arity && f.arguments[k].name != a->name) ++k;
    if (k == f.arity) {
      error = std::string(f.name) + " has no argument '" + printable(a->name) + "' (" +
              std::string(f.name) + "(" + std::string(f.parameters) + "))";
      return false;
    }
    if (seen[k]) {
      error = std::string(a->name) + " is given twice";
      return false;
    }
    seen[k] = true;
    Axis axis{f.arguments[k].name, f.arguments[k].unit, k, {}};
    std::string reason;
    if (!parseValues(a->value, axis.values, reason)) {
      error = std::string(axis.name) + ": " + reason;
      return false;
    }
    axes.push_back(std::move(axis));
  }
  // Duplicates are already refused, so this check for gaps completes the one-axis-per-argument
  // rule.
  for (std::size_t k = 0; k < f.arity; ++k) {
    if (!seen[k]) {
      error = std::string(f.name) + "(" + std::string(f.parameters) + ") needs a value for " +
              std::string(f.arguments[k].name);
      return false;
    }
  }
  return true;
}

}  // namespace

// Settles the target and its axes, checks the size of the grid, then writes the header and one row
// per point. Usage errors are returned before any output. A point outside the range of validity
// does not stop the table: its message goes into the row's last column and the exit code stays
// kExitOk.
int runTable(const Registry& registry, const std::vector<std::string>& words,
             const Options& options, std::FILE* out, std::FILE* err) {
  if (words.size() < 2) {
    return usageError(err,
                      "table takes a function or state property and its values, such as "
                      "'table h_tp t=100:600:50 p=1,5,10' or 'table state.h p=1:10:1 s=7'");
  }
  const std::string& what = words[1];
  const CsvStyle& style = options.style;
  const char sep = style.separator;
  const int digits = options.digits;
  const bool si = options.si;
  Target target;
  std::vector<Axis> axes;
  std::string error;
  constexpr std::string_view kState = "state";
  // rfind from position 0 can match only at the start, which makes it a prefix test.
  if (what == kState || what.rfind("state.", 0) == 0) {
    if (what == kState) {
      target.allProperties = true;
    } else {
      target.property =
          water::find_state_property(std::string_view(what).substr(kState.size() + 1));
      if (target.property == nullptr) {
        return usageError(err, "a state has no property '" + printable(what.substr(6)) + "' (" +
                                   statePropertyKeys() + ")");
      }
    }
    GivenPair pair;
    if (!readPair(words, 2, true, pair, error)) return usageError(err, error);
    // Slot i of the axis is slot i of the pair, so args[0] and args[1] later reach stateOf in the
    // order readPair settled.
    for (std::size_t i = 0; i < 2; ++i) {
      axes.push_back(
          {pair.quantity[i]->key, unitOf(*pair.quantity[i], si), i, std::move(pair.values[i])});
    }
  } else {
    target.function = registry.find(what);
    if (target.function == nullptr) {
      std::vector<std::string_view> names = registry.names();
      // "state" is handled above rather than looked up in the registry, so it is added here for a
      // mistyped "stat" to be compared with it too.
      names.push_back(kState);
      return usageError(err, "unknown function '" + printable(what) + "'" +
                                 didYouMean(what, names) + "; steamcalc list shows every function");
    }
    if (si) {
      return usageError(err, "--si is for the precise states (table state...); " +
                                 std::string(target.function->name) +
                                 " keeps the worksheet's units");
    }
    if (!readFunctionAxes(*target.function, words, axes, error)) return usageError(err, error);
  }
  // Multiplied as doubles because an integer product could wrap round to a small number and pass
  // the limit: three axes of ten million values make 1e21 points, beyond 64 bits.
  double points = 1;
  for (const Axis& a : axes) points *= static_cast<double>(a.values.size());
  if (points > static_cast<double>(kMostPoints)) {
    return usageError(err, "the table has more than " + std::to_string(kMostPoints) + " rows");
  }

  TableWriter writer(out, err);
  // The byte-order mark has to be the first bytes of the output, so it starts the header and stays
  // outside the quoting of the first field.
  std::string header = style.byteOrderMark ? "\xEF\xBB\xBF" : "";
  for (const Axis& a : axes) header += csvField(withUnit(a.name, a.unit), sep) + sep;
  if (target.function != nullptr) {
    header += csvField(withUnit(target.function->name, target.function->result_unit), sep);
  } else if (target.allProperties) {
    header += stateCsvHeader("state.", si, sep);
  } else {
    header += csvField(
        withUnit("state." + std::string(target.property->key), unitOf(*target.property, si)), sep);
  }
  // Ends the last value column; a table of state.h over p and s has the four columns p, s, state.h
  // and error.
  header += sep;
  header += "error";
  if (!writer.row(header)) return kExitIo;
  // The empty value fields of a row without a value.
  const std::size_t valueFields = target.allProperties ? water::state_properties().size() : 1;

  Progress progress(err, "rows", points);
  double rows = 0;
  // One index per axis, turned like the wheels of a counter. Each axis needs at least one value,
  // since values[0] is read before any length is compared.
  std::vector<std::size_t> at(axes.size(), 0);
  double args[steamcalc::max_arguments] = {};
  for (;;) {
    std::string row;
    for (std::size_t i = 0; i < axes.size(); ++i) {
      const double x = axes[i].values[at[i]];
      // The call takes its arguments by slot, while the row keeps the axes in command-line order.
      args[axes[i].argument] = x;
      row += csvNumber(x, digits, style) + sep;
    }
    std::string why;
    if (target.function != nullptr) {
      try {
        // The row grows only after the call has returned, so a range_error leaves it ending just
        // after the axis fields, as the padding below expects.
        const double value = steamcalc::call(*target.function, args, target.function->arity);
        row += csvNumber(value, digits, style);
      } catch (const steamcalc::range_error& e) {
        why = e.what();
      }
    } else {
      try {
        // For a state the axis names are property keys, so findGiven leads back to the same
        // quantities. The pair's value lists stay empty because the point's two numbers are passed
        // separately.
        const water::State state =
            stateOf(GivenPair{{findGiven(axes[0].name), findGiven(axes[1].name)}, {}}, args[0],
                    args[1], options);
        if (target.allProperties) {
          row += stateCsvRow(state, digits, si, style);
        } else {
          row += csvField(propertyText(propertyOf(state, *target.property, si), digits, "", style),
                          sep);
        }
      } catch (const steamcalc::range_error& e) {
        why = e.what();
      }
    }
    // The separator after the last axis already opens the first empty value field, so n fields
    // need n - 1 more. With one value field nothing is added, and a failed point at p=1, s=7 reads
    // "1,7,,message".
    if (!why.empty()) row.append(valueFields - 1, sep);
    row += sep;
    row += csvField(why, sep);
    if (!writer.row(row)) return kExitIo;
    rows += 1;
    progress.update(rows);
    // The next point: the last axis fastest.
    std::size_t i = axes.size();
    while (i > 0 && ++at[i - 1] == axes[i - 1].values.size()) at[--i] = 0;
    // i reaches 0 only when every axis has wrapped. Axes of 2 and 3 values run 00, 01, 02, 10, 11,
    // 12, and the next step resets both and ends the loop.
    if (i == 0) break;
  }
  // Clears the line before the last write, which may report a failure on the same stream. On the
  // early returns the destructor clears it.
  progress.finish();
  // Writes what is left in the buffer; a table smaller than kTableFlushAt is written only here, so
  // this result decides its exit code.
  return writer.flush() ? kExitOk : kExitIo;
}

}  // namespace cli
