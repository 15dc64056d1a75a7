/*
 * Builds the counter's four nodes under a parent and returns plain pointers to them, which stay
 * usable only while those nodes live. The coin starts hidden and the burst stopped, ready for a
 * later coin flight.
 */
#include "game/frame/coin_counter.h"

#include "engine/label.h"
#include "engine/particles.h"
#include "game/frame/placed.h"

namespace frame {

CoinCounter CoinCounter::build(engine::Node* parent, const Rows& rows, const std::string& text) {
  CoinCounter c;
  c.bar = place(parent, {"c_coin_menu.png", rows.bar.at, rows.bar.z}, "coinBar");
  c.bar->setVisible(rows.barShown);
  c.coin = placeHidden(parent, {"c_coin.png", rows.coin.at, rows.coin.z}, "coinSprite");
  c.label = parent->add(engine::Label::create(text, "f_DalelandsUncialCondensed.otf", 32),
                        rows.label.z, "coinLabel");
  c.label->setColor({0, 0, 0});
  c.label->setPosition(rows.label.at);
  // Shares the bar's flag, so the number does not start out without its bar.
  c.label->setVisible(rows.barShown);
  c.burst = placeStopped(parent, {"p_coin.plist", rows.burst.at, rows.burst.z}, "coinBurst");
  return c;
}

}  // namespace frame
