// Draws one recipe with cairo: drawings and emoji through librsvg, lettering through pango.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/image_file.h"
#include "assets/recipe.h"

namespace art {

// The template and emoji texts a table uses, read once before drawing starts and only read
// while the pictures are drawn on several threads.
struct Library {
  std::map<std::string, std::string, std::less<>> templates;
  std::map<std::string, std::string, std::less<>> emoji;
};

// Reads every template and emoji file the table names; false with a message per missing file.
bool loadLibrary(const RecipeTable& table, const std::filesystem::path& templatesDir,
                 const std::filesystem::path& emojiDir, Library& library,
                 std::vector<std::string>& errors);

// The picture of a recipe at a size, as straight RGBA; false with a message on a fault.
bool renderRecipe(const Recipe& recipe, int width, int height, const Library& library,
                  placeholder::Image& out, std::string& error);

}  // namespace art
