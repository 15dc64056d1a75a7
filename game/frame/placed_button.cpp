/*
 * Creates buttons from rows; placeButtonMenu() makes a menu, adds it to the parent and leaves the
 * button itself to placeButton().
 */
#include "game/frame/placed_button.h"

#include <utility>

namespace frame {

engine::Button* placeButton(engine::Menu* menu, const PlacedButton& row,
                            engine::ButtonCallback onPress, const std::string& name) {
  // Z is 0 within the menu, so layering against the parent's other children depends on the menu's
  // z.
  engine::Button* b =
      menu->addButton(engine::Button::create(row.normal, row.pressed, std::move(onPress)), 0, name);
  b->setPosition(row.at);
  return b;
}

engine::Button* placeButtonMenu(engine::Node* parent, const PlacedButton& row, int menuZ,
                                engine::ButtonCallback onPress, const std::string& name,
                                const std::string& menuName) {
  engine::Menu* menu = parent->add(engine::Menu::create(), menuZ, menuName);
  return placeButton(menu, row, std::move(onPress), name);
}

}  // namespace frame
