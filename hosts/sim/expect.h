// Checks a trace against an expectation file, line by line as the trace is written.
//
// Each non-blank line that does not start with '#' is a JSON object that one trace object must
// contain (a subset). Positive lines must be met in this order. A line starting with '!' is a
// negative: no trace line may match it between the previous positive match and the next one
// (or to the end of the trace when no positive line follows it).
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/sim/json_value.h"

namespace sim {

class ExpectChecker {
 public:
  // Reads the expectations; false with error "NAME:LINE: what is wrong" on a malformed line.
  bool load(std::istream& in, const std::string& name, std::string& error);
  // One trace line, in order.
  void feed(std::string_view line);
  // Every positive expectation met and no negative one matched.
  bool passed() const { return !forbidden_ && nextPositive() >= expectations_.size(); }
  // Why the check failed ("NAME:LINE: ..."), empty when it passed.
  std::string report() const;
  long linesSeen() const { return lines_; }

 private:
  struct Expectation {
    bool negative = false;
    long line = 0;     // in the expectation file
    std::string text;  // as written, for the report
    JsonValue pattern;
  };
  // Index of the first positive expectation at or after next_, or size() when none is left.
  std::size_t nextPositive() const;

  std::string name_;
  std::vector<Expectation> expectations_;
  std::size_t next_ = 0;  // first expectation not yet passed
  long lines_ = 0;
  bool forbidden_ = false;
  std::size_t forbiddenIndex_ = 0;
  long forbiddenAt_ = 0;
  std::string forbiddenLine_;
};

}  // namespace sim
