/*
 * Turns a template into text in one pass: fillTemplate copies what stands outside braces and
 * replaces each {...} with a parameter's text or a computed number. Expression does the computing,
 * sum calling product, product unary and unary primary, all moving one shared position through the
 * text. The first fault goes into the caller's error string and ends the fill with an empty
 * result.
 */
#include "assets/template_fill.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace art {
namespace {

// Recursive descent over one expression; any fault sets error and yields 0.
class Expression {
 public:
  Expression(std::string_view text, const Params& params, std::string& error)
      : text_(text), params_(params), error_(error) {}

  double evaluate() {
    const double value = sum();
    skipSpace();
    if (pos_ != text_.size()) fail("unexpected '" + std::string(text_.substr(pos_)) + "'");
    return value;
  }

 private:
  // Looping over the terms, not recursing on the right, groups them from the left: 8-3-2 goes 8,
  // 5, 3.
  double sum() {
    double value = product();
    while (true) {
      if (take('+'))
        value += product();
      else if (take('-'))
        value -= product();
      else
        return value;
    }
  }
  double product() {
    double value = unary();
    while (true) {
      if (take('*')) {
        value *= unary();
      } else if (take('/')) {
        const double divisor = unary();
        // A divisor that failed to parse also arrives here as 0, but its own message was stored
        // first and stays.
        if (divisor == 0) return fail("division by zero");
        value /= divisor;
      } else {
        return value;
      }
    }
  }
  // The minus binds tighter than * and /, so -2*3 is (-2)*3, and it may repeat: --3 gives 3.
  double unary() { return take('-') ? -unary() : primary(); }
  double primary() {
    skipSpace();
    if (take('(')) {
      const double value = sum();
      if (!take(')')) return fail("missing ')'");
      return value;
    }
    if (pos_ < text_.size() &&
        (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
      double value = 0;
      const auto [end, ec] =
          std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value);
      if (ec != std::errc()) return fail("bad number");
      // Parsing stops where the number ends: 2w reads 2 and leaves w, which evaluate reports as
      // unexpected.
      pos_ = static_cast<std::size_t>(end - text_.data());
      return value;
    }
    const std::string name = identifier();
    if (name.empty()) return fail("expected a number or a name");
    // Matched before the parameters, so a parameter called min or max cannot be read in an
    // expression.
    if (name == "min" || name == "max") {
      if (!take('(')) return fail("missing '(' after " + name);
      const double a = sum();
      if (!take(',')) return fail("missing ',' in " + name);
      const double b = sum();
      if (!take(')')) return fail("missing ')' after " + name);
      return name == "min" ? (a < b ? a : b) : (a > b ? a : b);
    }
    const auto found = params_.find(name);
    if (found == params_.end()) return fail("unknown parameter '" + name + "'");
    double value = 0;
    const std::string& digits = found->second;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be one number: -3.5 passes, 12px does not.
    if (ec != std::errc() || end != digits.data() + digits.size())
      return fail("parameter '" + name + "' is not a number");
    return value;
  }
  std::string identifier() {
    skipSpace();
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
      ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }
  bool take(char c) {
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void skipSpace() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  double fail(const std::string& what) {
    if (error_.empty()) error_ = what;
    // At the end of the text every later take fails, so the loops return and evaluate finds
    // nothing left over to report.
    pos_ = text_.size();
    return 0;
  }

  std::string_view text_;
  const Params& params_;
  std::string& error_;
  std::size_t pos_ = 0;
};

}  // namespace

// error must be empty on entry, since it is also the failure flag tested after each placeholder.
std::string fillTemplate(std::string_view text, const Params& params, std::string& error) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('{', pos);
    if (open == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, open - pos));
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      error = "a '{' without its '}'";
      return {};
    }
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    if (!inside.empty() && inside.front() == '=') {
      const double value = Expression(inside.substr(1), params, error).evaluate();
      char number[32];
      // Two decimals even for whole values: with w at 5, {=w/2} gives 2.50 and {=w} gives 5.00.
      std::snprintf(number, sizeof number, "%.2f", value);
      out += number;
    } else {
      const auto found = params.find(inside);
      if (found == params.end()) {
        error = "unknown parameter '" + std::string(inside) + "'";
      } else {
        out += found->second;
      }
    }
    if (!error.empty()) {
      error = "{" + std::string(inside) + "}: " + error;
      return {};
    }
    // Resuming after the brace leaves inserted text unscanned, so braces inside a parameter's
    // value are copied as they are.
    pos = close + 1;
  }
  return out;
}

}  // namespace art
