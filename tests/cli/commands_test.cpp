// steamcalc state, table, help and list: the output formats, the grid of a
// table, a state from every pair, and the errors of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/grid.h"
#include "cli/run_tool.h"
#include "cli/state.h"
#include "cli/text.h"
#include "cli/tool.h"
#include "steamcalc/catalogue.hpp"
#include "steamcalc/water_state.hpp"

namespace {

using steamcalc::water::State;
using tooltest::Ran;
using tooltest::run;

// What a command wrote on its two streams, and its exit status.
struct Output {
  // Stays -1 when capture gives up before running the command, so a test that expects an exit
  // status of 0, 2 or 3 fails instead of passing on an empty output.
  int status = -1;
  std::string out;
  std::string err;
};

// Takes over the stream: f is closed here and must not be used by the caller again. The rewind
// comes first because the command left the position at the end of what it wrote, and because C
// requires a repositioning between writing and reading one stream. The text is appended by byte
// count, so a NUL in the output is kept.
std::string readAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

// Calls the command inside the test process with two temporary files in place of the standard
// streams. Keeping the two apart lets a test require that an error leaves `out` empty. If either
// file cannot be opened the command is not run and the default Output is returned.
Output capture(const std::function<int(std::FILE*, std::FILE*)>& command) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Output o;
  if (out == nullptr || err == nullptr) return o;
  o.status = command(out, err);
  o.out = readAll(out);
  o.err = readAll(err);
  return o;
}

// Splits at white space only and knows no quoting, so an argument with a blank in it cannot be
// written this way. Runs of blanks count as one, and "h=" stays a word of its own with nothing
// after the sign, which the error cases below need.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> w;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) w.push_back(word);
  return w;
}

// One value instead of two flags, so that state() cannot ask for JSON and CSV together; the tool
// itself refuses that pair, as the Options test checks.
enum class Format { kText, kJson, kCsv };

Output state(std::string_view line, Format format = Format::kText, int digits = 0) {
  cli::Options options;
  options.json = format == Format::kJson;
  options.csv = format == Format::kCsv;
  options.digits = digits;
  // The lambda holds `line` and `options` by reference. That works because capture calls it before
  // it returns; a command kept for later would refer to locals that are gone.
  return capture([&](std::FILE* out, std::FILE* err) {
    return cli::runState(words(line), options, out, err);
  });
}

// Sets no option but the digits. Separators, decimal commas, the byte-order mark and SI units are
// therefore tested through run(), with the options written out as on a command line.
Output table(std::string_view line, int digits = 0) {
  const cli::Registry registry;
  cli::Options options;
  options.digits = digits;
  return capture([&](std::FILE* out, std::FILE* err) {
    return cli::runTable(registry, words(line), options, out, err);
  });
}

// Opened as binary so that the comparison is byte for byte, with no translation of line ends. A
// file that cannot be opened gives an empty string, which shows up as a mismatch with the table
// and not as a message about the file.
std::string golden(const std::string& name) {
  std::ifstream in(STEAMCALC_SOURCE_DIR "/tests/cli/golden/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Walks the row once, with `quoted` telling whether a comma separates or belongs to the field. The
// quote characters themselves are not kept: 1,,"a,b" gives the three fields 1, an empty one, and
// a,b. Only the comma separates, so rows written with ';' or a tab cannot be read with it.
std::vector<std::string> splitCsvRow(std::string_view row) {
  // Starts with one empty field, so that n separating commas give n + 1 fields and an empty last
  // field, such as the error column of a good row, is still counted.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : row) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Returns copies, not views, because callers pass the output of a temporary such as run(...).out,
// which is gone at the end of the statement. A final newline adds no empty line, while an empty
// line in the middle is kept.
std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    out.emplace_back(text.substr(0, nl));
    // Without a newline the rest of the text was the last line, so everything is removed and the
    // loop ends; npos + 1 would wrap to 0, remove nothing and loop without end.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
  }
  return out;
}

// ---------------------------------------------------------------------------
// state

TEST(StateCommand, TextJsonAndCsv) {
  // 3404.75 is a rounded enthalpy, so the temperature found from it is 539.999 and not 540. The
  // steam has one phase, so its dryness fraction is missing: "none" in the text, null in the JSON
  // below.
  const Output text = state("state p=16.5 h=3404.75");
  EXPECT_EQ(text.status, cli::kExitOk);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out,
            "temperature                           t                    539.999 °C\n"
            "pressure                              p                    16.5 MPa\n"
            "specific volume                       v                    0.0202152 m3/kg\n"
            "specific enthalpy                     h                    3404.75 kJ/kg\n"
            "specific entropy                      s                    6.42813 kJ/(kg K)\n"
            "dryness fraction                      x                    none\n"
            "phase                                 phase                superheated steam\n"
            "specific internal energy              u                    3071.2 kJ/kg\n"
            "density                               rho                  49.4678 kg/m3\n"
            "isobaric heat capacity                cp                   2.80043 kJ/(kg K)\n"
            "isochoric heat capacity               cv                   1.92143 kJ/(kg K)\n"
            "speed of sound                        w                    655.513 m/s\n"
            "isentropic exponent                   kappa                1.28826\n"
            "isobaric cubic expansion coefficient  expansion            0.00191482 1/K\n"
            "isothermal compressibility            compressibility      0.0685668 1/MPa\n"
            "Joule-Thomson coefficient             joule_thomson        4.02099 K/MPa\n"
            "dynamic viscosity                     viscosity            3.11026e-05 Pa s\n"
            "thermal conductivity                  conductivity         0.0872421 W/(m K)\n"
            "Prandtl number                        prandtl              0.998378\n"
            "kinematic viscosity                   kinematic_viscosity  6.28744e-07 m2/s\n"
            "thermal diffusivity                   thermal_diffusivity  6.29766e-07 m2/s\n");
  // JSON carries the values at full length where the text shows six digits, and the two given
  // values come back as they were typed: 16.5 and 3404.75.
  EXPECT_EQ(state("state p=16.5 h=3404.75", Format::kJson).out,
            "{\n"
            "  \"t\": 539.9991125905924,\n"
            "  \"p\": 16.5,\n"
            "  \"v\": 0.020215159488562267,\n"
            "  \"h\": 3404.75,\n"
            "  \"s\": 6.428131648363739,\n"
            "  \"x\": null,\n"
            "  \"phase\": \"superheated steam\",\n"
            "  \"u\": 3071.1998684387227,\n"
            "  \"rho\": 49.46782638869606,\n"
            "  \"cp\": 2.8004275097212914,\n"
            "  \"cv\": 1.9214290716132225,\n"
            "  \"w\": 655.5132600985053,\n"
            "  \"kappa\": 1.2882550282731031,\n"
            "  \"expansion\": 0.0019148178315830352,\n"
            "  \"compressibility\": 0.06856684829611202,\n"
            "  \"joule_thomson\": 4.020992931297503,\n"
            "  \"viscosity\": 3.1102594589266435e-05,\n"
            "  \"conductivity\": 0.08724210658235544,\n"
            "  \"prandtl\": 0.998377560143719,\n"
            "  \"kinematic_viscosity\": 6.287439101301148e-07,\n"
            "  \"thermal_diffusivity\": 6.297656670484516e-07\n"
            "}\n");
  // The row has 22 fields: nine with a value from t to rho, twelve empty from cp to
  // thermal_diffusivity, and the empty error. A missing value leaves its field empty, so the
  // columns stay in place. The 4 digits apply to the given values as well as the computed ones.
  EXPECT_EQ(state("state t=100 x=0.5", Format::kCsv, 4).out,
            "t (°C),p (MPa),v (m3/kg),h (kJ/kg),s (kJ/(kg K)),x,phase,u (kJ/kg),rho (kg/m3),cp "
            "(kJ/(kg K)),cv (kJ/(kg K)),w (m/s),kappa,expansion (1/K),compressibility "
            "(1/MPa),joule_thomson (K/MPa),viscosity (Pa s),conductivity (W/(m "
            "K)),prandtl,kinematic_viscosity (m2/s),thermal_diffusivity (m2/s),error\n"
            "100,0.1013,0.8375,1548,4.332,0.5,wet steam,1463,1.194,,,,,,,,,,,,,\n");
  // A wet state has x, but no cp, viscosity or conductivity of the mixture.
  const Output wet = state("state t=100 x=0.5", Format::kJson);
  EXPECT_NE(wet.out.find("\"x\": 0.5,\n"), std::string::npos);
  EXPECT_NE(wet.out.find("\"cp\": null,\n"), std::string::npos);
  EXPECT_NE(state("state t=100 x=0.5").out.find("\ndryness fraction  "), std::string::npos);
  EXPECT_NE(state("state t=100 x=0.5").out.find("  x                    0.5\n"), std::string::npos);
}

