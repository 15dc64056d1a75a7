/*
 * Reads recipe rows, each a name, a tab and layers parted by " | ", into a table of layer lists
 * and error messages. A row is cut into layers, a layer into tokens, and the tokens become a
 * Layer; the first error in a row drops that row and reading goes on with the next. Rows that
 * begin with like are expanded after the whole text has been read, so they may name a row further
 * down. The two queries at the end work on the finished table and therefore see inherited layers
 * too.
 */
#include "assets/recipe.h"

#include "assets/manifest.h"

#include <charconv>
#include <map>
#include <set>

namespace art {
namespace {

// Splits at spaces outside double quotes; a quoted token keeps its text without the quotes,
// with \n standing for a line break.
bool tokens(std::string_view text, std::vector<std::string>& out, std::string& error) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::string token;
    // A quote has this meaning only at the start of a token; inside an unquoted word it is an
    // ordinary character.
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "a quote without its end";
        return false;
      }
      const std::string_view inside = text.substr(i + 1, close - i - 1);
      for (std::size_t k = 0; k < inside.size(); ++k) {
        if (inside[k] == '\\' && k + 1 < inside.size() && inside[k + 1] == 'n') {
          token += '\n';
          ++k;
        } else {
          token += inside[k];
        }
      }
      out.push_back("\"" + token);  // the mark tells words from options
      i = close + 1;
      continue;
    }
    // For the last token find returns npos, and min turns that into the end of the text.
    const std::size_t end = std::min(text.find(' ', i), text.size());
    out.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return true;
}

// The number must use up the whole text, so "12px" fails, and so does the empty value of an option
// written without an equals sign.
bool number(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseBox(std::string_view text, Box& box) {
  double v[4];
  std::size_t start = 0;
  // The first three numbers end at a comma and the fourth takes all that remains, so "1,2,3" fails
  // for want of a comma and "1,2,3,4,5" fails because "4,5" is not one number.
  for (int k = 0; k < 4; ++k) {
    const std::size_t comma = k < 3 ? text.find(',', start) : text.size();
    if (comma == std::string_view::npos || !number(text.substr(start, comma - start), v[k]))
      return false;
    start = comma + 1;
  }
  box = {v[0], v[1], v[2], v[3]};
  // The last two numbers must be positive, while the first two may be zero or negative.
  return v[2] > 0 && v[3] > 0;
}

bool isColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (char c : text.substr(1))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// One layer from its tokens; empty error when it is good.
Layer parseLayer(const std::vector<std::string>& t, std::string& error) {
  Layer layer;
  const std::string& kind = t[0];
  if (kind == "svg")
    layer.kind = LayerKind::kSvg;
  else if (kind == "emoji")
    layer.kind = LayerKind::kEmoji;
  else if (kind == "text")
    layer.kind = LayerKind::kText;
  else {
    error = "unknown layer '" + kind + "'";
    return layer;
  }
  if (t.size() < 2) {
    error = kind + " needs a source";
    return layer;
  }
  // No token is ever empty, as a quoted one holds at least its mark, so front() is valid even for
  // text written as "".
  const bool quoted = t[1].front() == '"';
  if (quoted != (layer.kind == LayerKind::kText)) {
    error = layer.kind == LayerKind::kText ? "text needs its words in quotes"
                                           : kind + " source must not be quoted";
    return layer;
  }
  layer.source = quoted ? t[1].substr(1) : t[1];
  // Stops at the first bad option, so a layer reports one error at most.
  for (std::size_t i = 2; i < t.size() && error.empty(); ++i) {
    const std::string& option = t[i];
    const std::size_t eq = option.find('=');
    const std::string key = option.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
    const bool bare = eq == std::string::npos;
    auto bad = [&] { error = "bad option '" + option + "'"; };
    if (key == "box") {
      if (!parseBox(value, layer.box)) bad();
    } else if (key == "rot") {
      if (!number(value, layer.rotation)) bad();
    } else if (key == "flip" && bare) {
      layer.flip = true;
    } else if (key == "alpha") {
      if (!number(value, layer.alpha)) bad();
    } else if (layer.kind == LayerKind::kEmoji && key == "hue") {
      if (!number(value, layer.hue)) bad();
    } else if (layer.kind == LayerKind::kEmoji && key == "outline") {
      if (!number(value, layer.outline)) bad();
    } else if (layer.kind == LayerKind::kEmoji && key == "shadow" && bare) {
      layer.shadow = true;
    } else if (layer.kind == LayerKind::kEmoji && key == "crop") {
      if (!number(value, layer.crop) || layer.crop <= 0 || layer.crop > 1) bad();
    } else if (layer.kind == LayerKind::kText && key == "font") {
      layer.font = value;
      // Spaces separate tokens, so a font name is written with underscores, and Some_Font becomes
      // "Some Font" here.
      for (char& c : layer.font)
        if (c == '_') c = ' ';
    } else if (layer.kind == LayerKind::kText && (key == "colour" || key == "edge")) {
      if (!isColour(value)) bad();
      (key == "colour" ? layer.colour : layer.edge) = value;
    } else if (layer.kind == LayerKind::kSvg && !bare && !key.empty()) {
      // For an svg layer, a key=value pair that no branch above claims becomes a template
      // parameter. The names box, rot and alpha never get here, so a template cannot use them for
      // its own parameters.
      layer.params[key] = value;
    } else {
      bad();
    }
  }
  return layer;
}

}  // namespace

