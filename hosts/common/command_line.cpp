/*
 * Matches each argument first against the flags, then against the options by the part before '=',
 * and hands what is left to line.other. Fields are written as the arguments are read, so those set
 * before a refused argument keep their new values. The rows made here convert and store through
 * captured references, so their targets must outlive the rows.
 */
#include "hosts/common/command_line.h"

#include <charconv>
#include <cstdint>

namespace host {

namespace {

// from_chars takes no leading space or plus sign, and r.ptr == end refuses a tail: "7x" fails,
// though out may already hold 7.
template <class Number>
bool readWhole(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

}  // namespace

bool readCommandLine(const std::vector<std::string>& args, const CommandLine& line,
                     std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const FlagRow* flag = nullptr;
    for (const FlagRow& row : line.flags)
      if (arg == row.name) flag = &row;
    if (flag) {
      *flag->field = flag->value;
      continue;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    // Splits at the first '=', so "--name=a=b" gives the value "a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const ValueRow* option = nullptr;
    for (const ValueRow& row : line.values)
      if (name == row.name) option = &row;
    if (!option) {
      if (!line.other(arg, error)) return false;
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, even one that starts with dashes.
      value = args[++i];
    }
    if (line.emptyIsMissing && value.empty()) {
      error = name + " needs a value";
      return false;
    }
    if (!option->take(value, error)) return false;
  }
  return true;
}

ValueRow textOption(const char* name, std::string& field, bool* given) {
  auto take = [name, &field, given](const std::string& value, std::string& error) {
    if (value.empty()) {
      error = std::string(name) + " needs a non-empty value";
      return false;
    }
    field = value;
    if (given) *given = true;
    return true;
  };
  return {name, take};
}

ValueRow seedOption(unsigned& seed, bool* given) {
  auto take = [&seed, given](const std::string& value, std::string& error) {
    if (!readSeed(value, seed)) {
      error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
      return false;
    }
    if (given) *given = true;
    return true;
  };
  return {"--seed", take};
}

bool readSeed(const std::string& text, unsigned& seed) {
  std::uint32_t v = 0;
  if (!readWhole(text, v)) return false;
  seed = v;
  return true;
}

bool readCount(const std::string& text, long& count) {
  // A local keeps count unchanged when the text is refused.
  long n = 0;
  if (!readWhole(text, n) || n < 1) return false;
  count = n;
  return true;
}

}  // namespace host