// --saturated: a wet state with its saturated liquid and vapour, each the
// state that (t, x = 0) and (t, x = 1) give; nothing more for one phase.
TEST(StateCommand, SaturatedPhasesOfAWetState) {
  // Gives the output of a run the form it has as a nested object: each inner line moves two blanks
  // to the right, while the first line stays because it follows the key. The final newline has to
  // go first, or it would turn into a stray indented line. `text` must not be empty, as pop_back
  // needs a last character.
  const auto indented = [](std::string text) {
    text.pop_back();  // the final newline
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\n  ") : std::string(1, c);
    return out;
  };
  const Ran json = run("state t=100 x=0.5 --saturated --json");
  ASSERT_EQ(json.status, 0) << json.out;
  EXPECT_NE(json.out.find("\"liquid\": " + indented(run("state t=100 x=0 --json").out)),
            std::string::npos)
      << json.out;
  // The vapour is the last member, so the closing brace of the outer object follows it directly,
  // with no comma. This also fixes the end of the whole output.
  EXPECT_NE(json.out.find("\"vapour\": " + indented(run("state t=100 x=1 --json").out) + "\n}\n"),
            std::string::npos)
      << json.out;
  const std::vector<std::string> csv = lines(run("state p=1 x=0.2 --saturated --csv").out);
  // The header, one row, then the liquid and the vapour. The rows are told apart by a first column
  // "of"; what follows "liquid," or "vapour," must be byte for byte the row that the plain command
  // prints for x = 0 or x = 1.
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[0].rfind("of,t (°C),", 0), 0u);
  EXPECT_EQ(csv[2], "liquid," + lines(run("state p=1 x=0 --csv").out)[1]);
  EXPECT_EQ(csv[3], "vapour," + lines(run("state p=1 x=1 --csv").out)[1]);
  const Ran text = run("state t=100 x=0.5 --saturated");
  // In text the phase is a heading followed by the unchanged output of the command for x = 0, so
  // any difference between the two ways of reaching the saturated liquid shows here.
  EXPECT_NE(text.out.find("\nsaturated liquid\n" + run("state t=100 x=0").out), std::string::npos);
  EXPECT_NE(run("state t=100 p=1 --saturated --json").out.find("\"liquid\": null,\n"),
            std::string::npos);
  // A row of a table has no place for two further states, and the option is refused as a usage
  // error.
  EXPECT_EQ(run("table state t=100 x=0.5 --saturated").status, 2);
}

