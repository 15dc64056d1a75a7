// Finds the picture names a C++ source names: whole names in string literals ("sa_bg.png") and
// names built from literals and numbers ("sa_" + std::to_string(k) + ".png", "sa_{}.png"),
// the latter as patterns in which every number is one or more digits.
#pragma once

#include <cctype>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace source_scan {

struct Literal {
  std::string text;       // contents, escapes left as written
  std::size_t begin = 0;  // offset of the opening quote
  std::size_t end = 0;    // offset just past the closing quote
  int line = 1;
};

struct PictureUse {
  std::string name;      // a whole picture name, or a pattern when `pattern` is set
  bool pattern = false;  // name is a regular expression over the manifest names
  int line = 1;
};

// String literals of a source, skipping comments and character literals.
inline std::vector<Literal> stringLiterals(std::string_view src) {
  std::vector<Literal> out;
  int line = 1;
  std::size_t i = 0;
  auto countLines = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < src.size(); ++k)
      if (src[k] == '\n') ++line;
  };
  while (i < src.size()) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (src.compare(i, 2, "//") == 0) {
      while (i < src.size() && src[i] != '\n') ++i;
    } else if (src.compare(i, 2, "/*") == 0) {
      const std::size_t close = src.find("*/", i + 2);
      const std::size_t stop = close == std::string_view::npos ? src.size() : close + 2;
      countLines(i, stop);
      i = stop;
    } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
      // Raw string: R"delim( ... )delim"
      const std::size_t open = src.find('(', i + 2);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
      const std::size_t stop = src.find(close, open + 1);
      if (stop == std::string_view::npos) break;
      const int startLine = line;
      out.push_back({std::string(src.substr(open + 1, stop - open - 1)), i + 1, stop + close.size(),
                     startLine});
      countLines(i, stop + close.size());
      i = stop + close.size();
    } else if (c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1]))) {
      ++i;  // a digit separator (10'000), not a character literal
    } else if (c == '"' || c == '\'') {
      std::size_t k = i + 1;
      while (k < src.size() && src[k] != c && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
      if (c == '"') out.push_back({std::string(src.substr(i + 1, k - i - 1)), i, k + 1, line});
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

inline bool endsWithPictureExtension(std::string_view text) {
  auto ends = [&](std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
  };
  return ends(".png") || ends(".jpg");
}

inline std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The code between two joined literals, without the joining pluses and any closing brackets
// before them; nullopt when the code does not join them into one name. `"a" + "b"` and
// `std::string("a") + "b"` leave nothing, `"a" + std::to_string(k) + "b"` leaves the number.
inline std::optional<std::string> joiningCode(std::string_view gap) {
  std::string code = trim(gap);
  const std::size_t open = code.find_first_not_of(") \t\r\n");
  code = open == std::string::npos ? std::string() : code.substr(open);
  if (code.empty() || code.size() > 80 || code.front() != '+' || code.back() != '+') return {};
  if (code.find_first_of(";,{}") != std::string::npos) return {};
  return trim(std::string_view(code).substr(1, code.size() > 1 ? code.size() - 2 : 0));
}

// Whether the code before a literal adds something unknown in front of it (`x + "…"`).
inline bool continuesSomething(std::string_view before) {
  const std::string code = trim(before);
  return !code.empty() && code.back() == '+';
}

// A literal's text as a pattern: format holes ({} and %d) stand for numbers.
inline std::string literalPattern(std::string_view text, bool& hasHole) {
  static const std::string kSpecial = R"(\^$.|?*+()[]{})";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "{}") == 0 || text.compare(i, 2, "%d") == 0 ||
        text.compare(i, 2, "%i") == 0) {
      out += "[0-9]+";
      hasHole = true;
      ++i;
    } else {
      if (kSpecial.find(text[i]) != std::string::npos) out += '\\';
      out += text[i];
    }
  }
  return out;
}

// Every picture name or name pattern in a source.
inline std::vector<PictureUse> pictureUses(std::string_view src) {
  const std::vector<Literal> literals = stringLiterals(src);
  std::vector<PictureUse> out;
  std::size_t i = 0;
  while (i < literals.size()) {
    // The chain of literals joined by `+` (and numbers) that starts at literal i.
    std::size_t last = i;
    while (
        last + 1 < literals.size() &&
        joiningCode(src.substr(literals[last].end, literals[last + 1].begin - literals[last].end)))
      ++last;
    const std::size_t chainStart = i;
    i = last + 1;
    if (!endsWithPictureExtension(literals[last].text)) continue;
    const std::size_t lineStart = chainStart == 0 ? 0 : literals[chainStart - 1].end;
    if (continuesSomething(src.substr(lineStart, literals[chainStart].begin - lineStart)))
      continue;  // the name starts with something this scan cannot read
    bool hole = false;
    std::string pattern;
    for (std::size_t k = chainStart; k <= last; ++k) {
      if (k > chainStart) {
        const auto code =
            joiningCode(src.substr(literals[k - 1].end, literals[k].begin - literals[k - 1].end));
        if (code && !code->empty()) {  // `+ something +`: a number
          pattern += "[0-9]+";
          hole = true;
        }
      }
      pattern += literalPattern(literals[k].text, hole);
    }
    if (hole) {
      out.push_back({pattern, true, literals[chainStart].line});
    } else {
      std::string name;  // literals joined with nothing between them form one plain name
      for (std::size_t k = chainStart; k <= last; ++k) name += literals[k].text;
      out.push_back({name, false, literals[chainStart].line});
    }
  }
  return out;
}

// Whether any of `names` is the use's name or, for a pattern, matches it completely.
template <typename Names>
bool anyMatches(const PictureUse& use, const Names& names) {
  if (!use.pattern) {
    for (const auto& name : names)
      if (name == use.name) return true;
    return false;
  }
  const std::regex re(use.name);
  for (const auto& name : names)
    if (std::regex_match(name, re)) return true;
  return false;
}

}  // namespace source_scan
