// One button row as the rules give it: its normal and pressed pictures and its position in its
// menu; and the one way a scene adds such a button.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/menu.h"

namespace frame {

struct PlacedButton {
  const char* normal;
  const char* pressed;
  engine::Vec2 at;
};

// Adds a button of row to menu under the debug name, puts it at row.at and calls onPress with it.
engine::Button* placeButton(engine::Menu* menu, const PlacedButton& row,
                            engine::ButtonCallback onPress, const std::string& name);
// A button alone in its own menu at (0, 0); the menu goes to parent at menuZ under menuName
// (none when empty).
engine::Button* placeButtonMenu(engine::Node* parent, const PlacedButton& row, int menuZ,
                                engine::ButtonCallback onPress, const std::string& name,
                                const std::string& menuName = {});

}  // namespace frame