// A pair without a state still gives programs an answer on standard output:
// a JSON object with the message and the code, or the CSV header and a row
// of empty values with the message in the error field. The exit status is 3.
TEST(StateCommand, NoStateForProgramsToo) {
  // The message holds no comma and no quote, so the CSV field below carries it unquoted and the
  // expected row can be built by plain concatenation.
  const std::string message =
      "no state of water for h = 5000 kJ/kg at p = 1 MPa: above the enthalpy at 800 °C "
      "(4154.19 kJ/kg)";
  const Ran json = tooltest::shell("$S state p=1 h=5000 --json 2>/dev/null");
  EXPECT_EQ(json.status, 3);
  EXPECT_EQ(json.out, "{\n  \"error\": \"" + message + "\",\n  \"code\": 0\n}\n");
  const Ran csv = tooltest::shell("$S state p=1 h=5000 --csv 2>/dev/null");
  EXPECT_EQ(csv.status, 3);
  // One comma for each property, all of them empty, puts the message in the field after the last
  // property. Taking the count from the library keeps the test right when a property is added.
  EXPECT_EQ(lines(csv.out).at(1),
            std::string(steamcalc::water::state_properties().size(), ',') + message);
  // The code is not the exit status, although both are 3 here. It is the range code of the
  // temperature, the "error 3" that h_tp gives for t above 800 °C; the pair above breaks no such
  // range and has code 0 with the same exit status 3.
  const Ran text = run("state t=900 p=1 --json");
  EXPECT_EQ(text.status, 3);
  EXPECT_NE(text.out.find("\"code\": 3\n"), std::string::npos) << text.out;
}

// SI units on request: the state of 773.15 K and 10 MPa is the one of 500 °C
// and 10 MPa, its values in K, Pa, J/kg, J/(kg K).
TEST(StateCommand, SiUnits) {
  // The reference is computed in °C and MPa: 773.15 - 273.15 = 500 and 10e6 Pa = 10 MPa. The
  // values below are compared as shortest decimal text, so the tool's conversion must lead to the
  // same double and not just to a close one.
  const State st = State::from_tp(500, 10);
  const Ran r = run("state T=773.15 p=10e6 --si --json");
  EXPECT_EQ(r.status, 2) << "keys are lower case";
  const Ran si = run("state t=773.15 p=10e6 --si --json");
  ASSERT_EQ(si.status, 0) << si.out;
  EXPECT_NE(si.out.find("\"t\": 773.15,"), std::string::npos) << si.out;
  // The shortest form of 10e6 is written with an exponent, so a given value may be printed in
  // another notation than it was typed in.
  EXPECT_NE(si.out.find("\"p\": 1e+07,"), std::string::npos) << si.out;
  EXPECT_NE(si.out.find("\"h\": " + cli::shortestValue(st.h() * 1e3) + ","), std::string::npos)
      << si.out;
  EXPECT_NE(si.out.find("\"s\": " + cli::shortestValue(st.s() * 1e3) + ","), std::string::npos)
      << si.out;
  // The column headings change units together with the values; a heading left in °C or MPa would
  // mislabel the numbers below it.
  EXPECT_EQ(lines(run("table state.h t=773.15 p=10e6 --si").out).at(0),
            "t (K),p (Pa),state.h (J/kg),error");
  const Ran text = run("state p=16.5e6 h=3404.75e3 --si");
  EXPECT_NE(text.out.find("  t                    813.149 K\n"), std::string::npos) << text.out;
  // Although --si applies to the table command, a table of a worksheet function is refused; the
  // option works there only for states and their properties.
  EXPECT_EQ(run("table h_tp t=1 p=1 --si").status, 2);
}

// A value in the jump of a seam has no state: refused as any pair without
// one, naming the temperature of the jump.
TEST(StateCommand, JumpOfASeam) {
  // The liquid's equations meet at 340 C with a jump in h of 0.17 kJ/kg at
  // 20 MPa: no state of (t, p) has an enthalpy between the two sides.
  const double below = State::from_tp(340, 20).h();
  // nextafter gives the smallest double above 340, so this state lies just across the seam and the
  // one at exactly 340 on its lower side. The difference between the two is then the jump itself,
  // with practically no share from the change in temperature.
  const double above = State::from_tp(std::nextafter(340.0, 400.0), 20).h();
  // Makes sure the jump is still there and wide enough. If the two sides met, the midpoint below
  // would be an ordinary enthalpy with a state, and the checks after it would mean nothing.
  ASSERT_LT(below + 0.1, above);
  const std::string h = cli::shortestValue((below + above) / 2);
  const Output text = state("state p=20 h=" + h);
  EXPECT_EQ(text.status, 3);
  EXPECT_NE(text.err.find("the states of this pressure jump over that enthalpy at t = 340 °C"),
            std::string::npos)
      << text.err;
}

// Every pair in either order gives the state of the library, field for
// field: liquid, steam, supercritical and wet states.
TEST(StateCommand, EveryPairInEitherOrder) {
  const State states[] = {State::from_tp(150, 5), State::from_tp(540, 16.5),
                          State::from_tp(450, 30), State::from_tx(120, 0.3),
                          State::from_px(0.005, 0.9)};
  // The values are written in their shortest form that reads back as the same double. The tool and
  // the library thus start from identical numbers, which the comparison of full rows needs.
  for (const State& ref : states) {
    const std::string t = cli::shortestValue(ref.t());
    const std::string p = cli::shortestValue(ref.p());
    const bool wet = ref.x().has_value();
    // The expected state is computed from the same pair as the tool is given, not taken from
    // `ref`: finding t from p and h may differ from the original t in the last digits. The order
    // of the list matters, because the wet case below removes the first entry.
    std::vector<std::pair<std::string, State>> pairs = {
        {"t=" + t + " p=" + p, State::from_tp(ref.t(), ref.p())},
        {"p=" + p + " h=" + cli::shortestValue(ref.h()), State::from_ph(ref.p(), ref.h())},
        {"p=" + p + " s=" + cli::shortestValue(ref.s()), State::from_ps(ref.p(), ref.s())},
        {"t=" + t + " v=" + cli::shortestValue(ref.v()), State::from_tv(ref.t(), ref.v())},
        {"h=" + cli::shortestValue(ref.h()) + " s=" + cli::shortestValue(ref.s()),
         State::from_hs(ref.h(), ref.s())},
    };
    if (wet) {
      const std::string x = cli::shortestValue(*ref.x());
      pairs.push_back({"p=" + p + " x=" + x, State::from_px(ref.p(), *ref.x())});
      pairs.push_back({"t=" + t + " x=" + x, State::from_tx(ref.t(), *ref.x())});
      pairs.erase(pairs.begin());  // (t, p) of a wet state is the saturated vapour
    }
    for (const auto& [given, expected] : pairs) {
      SCOPED_TRACE(given);
      std::string row;
      for (const steamcalc::water::state_property& p : steamcalc::water::state_properties()) {
        const cli::PropertyValue v = cli::propertyOf(expected, p, false);
        // A property has a number, or a text such as the phase, or neither; in the last case an
        // empty field is added, as the CSV output has for the cp of a wet state.
        row += v.number ? cli::shortestValue(*v.number) : std::string(v.text);
        row += ",";  // the last one before the empty error field
      }
      // Turns "p=5 h=3000" into "h=3000 p=5" by cutting at the blank. Each pair has exactly one,
      // since neither names nor numbers contain any.
      const std::size_t space = given.find(' ');
      const std::string swapped = given.substr(space + 1) + " " + given.substr(0, space);
      for (const std::string& order : {given, swapped}) {
        const Output o = state("state " + order, Format::kCsv);
        ASSERT_EQ(o.status, cli::kExitOk) << o.err;
        EXPECT_EQ(lines(o.out).at(1), row);
      }
      // The values of the properties are the state's.
      EXPECT_EQ(
          cli::propertyOf(expected, *steamcalc::water::find_state_property("h"), false).number,
          expected.h());
      // A NaN is equal to nothing, itself included, so the two cannot be compared directly when cp
      // is missing. The library's NaN and the tool's absent number are both mapped to -1 before
      // they are compared.
      EXPECT_EQ(cli::propertyOf(expected, *steamcalc::water::find_state_property("cp"), false)
                    .number.value_or(-1),
                std::isnan(expected.cp()) ? -1 : expected.cp());
    }
  }
}