RecipeTable parseRecipes(std::string_view text) {
  RecipeTable table;
  // Holds an index and not a pointer, because the recipes vector may move its elements as it
  // grows.
  struct Pending {
    std::size_t index;
    std::string like;
  };
  std::vector<Pending> likes;
  std::map<std::string, std::size_t, std::less<>> byName;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    auto fail = [&](const std::string& what) {
      table.errors.push_back(std::to_string(lineNumber) + ": " + what);
    };
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      fail("expected a name, a tab and the layers");
      continue;
    }
    Recipe recipe;
    recipe.name = std::string(line.substr(0, tab));
    recipe.line = lineNumber;
    // Only accepted rows are in byName, so a name whose earlier row was dropped for an error can
    // be used again.
    if (byName.count(recipe.name)) {
      fail("duplicate name '" + recipe.name + "'");
      continue;
    }
    bool good = true;
    std::string like;
    // An empty text still yields one empty piece, so a row with nothing after its tab is reported
    // as an empty layer.
    const auto layers = placeholder::detail::splitAt(line.substr(tab + 1), " | ");
    for (std::size_t k = 0; k < layers.size() && good; ++k) {
      std::vector<std::string> t;
      std::string error;
      if (!tokens(layers[k], t, error) || t.empty()) {
        fail(error.empty() ? "an empty layer" : error);
        good = false;
        break;
      }
      if (t[0] == "like") {
        // The tokens are either "like NAME" or "like NAME pressed"; other lengths or a different
        // third word are errors.
        const bool pressedForm = t.size() == 3 && t[2] == "pressed";
        if (k != 0 || (t.size() != 2 && !pressedForm)) {
          fail("like takes a name and an optional 'pressed', as the first layer only");
          good = false;
          break;
        }
        like = t[1];
        recipe.pressed = pressedForm;
        continue;
      }
      Layer layer = parseLayer(t, error);
      if (!error.empty()) {
        fail(error);
        good = false;
        break;
      }
      recipe.layers.push_back(std::move(layer));
    }
    if (!good) continue;
    // Must run before the push_back below, while the size still equals the index this recipe is
    // about to get.
    byName[recipe.name] = table.recipes.size();
    if (!like.empty()) likes.push_back({table.recipes.size(), like});
    table.recipes.push_back(std::move(recipe));
  }
  // Goes in file order, so a base that is itself a like row higher up has already been expanded.
  // Errors found here follow all those from reading, whatever their line numbers.
  for (const Pending& pending : likes) {
    Recipe& recipe = table.recipes[pending.index];
    const auto found = byName.find(pending.like);
    if (found == byName.end()) {
      table.errors.push_back(std::to_string(recipe.line) + ": like names an unknown row '" +
                             pending.like + "'");
      // The row stays in the table with only its own layers, so callers have to look at errors to
      // notice the missing base.
      continue;
    }
    const Recipe& base = table.recipes[found->second];
    // Works on a copy, which leaves the base row unchanged. The base's layers come first: a base
    // with two layers and a row adding one give three, the added one last. The pressed flag is not
    // inherited.
    std::vector<Layer> layers = base.layers;
    layers.insert(layers.end(), recipe.layers.begin(), recipe.layers.end());
    recipe.layers = std::move(layers);
  }
  return table;
}

namespace {

std::vector<std::string> sourcesOf(const RecipeTable& table, LayerKind kind) {
  // The set drops repeats and sorts, so the result does not depend on the order of the rows.
  std::set<std::string> names;
  for (const Recipe& recipe : table.recipes)
    for (const Layer& layer : recipe.layers)
      if (layer.kind == kind) names.insert(layer.source);
  return {names.begin(), names.end()};
}

}  // namespace

std::vector<std::string> emojiUsed(const RecipeTable& table) {
  return sourcesOf(table, LayerKind::kEmoji);
}

std::vector<std::string> templatesUsed(const RecipeTable& table) {
  return sourcesOf(table, LayerKind::kSvg);
}

}  // namespace art
