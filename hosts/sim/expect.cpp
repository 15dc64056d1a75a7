/*
 * Matches trace lines against a list of expected JSON patterns while the trace is being written.
 * load fills the list, feed moves next_ forward past each positive pattern met, and report
 * explains the first failure. The state is just that position plus a record of the first forbidden
 * match, so lines must be fed in trace order.
 */
#include "hosts/sim/expect.h"

namespace sim {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

bool ExpectChecker::load(std::istream& in, const std::string& name, std::string& error) {
  name_ = name;
  expectations_.clear();
  next_ = 0;
  std::string raw;
  long number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string_view text = trim(raw);
    if (text.empty() || text.front() == '#') continue;
    Expectation e;
    e.line = number;
    // Copied before the '!' is cut off, so the report shows the expectation as written. For "!
    // {"a":1}" the pattern is {"a":1} and the text keeps the mark.
    e.text = text;
    if (text.front() == '!') {
      e.negative = true;
      text = trim(text.substr(1));
    }
    std::string why;
    if (!parseJson(text, e.pattern, why)) {
      error = name + ":" + std::to_string(number) + ": not a JSON object: " + why;
      return false;
    }
    if (e.pattern.type != JsonValue::Type::Object) {
      error = name + ":" + std::to_string(number) + ": an expectation must be a JSON object";
      return false;
    }
    expectations_.push_back(std::move(e));
  }
  if (in.bad()) {
    error = name + ": cannot read the expectation file";
    return false;
  }
  return true;
}

std::size_t ExpectChecker::nextPositive() const {
  std::size_t i = next_;
  while (i < expectations_.size() && expectations_[i].negative) ++i;
  return i;
}

void ExpectChecker::feed(std::string_view line) {
  ++lines_;
  // The first forbidden match is final; later lines are still counted for the report.
  if (forbidden_) return;
  JsonValue value;
  std::string why;
  if (!parseJson(line, value, why)) return;  // the host writes only valid lines
  std::size_t positive = nextPositive();
  // The positive is tried first, so a line matching both it and a waiting negative counts as the
  // positive. With A, !B, C and A already met, next_ is 1 and positive is 2: a line with C sets
  // next_ to 3 and retires !B, while a line with B fails at index 1.
  if (positive < expectations_.size() && jsonContains(value, expectations_[positive].pattern)) {
    next_ = positive + 1;
    return;
  }
  for (std::size_t i = next_; i < positive; ++i) {
    if (jsonContains(value, expectations_[i].pattern)) {
      forbidden_ = true;
      forbiddenIndex_ = i;
      forbiddenAt_ = lines_;
      forbiddenLine_ = line;
      return;
    }
  }
}

std::string ExpectChecker::report() const {
  if (passed()) return {};
  std::string count = " (trace: " + std::to_string(lines_) + " lines)";
  if (forbidden_) {
    const Expectation& e = expectations_[forbiddenIndex_];
    return name_ + ":" + std::to_string(e.line) + ": forbidden line matched at trace line " +
           std::to_string(forbiddenAt_) + ": " + forbiddenLine_ + count;
  }
  // The index is in range: the check has not passed and nothing forbidden matched, so a positive
  // is left.
  const Expectation& e = expectations_[nextPositive()];
  return name_ + ":" + std::to_string(e.line) + ": not matched: " + e.text + count;
}

}  // namespace sim