TEST(StateCommand, Errors) {
  // Two kinds of refusal: kExitWorksheet when the pair is understood but water has no such state,
  // kExitUsage when the words do not describe a pair. The number of values is checked before their
  // content: "t=1 x=2 h=3" is refused for having three, not for x = 2.
  const struct {
    const char* line;
    int status;
    const char* message;
  } cases[] = {
      {"state p=1 h=5000", cli::kExitWorksheet,
       "no state of water for h = 5000 kJ/kg at p = 1 MPa: above the enthalpy at 800 °C "
       "(4154.19 kJ/kg)"},
      {"state t=900 p=1", cli::kExitWorksheet,
       "no state of water at t = 900 °C, p = 1 MPa: t = 900 °C lies outside 0.01 to 800 °C"},
      {"state t=100 x=2", cli::kExitWorksheet,
       "no wet state of water for x = 2 at t = 100 °C: x lies outside 0 to 1"},
      {"state p=1", cli::kExitUsage,
       "a state is given by two values NAME=VALUE of t, p, v, h, s, x, u or rho, such as "
       "p=16.5 h=3404.75"},
      {"state p=1 h=2 s=3", cli::kExitUsage,
       "a state is given by two values NAME=VALUE of t, p, v, h, s, x, u or rho, such as "
       "p=16.5 h=3404.75"},
      {"state p=1 q=2", cli::kExitUsage,
       "a state is given by t, p, v, h, s, x, u or rho, not by 'q'"},
      {"state p=1 P=2", cli::kExitUsage,
       "a state is given by t, p, v, h, s, x, u or rho, not by 'P'"},
      {"state p=1 p=2", cli::kExitUsage, "p is given twice"},
      {"state t=1 x=2 h=3", cli::kExitUsage,
       "a state is given by two values NAME=VALUE of t, p, v, h, s, x, u or rho, such as "
       "p=16.5 h=3404.75"},
      {"state h=1 x=0.5", cli::kExitUsage,
       "no state is given by h and x; the pairs are (t,p), (p,h), (p,s), (t,v), (p,x), (t,x), "
       "(h,s), (t,h), (t,s), (p,v), (p,rho), (v,u) and (rho,u)"},
      {"state p=1 h=abc", cli::kExitUsage, "h: not a number: 'abc'"},
      {"state p=1 h=", cli::kExitUsage, "h: not a number: ''"},
      {"state p=1 3000", cli::kExitUsage, "'3000' is no NAME=VALUE, such as p=16.5 h=3404.75"},
  };
  for (const auto& c : cases) {
    const Output o = state(c.line);
    EXPECT_EQ(o.status, c.status) << c.line;
    // The whole of the error stream is compared, so a second message or a missing newline fails
    // too. In the text format nothing goes to standard output, unlike the JSON and CSV answers
    // above.
    EXPECT_EQ(o.err, "steamcalc: " + std::string(c.message) + "\n") << c.line;
    EXPECT_EQ(o.out, "") << c.line;
  }
}

// ---------------------------------------------------------------------------
// The values of a table's argument

std::vector<double> values(std::string_view text) {
  std::vector<double> v;
  std::string error;
  // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value and so
  // cannot stand in a function that returns a vector. After a refusal the caller's own comparison
  // normally fails as well.
  EXPECT_TRUE(cli::parseValues(text, v, error)) << text << ": " << error;
  return v;
}

