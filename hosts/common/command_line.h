// A host's command line, read against two tables of rows: flags, which take no value, and options
// that take one, as "--name VALUE" or "--name=VALUE". Each host keeps its own rows, its messages
// and its checks of the whole line; what is shared is how an argument finds its row and value.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace host {

// A flag sets its field to value.
struct FlagRow {
  const char* name;
  bool* field;
  bool value = true;
};

// An option with a value; take stores the value, or sets error and returns false.
struct ValueRow {
  const char* name;
  std::function<bool(const std::string& value, std::string& error)> take;
};

struct CommandLine {
  std::span<const FlagRow> flags;
  std::span<const ValueRow> values;
  // An argument that matches no row, whole: a script, or an unknown option.
  std::function<bool(const std::string& arg, std::string& error)> other;
  bool emptyIsMissing = false;  // an empty value fails as a missing one does
};

// Reads args in order. False with error set at the first argument refused; an option whose value
// is missing fails with "NAME needs a value".
bool readCommandLine(const std::vector<std::string>& args, const CommandLine& line,
                     std::string& error);

// An option whose value is a name (of a folder or a file): stored in field, never empty; given
// (when set) becomes true.
ValueRow textOption(const char* name, std::string& field, bool* given = nullptr);
// "--seed N", the game's seed, as every host reads it; given (when set) becomes true.
ValueRow seedOption(unsigned& seed, bool* given = nullptr);

// A seed: a whole number from 0 to 4294967295, nothing else.
bool readSeed(const std::string& text, unsigned& seed);
// A count: a whole number of at least 1, nothing else.
bool readCount(const std::string& text, long& count);

}  // namespace host
