// The recipe table of the drawn pack: for every picture, the layers it is made of, bottom
// first. One row a picture, tab-separated: name, then the layers joined by " | ". A layer is
//   svg TEMPLATE key=value...   a drawing from templates/, its parameters filled in
//   emoji CODE options...       a Twemoji picture (file CODE.svg) fitted into its box
//   text "WORDS" options...     lettering fitted into its box
//   like NAME [pressed]         every layer of another row (first layer only); pressed darkens
//                               the first layer (the plate, whose face sinks) and lowers
//                               everything on it a little
// Options of every layer: box=x,y,w,h (fractions of the picture, default the whole of it),
// rot=DEGREES, flip (mirrored left to right), alpha=F. Emoji: hue=DEGREES, outline=PIXELS (a
// white sticker edge), shadow, crop=F (keeps the left part F of it). Text: font=FAMILY (spaces
// as _), colour=#rrggbb, edge=#rrggbb.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/template_fill.h"

namespace art {

enum class LayerKind { kSvg, kEmoji, kText };

struct Box {
  double x = 0, y = 0, w = 1, h = 1;
};

struct Layer {
  LayerKind kind = LayerKind::kSvg;
  std::string source;  // template name, emoji code or the words
  Box box;
  double rotation = 0;
  bool flip = false;
  double alpha = 1;
  double hue = 0;
  double outline = 0;
  bool shadow = false;
  double crop = 1;
  std::string font = "Comic Neue Bold";
  std::string colour = "#ffffff";
  std::string edge = "#5b3a1e";
  Params params;  // a drawing's own parameters
};

struct Recipe {
  std::string name;
  std::vector<Layer> layers;
  bool pressed = false;
  int line = 0;
};

struct RecipeTable {
  std::vector<Recipe> recipes;
  std::vector<std::string> errors;  // "LINE: what is wrong"
};

// Parses the whole table and resolves every "like" row.
RecipeTable parseRecipes(std::string_view text);

// The emoji codes and template names the table uses, each once, sorted.
std::vector<std::string> emojiUsed(const RecipeTable& table);
std::vector<std::string> templatesUsed(const RecipeTable& table);

}  // namespace art