TEST(TableGrid, ListsAndRanges) {
  EXPECT_EQ(values("100:600:50"),
            (std::vector<double>{100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600}));
  EXPECT_EQ(values("1,5,10"), (std::vector<double>{1, 5, 10}));
  EXPECT_EQ(values("600:100:-250"), (std::vector<double>{600, 350, 100}));
  // With equal ends the step leads nowhere, and either sign gives the single point 5.
  EXPECT_EQ(values("5:5:1"), (std::vector<double>{5}));
  EXPECT_EQ(values("5:5:-1"), (std::vector<double>{5}));
  // A list may mix numbers and ranges; each part is expanded in its place, so the values need not
  // be sorted.
  EXPECT_EQ(values("0.5,1:2:0.5,-1e-3"), (std::vector<double>{0.5, 1, 1.5, 2, -1e-3}));
  // b is not hit: the last point is the last one before it.
  EXPECT_EQ(values("0:1:0.4"), (std::vector<double>{0, 0.4, 0.8}));
  EXPECT_EQ(values("0:10:3"), (std::vector<double>{0, 3, 6, 9}));
  // b is hit within rounding: it is the last point, as given.
  EXPECT_EQ(values("0:0.3:0.1"), (std::vector<double>{0, 0.1, 0.2, 0.3}));
  // The second point is 0.1 + 1 * 0.2, which as a double is 0.30000000000000004 and is left so.
  // The last would be 0.7000000000000001, past the end by rounding only; it is kept, and replaced
  // by the 0.7 that was typed.
  EXPECT_EQ(values("0.1:0.7:0.2"), (std::vector<double>{0.1, 0.30000000000000004, 0.5, 0.7}));
  // Special numbers in a list reach the function as a call's would.
  const std::vector<double> special = values("nan,-inf");
  // Stops here on a wrong count, because the lines below index the vector.
  ASSERT_EQ(special.size(), 2u);
  EXPECT_TRUE(std::isnan(special[0]));
  EXPECT_EQ(special[1], -INFINITY);
}

// Each point is a + k*step, not a sum of steps, which would drift.
TEST(TableGrid, PointsAreNotAccumulated) {
  const std::vector<double> v = values("0.01:800:0.01");
  // From 0.01 to 800 there are 79999 steps of 0.01, hence 80000 points with both ends. A range cut
  // short by rounding would lose the last one.
  ASSERT_EQ(v.size(), 80000u);
  double sum = 0.01;
  // Records whether adding up the steps ever differs from the grid. It has to, or this range could
  // not tell the two methods apart and the test would prove nothing.
  bool drifts = false;
  // Leaves out the last point, which is the end as typed and not a product; it is checked on its
  // own after the loop. The comparison inside is exact and stops at the first difference, so that
  // a wrong grid does not print thousands of failures.
  for (std::size_t k = 0; k + 1 < v.size(); ++k) {
    ASSERT_EQ(v[k], 0.01 + static_cast<double>(k) * 0.01) << k;
    drifts = drifts || sum != v[k];
    sum += 0.01;
  }
  EXPECT_TRUE(drifts);
  EXPECT_EQ(v.back(), 800.0);
}

