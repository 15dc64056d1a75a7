// Fills an SVG template: {name} takes a parameter's text, {=expression} the value of arithmetic
// over numeric parameters (+ - * /, parentheses, min, max, unary minus), so one drawing adapts
// to every size and colour it is used at.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace art {

using Params = std::map<std::string, std::string, std::less<>>;

// The filled text, or an empty string and a message in error.
std::string fillTemplate(std::string_view text, const Params& params, std::string& error);

}  // namespace art