TEST(TableGrid, Errors) {
  // nan and the infinities are accepted in a list but not in a range, where they would give no
  // count of points. The last two cases pass the limit by very different amounts: 1 / 1e-9 is a
  // billion steps, while 1 / 1e-300 is about 1e300, more than any 64-bit integer holds.
  const std::pair<const char*, const char*> cases[] = {
      {"", "an empty value"},
      {"1,,2", "an empty value"},
      {"1,", "an empty value"},
      {"abc", "not a number: 'abc'"},
      {"1:2", "a range is a:b:step, not '1:2'"},
      {"1:2:3:4", "a range is a:b:step, not '1:2:3:4'"},
      {"1:2:0", "the step of '1:2:0' does not lead from 1 to 2"},
      {"2:1:1", "the step of '2:1:1' does not lead from 2 to 1"},
      {"1:inf:1", "not a finite number: 'inf' in '1:inf:1'"},
      {"nan:1:1", "not a finite number: 'nan' in 'nan:1:1'"},
      {"1:x:1", "not a finite number: 'x' in '1:x:1'"},
      {"0:1:1e-9", "'0:1:1e-9' has more than 10000000 values"},
      {"0:1:1e-300", "'0:1:1e-300' has more than 10000000 values"},
  };
  for (const auto& [text, message] : cases) {
    std::vector<double> v;
    std::string error;
    EXPECT_FALSE(cli::parseValues(text, v, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

// ---------------------------------------------------------------------------
// table

// The committed tables: a worksheet function with points outside its
// range, and every property of states of each phase with a pair that has
// none.
TEST(TableCommand, GoldenTables) {
  // Four temperatures by three pressures make twelve points. Those at 0 and 900 °C lie outside
  // 0.01 to 800, yet the exit status is that of success: a failed point is reported in its row and
  // does not fail the table.
  const Output f = table("table h_tp t=0:900:300 p=0.001,1,50");
  EXPECT_EQ(f.status, cli::kExitOk);
  EXPECT_EQ(f.err, "");
  EXPECT_EQ(f.out, golden("table-h_tp.csv"));
  // The enthalpies are 400, 1600 and 2800 from the range, then 5000 from the list, at each of the
  // two pressures.
  const Output s = table("table state p=0.1,30 h=400:2800:1200,5000");
  EXPECT_EQ(s.status, cli::kExitOk);
  EXPECT_EQ(s.out, golden("table-state.csv"));
  // The tool writes the same.
  const Ran r = run("table h_tp t=0:900:300 p=0.001,1,50");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, golden("table-h_tp.csv"));
}

// Every row of a table is the call of its point: the same double as a
// batch line, and the library's message where the call fails. Arguments
// are in the order given, the first the slowest.
TEST(TableCommand, RowsAreTheCallsOfTheGrid) {
  const cli::Registry registry;
  const Output o = table("table h_tp p=1,22.064,100 t=0:800:7.5,900", 17);
  ASSERT_EQ(o.status, cli::kExitOk);
  const std::vector<std::string> rows = lines(o.out);
  // The range 0:800:7.5 has 107 points, the last at 106 * 7.5 = 795, and 900 makes 108. With three
  // pressures and the header that is 325 lines.
  ASSERT_EQ(rows.size(), 1 + 3 * 108u);
  EXPECT_EQ(rows[0], "p (MPa),t (°C),h_tp (kJ/kg),error");
  std::size_t errors = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> f = splitCsvRow(rows[i]);
    ASSERT_EQ(f.size(), 4u) << rows[i];
    // The first argument changes slowest: rows 1 to 108 are at 1 MPa, 109 to 216 at 22.064 MPa,
    // the others at 100 MPa.
    EXPECT_EQ(f[0], i <= 108 ? "1" : i <= 216 ? "22.064" : "100") << rows[i];
    bool valid = false;
    // The table was given p first, so its columns are p, t, while the call takes t, p. The fields
    // are swapped here; the table itself goes by the names and not by the order.
    const std::string answer = cli::batchLine(registry, "h_tp " + f[1] + " " + f[0], valid);
    if (answer.rfind("error ", 0) == 0) {
      EXPECT_EQ(f[2], "") << rows[i];
      EXPECT_EQ(f[3].rfind("h_tp: t = ", 0), 0u) << rows[i];
      // The batch answer "error 3" must be found in brackets in the table's message, which ties
      // the message to the code of the same call.
      EXPECT_NE(f[3].find("(" + answer + ")"), std::string::npos) << rows[i];
      ++errors;
    } else {
      EXPECT_EQ(f[2], answer) << rows[i];
      EXPECT_EQ(f[3], "") << rows[i];
    }
  }
  EXPECT_EQ(errors, 2 * 3u);  // t = 0 and t = 900 at each pressure
  // A state property: the value of the library's state at each point.
  const Output s = table("table state.t p=0.01:20:2.5 h=500:3500:250");
  ASSERT_EQ(s.status, cli::kExitOk);
  const std::vector<std::string> srows = lines(s.out);
  ASSERT_EQ(srows[0], "p (MPa),h (kJ/kg),state.t (°C),error");
  // The pressures run from 0.01 to 17.51, eight points: the next, 20.01, is past 20 by more than
  // rounding. The enthalpies are thirteen, both ends included.
  ASSERT_EQ(srows.size(), 1 + 8 * 13u);
  for (std::size_t i = 1; i < srows.size(); ++i) {
    const std::vector<std::string> f = splitCsvRow(srows[i]);
    // The state is computed from the printed fields. The arguments are written in full, so they
    // read back as the doubles the table used, and the results can be compared as text.
    const State st = State::from_ph(*cli::parseNumber(f[0]), *cli::parseNumber(f[1]));
    EXPECT_EQ(f[2], cli::shortestValue(st.t())) << srows[i];
  }
}

// A CSV field with a separator or a quote in it is quoted.
TEST(TableCommand, QuotesFieldsThatNeedIt) {
  const Output o = table("table FiCross n=1 tsp1=600 tsp2=100 t1=500 t2=90");
  ASSERT_EQ(o.status, cli::kExitOk);
  const std::vector<std::string> rows = lines(o.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "n,tsp1 (°C),tsp2 (°C),t1 (°C),t2 (°C),FiCross,error");
  // Five arguments, an empty value, then the message. It lists the arguments with commas between
  // them, so without quotes it would break into several fields; the count of seven below checks
  // that it does not.
  EXPECT_EQ(rows[1].rfind("1,600,100,500,90,,\"FiCross(n = 1, tsp1 = 600, ", 0), 0u) << rows[1];
  EXPECT_EQ(splitCsvRow(rows[1]).size(), 7u);
  EXPECT_EQ(table("table state.phase t=100 x=0.5").out,
            "t (°C),x,state.phase,error\n100,0.5,wet steam,\n");
}

// What a spreadsheet with a decimal comma opens as numbers: ';' between
// the fields (or a tab), a decimal comma in every number, the arguments'
// too, a byte-order mark on request; --digits reaches every number.
TEST(TableCommand, SpreadsheetStyles) {
  // The temperature is typed as 0.30000000000000004 so that rounding shows in the argument's
  // column as well: with 4 digits it becomes 0.3. The error column stays in place when empty, so
  // each row ends with a separator.
  const struct {
    const char* options;
    const char* text;
  } cases[] = {
      {"", "t (°C),p (MPa),h_tp (kJ/kg),error\n0.30000000000000004,1,2.2441221501492445,\n"},
      {"--digits 4", "t (°C),p (MPa),h_tp (kJ/kg),error\n0.3,1,2.244,\n"},
      {"--decimal-comma --digits 4", "t (°C);p (MPa);h_tp (kJ/kg);error\n0,3;1;2,244;\n"},
      {"--separator tab --decimal-comma --digits 4",
       "t (°C)\tp (MPa)\th_tp (kJ/kg)\terror\n0,3\t1\t2,244\t\n"},
      {"--separator ';' --digits 4", "t (°C);p (MPa);h_tp (kJ/kg);error\n0.3;1;2.244;\n"},
      {"--bom --digits 4", "\xEF\xBB\xBFt (°C),p (MPa),h_tp (kJ/kg),error\n0.3,1,2.244,\n"},
  };
  for (const auto& c : cases) {
    const Ran r = run(std::string("table h_tp t=0.30000000000000004 p=1 ") + c.options);
    EXPECT_EQ(r.status, 0) << c.options << r.out;
    EXPECT_EQ(r.out, c.text) << c.options;
  }
  // A message that holds the separator is quoted.
  EXPECT_EQ(lines(run("table h_tp t=900 p=1 --decimal-comma").out).at(1),
            "900;1;;h_tp: t = 900 °C is outside the range 0.01 to 800 °C (error 3)");
  // A comma cannot be both the decimal sign and the separator, as 0,3 would read as two fields.
  // The next line refuses the decimal comma for a state written as text; it goes with --csv.
  EXPECT_EQ(run("table h_tp t=1 p=1 --decimal-comma --separator ,").status, 2);
  EXPECT_EQ(run("state p=1 h=3000 --decimal-comma").status, 2);
  EXPECT_EQ(lines(run("state p=1 h=3000 --csv --decimal-comma --digits 4").out).at(1),
            "276,1;1;0,246;3000;7,032;;superheated steam;2754;4,064;2,167;1,618;565,2;1,298;"
            "0,002047;1,032;14,15;1,918e-05;0,04273;0,9728;4,72e-06;4,852e-06;");
}

TEST(TableCommand, Errors) {
  // In the last case each argument has about a million values, which is below the limit for one
  // argument, but their product is about 1e12 rows. The limit on rows is thus a check of its own.
  // Where the values of one argument are refused, its name is put before the message of
  // parseValues.
  const std::pair<const char*, const char*> cases[] = {
      {"table",
       "table takes a function or state property and its values, such as 'table h_tp "
       "t=100:600:50 p=1,5,10' or 'table state.h p=1:10:1 s=7'"},
      {"table nosuch t=1", "unknown function 'nosuch'; steamcalc list shows every function"},
      {"table H_tp t=1 p=1",
       "unknown function 'H_tp' (did you mean h_tp?); steamcalc list shows every function"},
      {"table h_tp t=1", "h_tp(t,p) needs a value for p"},
      {"table h_tp t=1 p=1 t=2", "t is given twice"},
      {"table h_tp t=1 q=1", "h_tp has no argument 'q' (h_tp(t,p))"},
      {"table h_tp t=1 1", "'1' is no NAME=VALUES, such as t=100:600:50 or p=1,5,10"},
      {"table h_tp t=1 p=1:2", "p: a range is a:b:step, not '1:2'"},
      {"table state.q p=1 h=1",
       "a state has no property 'q' (t, p, v, h, s, x, phase, u, rho, cp, cv, w, kappa, "
       "expansion, compressibility, joule_thomson, viscosity, conductivity, prandtl, "
       "kinematic_viscosity, thermal_diffusivity)"},
      {"table state p=1 t=1 h=1",
       "a state is given by two values NAME=VALUE of t, p, v, h, s, x, u or rho, such as "
       "p=1:10:1 h=3000"},
      {"table state.h v=1 s=1",
       "no state is given by v and s; the pairs are (t,p), (p,h), (p,s), (t,v), (p,x), (t,x), "
       "(h,s), (t,h), (t,s), (p,v), (p,rho), (v,u) and (rho,u)"},
      {"table state.h p=1,x h=1", "p: not a number: 'x'"},
      {"table h_tp t=0:1000:0.001 p=0:100:0.0001", "the table has more than 100000000 rows"},
  };
  for (const auto& [line, message] : cases) {
    const Output o = table(line);
    EXPECT_EQ(o.status, cli::kExitUsage) << line;
    EXPECT_EQ(o.err, "steamcalc: " + std::string(message) + "\n") << line;
    // No header is written before the arguments are accepted, so a refused command leaves no
    // beginning of a table behind.
    EXPECT_EQ(o.out, "") << line;
  }
}

TEST(TableCommand, FailedWriteIsReported) {
  // Writes to /dev/full fail with ENOSPC, which stands in for a full disk. Since output is
  // buffered, the failure may come only when the buffer is flushed, and the command has to notice
  // it there too. The test opened the stream and closes it itself; readAll closes the other one.
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  const cli::Registry registry;
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(cli::runTable(registry, words("table CpAir t=0:1000:1"), {}, full, err), cli::kExitIo);
  EXPECT_EQ(readAll(err), "steamcalc: cannot write standard output: No space left on device\n");
  std::fclose(full);
}

// ---------------------------------------------------------------------------
// help and list

TEST(HelpCommand, EveryFunction) {
  // Builds the expected lines from the catalogue and looks for them in the output, so a new
  // function is covered without a change here. The `true` passed to runHelp goes with the host's
  // messages, which the checks below look for.
  const cli::Registry registry;
  for (const steamcalc::function_info* f : registry.functions()) {
    SCOPED_TRACE(f->name);
    const Output o = capture([&](std::FILE* out, std::FILE* err) {
      return cli::runHelp(registry, {"help", std::string(f->name)}, true, out, err);
    });
    ASSERT_EQ(o.status, cli::kExitOk) << o.err;
    const std::string head = std::string(f->name) + "(" + std::string(f->parameters) +
                             "): " + std::string(f->description);
    EXPECT_EQ(o.out.rfind(head, 0), 0u) << o.out;
    // The width of the longest argument name sets the column of the descriptions, two blanks after
    // it. For FiCross the longest are four characters, such as tsp1, so "n" is followed by 4 + 2 -
    // 1 = 5 blanks.
    std::size_t width = 0;
    for (std::size_t k = 0; k < f->arity; ++k) width = std::max(width, f->arguments[k].name.size());
    for (std::size_t k = 0; k < f->arity; ++k) {
      const steamcalc::argument_info& a = f->arguments[k];
      // Begins with a newline, and one is added in the search, so the match covers the whole line.
      // An argument without a unit has no comma after its quantity.
      std::string line = "\n  " + std::string(a.name) +
                         std::string(width + 2 - a.name.size(), ' ') + std::string(a.quantity);
      if (!a.unit.empty()) line += ", " + std::string(a.unit);
      line += a.tested ? ": " + cli::shortestValue(a.low) + " to " + cli::shortestValue(a.high) +
                             ", else error " + std::to_string(a.code)
                       : ": not tested";
      EXPECT_NE(o.out.find(line + "\n"), std::string::npos) << line << "\n" << o.out;
      // Each error in the argument's own range, the host's message beside it.
      if (a.tested) {
        // The code and its padding always take four characters, so that one-digit and two-digit
        // codes line up: "3   t outside" but "11  t outside".
        const std::string error = std::to_string(a.code) + (a.code < 10 ? "   " : "  ") +
                                  std::string(a.name) + " outside " + cli::shortestValue(a.low) +
                                  " to " + cli::shortestValue(a.high);
        EXPECT_NE(o.out.find(error), std::string::npos) << error;
        // The host's texts are held in the Windows-1250 code page and the help is written in
        // UTF-8, so they are converted before the search. The blanks at their ends are trimmed, as
        // they are in the output.
        EXPECT_NE(o.out.find(steamcalc::utf8_from_cp1250(
                      cli::trimBlanks(steamcalc::host_error_message(a.code)))),
                  std::string::npos);
      }
    }
    // Codes that the function sets itself, apart from the ranges of its arguments. An entry of 0
    // stands for no code and is passed over.
    for (const int code : f->set_codes) {
      if (code != 0) {
        EXPECT_NE(o.out.find(std::string(steamcalc::error_message(code)) + ", else error " +
                             std::to_string(code)),
                  std::string::npos);
      }
    }
    EXPECT_NE(o.out.find(steamcalc::utf8_from_cp1250(cli::trimBlanks(f->host_description))),
              std::string::npos);
  }
}

TEST(HelpCommand, TextOfAFunction) {
  EXPECT_EQ(run("help h_tp").out,
            "h_tp(t,p): specific enthalpy, kJ/kg\n"
            "Group: temperature and pressure\n"
            "\n"
            "Arguments:\n"
            "  t  temperature, °C: 0.01 to 800, else error 3\n"
            "  p  pressure, MPa: 0.0006112 to 100, else error 4\n"
            "\n"
            "Errors:\n"
            "  3   t outside 0.01 to 800 °C\n"
            "  4   p outside 0.0006112 to 100 MPa\n"
            "\n"
            "Command line: steamcalc h_tp t p\n"
            "         or: steamcalc table h_tp t=VALUES p=VALUES\n"
            "Worksheet host: h_tp(t,p)\n");
  // With the option each error gets a second line with the host's message, and the last line gains
  // the host's description. \xC5\x84 is the UTF-8 form of one Polish letter; a blank follows it,
  // because a hexadecimal escape would swallow a following letter from a to f or a digit.
  EXPECT_EQ(run("help h_tp --host-texts").out,
            "h_tp(t,p): specific enthalpy, kJ/kg\n"
            "Group: temperature and pressure\n"
            "\n"
            "Arguments:\n"
            "  t  temperature, °C: 0.01 to 800, else error 3\n"
            "  p  pressure, MPa: 0.0006112 to 100, else error 4\n"
            "\n"
            "Errors (and the message the worksheet host shows for the code):\n"
            "  3   t outside 0.01 to 800 °C\n"
            "      \"zakres temperatur dla tej funkcji: (0.01 - 800.00 Cels.)!\"\n"
            "  4   p outside 0.0006112 to 100 MPa\n"
            "      \"zakres cisnie\xC5\x84 dla tej funkcji: (0.0006112 - 100.00 MPa) !\"\n"
            "\n"
            "Command line: steamcalc h_tp t p\n"
            "         or: steamcalc table h_tp t=VALUES p=VALUES\n"
            "Worksheet host: h_tp(t,p), \"entalpia w funkcji t,p   h[kJ/kg] t[Cels.] p[MPa]\"\n");
  // The range of the function itself, where the host's text of the code
  // names a wider one.
  EXPECT_NE(run("help Cp1Sat").out.find("\n  1   t outside 0.01 to 374 °C\n"), std::string::npos);
}

TEST(HelpCommand, CommandsAndErrors) {
  for (const char* command : {"batch", "list", "state", "table", "help"}) {
    const Ran r = run(std::string("help ") + command);
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.out.rfind(std::string("steamcalc ") + command, 0), 0u) << r.out;
  }
  EXPECT_EQ(run("help").out, run("--help").out);
  EXPECT_EQ(run("help").status, 0);
  Ran r = run("help psat");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out,
            "steamcalc: no function or command 'psat' (did you mean pSat?); steamcalc list shows "
            "every function\n");
  r = run("help stat");
  // Compared only as far as "state", so that further suggestions may follow in the brackets.
  EXPECT_EQ(r.out.rfind("steamcalc: no function or command 'stat' (did you mean state", 0), 0u)
      << r.out;
  EXPECT_EQ(run("help h_tp t_ph").status, 2);
}

// Each option is refused, with exit status 2, by the commands it does not
// apply to.
TEST(Options, OnlyWhereTheyApply) {
  // The options stand before or after the command, and take their value after a blank or an equals
  // sign, since both forms must lead to the same checks. Each message names the commands that do
  // accept the option, so a change in where one applies has to be made here too.
  const std::pair<const char*, const char*> cases[] = {
      {"--threads 2 pSat 100", "--threads does not apply to a function call (only to batch)"},
      {"state p=1 h=3000 --threads 2", "--threads does not apply to state (only to batch)"},
      {"table CpAir t=1 --json", "--json does not apply to table (only to state)"},
      {"batch --csv", "--csv does not apply to batch (only to state)"},
      {"help h_tp --digits 3",
       "--digits does not apply to help (only to a function call, batch, state and table)"},
      {"batch --host-texts",
       "--host-texts does not apply to batch (only to a function call, list and help)"},
      {"list --si", "--si does not apply to list (only to state and table)"},
      {"pSat 100 --header", "--header does not apply to a function call (only to batch)"},
      {"--digits 0 pSat 100", "--digits takes a whole number from 1 to 17, not '0'"},
      {"--digits=18 pSat 100", "--digits takes a whole number from 1 to 17, not '18'"},
      {"pSat 100 --digits", "--digits needs a value N: significant digits of the values, 1 to 17"},
      {"batch --threads 0", "--threads takes a whole number from 1 to 1024, not '0'"},
      {"table CpAir t=1 --separator x", "--separator takes ',', ';' or 'tab', not 'x'"},
      {"list --markdown=1", "--markdown takes no value"},
      {"state p=1 h=3000 --json --csv", "--json and --csv exclude each other"},
      {"list --markdown --host-texts", "--markdown and --host-texts exclude each other"},
  };
  for (const auto& [args, message] : cases) {
    const Ran r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    if (message != nullptr) {
      EXPECT_EQ(r.out, "steamcalc: " + std::string(message) + "\n") << args;
    }
  }
  // Rounded to three digits, 539.999 becomes 540. The lines from here on check options that are
  // accepted, and that the status 3 of a missing state comes out of the tool unchanged.
  EXPECT_EQ(
      run("state p=16.5 h=3404.75 --digits 3")
          .out.rfind("temperature                           t                    540 °C\n", 0),
      0u);
  EXPECT_EQ(run("state --csv h=3404.75 p=16.5").status, 0);
  EXPECT_EQ(run("state p=1 h=5000").status, 3);
  EXPECT_EQ(run("batch --threads 2", "pSat 100\\n").out, "0.10132452164352611\n");
}

}  // namespace
