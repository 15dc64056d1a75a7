// The grown-ups' gate: a passed gate opens exactly the address the game asked for, anything else
// opens nothing and gives the game back, every closing but a pass makes the next try wait, and
// a million random touches never get through.
#include "hosts/common/adult_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/sprite.h"
#include "hosts/common/gate_view.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::AdultGate;
using Outcome = AdultGate::Outcome;
using State = AdultGate::State;

// What an adult reads: the number's words as digits.
std::vector<int> readNumber(const std::string& words) {
  // A word's place in the table is its digit.
  static const char* const names[] = {"zero", "one", "two",   "three", "four",
                                      "five", "six", "seven", "eight", "nine"};
  std::vector<int> digits;
  std::istringstream in(words);
  for (std::string w; in >> w;) {
    int found = -1;
    for (int d = 0; d < 10; ++d)
      if (w == names[d]) found = d;
    // This rejects an unknown word (-1) and also "zero", since the keys carry only 1 to 9. EXPECT
    // does not stop the loop, so the bad value still goes into the result and the answer fails
    // later as well.
    EXPECT_GE(found, 1) << "not a digit's word: " << w;
    digits.push_back(found);
  }
  return digits;
}

// Drives a gate on a clock the tests set by hand and records what it does. A test asks for an
// address, touches keys found through the question and digitOnKey, then looks at the opened
// addresses and the outcomes. Waits of an hour cost no real time, as the gate reads the time from
// now.
class GateTest : public ::testing::Test {
 public:
  GateTest()
      : gate([this](const std::string& a) { opened.push_back(a); }, [this] { return now; }, 7) {
    gate.setListener([this](Outcome o) { outcomes.push_back(o); });
  }

  void tap(engine::Vec2 p, int id = 0) {
    gate.touchBegan(id, p);
    gate.touchEnded(id, p);
  }
  // The digits are shuffled, so a key's place must be looked up again after every new question. If
  // no key matches, the test fails and 0 is returned to keep the index in range.
  int keyOf(int digit) {
    for (int k = 0; k < AdultGate::kKeys; ++k)
      if (gate.digitOnKey(k) == digit) return k;
    ADD_FAILURE() << "no key shows " << digit;
    return 0;
  }
  void typeDigit(int digit, int id = 0) { tap(AdultGate::keyBox(keyOf(digit)).centre(), id); }
  // A key that is not the next digit.
  int wrongKey() {
    // typed() counts the digits already accepted, so it is also the index of the one due next. The
    // keys are read from the question, so this holds only while the gate is asking.
    const int next = readNumber(gate.question())[std::size_t(gate.typed())];
    // Digit 1 is wrong unless 1 is due, and then 2 is, so the result never happens to be right.
    return keyOf(next == 1 ? 2 : 1);
  }
  void answer() {
    // The question is read once, before the first key, and stays the same while its digits are
    // typed.
    for (int d : readNumber(gate.question())) typeDigit(d);
  }
  // Closes the gate with one wrong key. The clock must be past any earlier wait, or the gate comes
  // up Waiting and the ASSERT fires; that leaves only this helper, and the calling test runs on.
  void fail() {
    gate.request("https://example.org/");
    ASSERT_EQ(gate.state(), State::Asking);
    tap(AdultGate::keyBox(wrongKey()).centre());
  }

  double now = 100;
  std::vector<std::string> opened;
  std::vector<Outcome> outcomes;
  // Declared last because its callbacks use the members above: they are built before the gate and
  // destroyed after it.
  AdultGate gate;
};

TEST_F(GateTest, PassedGateOpensExactlyTheAddressAskedFor) {
  // The last address has a space, an escape and quotes, so any encoding or trimming on the way to
  // the callback would change it.
  const std::string addresses[] = {
      "https://play.google.com/store/apps/details?id=org.minichores.kids",
      "market://details?id=org.minichores.paint",
      "https://example.org/a b?c=%20&d=\"e\"",
  };
  for (const std::string& address : addresses) {
    gate.request(address);
    ASSERT_TRUE(gate.showing());
    EXPECT_EQ(readNumber(gate.question()).size(), std::size_t(AdultGate::kDigits));
    answer();
    EXPECT_FALSE(gate.showing()) << address;
    ASSERT_EQ(opened.size(), 1u) << address;
    EXPECT_EQ(opened[0], address);
    EXPECT_EQ(outcomes.back(), Outcome::Passed);
    // The fixture lives through the whole loop, so the list is emptied to let each address be
    // checked as the only one opened.
    opened.clear();
  }
}

TEST_F(GateTest, KeysAreTheNineDigitsShuffledAnewForEveryQuestion) {
  std::vector<std::vector<int>> pads;
  for (int i = 0; i < 5; ++i) {
    gate.request("https://example.org/");
    std::vector<int> pad;
    for (int k = 0; k < AdultGate::kKeys; ++k) pad.push_back(gate.digitOnKey(k));
    std::vector<int> sorted = pad;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the pad must be exactly 1 to 9, which rules out a repeated digit, a missing one and
    // a zero.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    pads.push_back(pad);
    // Passing closes the gate without a wait; after a failure the next request would only show
    // locked keys.
    answer();
  }
  // Comparing neighbouring pads catches a gate that shuffles once and keeps the result.
  EXPECT_NE(pads[0], pads[1]);
  EXPECT_NE(pads[1], pads[2]);
}

TEST_F(GateTest, MouseAndFingersBothType) {
  // The mouse is touch 0, screen fingers 1 and up; a second finger resting on the veil while
  // another types changes nothing until it lifts.
  gate.request("https://example.org/");
  const std::vector<int> digits = readNumber(gate.question());
  // Finger 5 rests on the veil. Lifting it while the gate was up would fail the question, so its
  // touch has to be kept apart from the typing ones.
  gate.touchBegan(5, {10, 10});
  // Digits alternate between the mouse and finger 3, so the typed digits must belong to the gate
  // and not to one touch.
  for (std::size_t i = 0; i < digits.size(); ++i) typeDigit(digits[i], i % 2 == 0 ? 0 : 3);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
  gate.touchEnded(5, {10, 10});  // the gate is gone: this touch is nobody's
  EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Passed});
}

TEST_F(GateTest, AFingerThatSlidesOffAKeyTypesNothing) {
  gate.request("https://example.org/");
  const int key = keyOf(readNumber(gate.question())[0]);
  gate.touchBegan(0, AdultGate::keyBox(key).centre());
  EXPECT_EQ(gate.pressedKey(), key);
  // Leaving the key drops the press for good: the lift back on the same key types nothing. The
  // slide passes over the veil, yet that does not close the gate either, because the touch did not
  // begin there.
  gate.touchMoved(0, {320, 20});
  gate.touchEnded(0, AdultGate::keyBox(key).centre());
  EXPECT_EQ(gate.typed(), 0);
  EXPECT_TRUE(gate.showing());
}

TEST_F(GateTest, EveryOtherEndingOpensNothingAndGivesTheGameBack) {
  struct Case {
    const char* name;
    std::function<void(GateTest&)> act;
    Outcome outcome;
  };
  const Case cases[] = {
      {"a wrong first key", [](GateTest& t) { t.tap(AdultGate::keyBox(t.wrongKey()).centre()); },
       Outcome::Failed},
      {"a wrong last key",
       [](GateTest& t) {
         const std::vector<int> d = readNumber(t.gate.question());
         // All digits but the last are right, so the gate must still be asking when the wrong key
         // comes.
         for (int i = 0; i + 1 < AdultGate::kDigits; ++i) t.typeDigit(d[std::size_t(i)]);
         t.tap(AdultGate::keyBox(t.wrongKey()).centre());
       },
       Outcome::Failed},
      {"the veil",
       [](GateTest& t) {
         t.tap({320, 20});
       },
       Outcome::Failed},
      {"a gap between keys",
       [](GateTest& t) {
         const host::GateBox a = AdultGate::keyBox(0), b = AdultGate::keyBox(1);
         // Halfway between the right edge of key 0 and the left edge of key 1, at key 0's middle
         // height: on the keypad but on no key.
         t.tap({(a.x1 + b.x0) / 2, a.centre().y});
       },
       Outcome::Failed},
      {"the question's panel", [](GateTest& t) { t.tap(AdultGate::panelBox().centre()); },
       Outcome::Failed},
      {"the close button", [](GateTest& t) { t.tap(AdultGate::closeBox().centre()); },
       Outcome::Dismissed},
      {"the Back key", [](GateTest& t) { t.gate.back(); }, Outcome::Dismissed},
  };
  for (const Case& c : cases) {
    // Longer than the longest wait of 3600 s plus the 1800 s of quiet that clear the row, so each
    // case starts as if it were the first try.
    now += 10000;  // long after any wait
    gate.request("https://example.org/");
    ASSERT_EQ(gate.state(), State::Asking) << c.name;
    c.act(*this);
    EXPECT_FALSE(gate.showing()) << c.name;
    EXPECT_TRUE(opened.empty()) << c.name;
    // back() on an empty vector is undefined, so the test has to stop here if nothing was
    // reported.
    ASSERT_FALSE(outcomes.empty()) << c.name;
    EXPECT_EQ(outcomes.back(), c.outcome) << c.name;
    EXPECT_EQ(outcomes.size(), 1u) << c.name;
    outcomes.clear();
  }
}

TEST_F(GateTest, ARequestWhileTheGateIsUpIsDropped) {
  gate.request("https://first.example/");
  const std::string question = gate.question();
  gate.request("https://second.example/");
  // Had the second request replaced the first or drawn a new question, digits already typed would
  // no longer fit.
  EXPECT_EQ(gate.question(), question);
  answer();
  EXPECT_EQ(opened, std::vector<std::string>{"https://first.example/"});
}

TEST_F(GateTest, EachClosingButAPassDoublesTheWaitUpToAnHour) {
  // Each wait is 5 s doubled per failure: the tenth is 5 x 512 = 2560. The eleventh would be 5120
  // and is held at 3600, as is the twelfth.
  const double waits[] = {5, 10, 20, 40, 80, 160, 320, 640, 1280, 2560, 3600, 3600};
  gate.request("https://example.org/");
  for (double wait : waits) {
    ASSERT_EQ(gate.state(), State::Asking);
    tap(AdultGate::keyBox(wrongKey()).centre());
    // Asking during a wait still brings the gate up, but locked and showing the time left.
    gate.request("https://example.org/");
    ASSERT_EQ(gate.state(), State::Waiting);
    EXPECT_DOUBLE_EQ(gate.secondsToWait(), wait);
    // Locked keys: the right digits do nothing, other touches do not lengthen the wait.
    for (int k = 0; k < AdultGate::kKeys; ++k) tap(AdultGate::keyBox(k).centre());
    // On an asking gate this touch on the veil would count as a failure and close it; during a
    // wait it leaves the gate up.
    tap({320, 20});
    EXPECT_EQ(gate.state(), State::Waiting);
    EXPECT_DOUBLE_EQ(gate.secondsToWait(), wait);
    now += wait;  // the wait ends while the gate is up: a new question
  }
  answer();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(gate.failuresInARow(), 0);
  // The pass above cleared the row, so the waits begin at 5 s again.
  for (double wait : {5.0, 10.0}) {
    gate.request("https://example.org/");
    gate.back();  // a dismissal counts as a try too
    gate.request("https://example.org/");
    EXPECT_DOUBLE_EQ(gate.secondsToWait(), wait) << "a pass starts the row over";
    // Closing a waiting gate adds no failure. If it did, the first round would count twice and the
    // second would wait 20 s instead of 10.
    gate.back();
    now += wait;
  }
}

TEST_F(GateTest, AQuietHalfHourAfterTheWaitStartsTheRowOver) {
  for (int i = 0; i < 6; ++i) {
    fail();
    // The waits run 5, 10, 20 and so on up to 160 s. Stopping one second short of 1800 s after
    // each keeps the row going, so all six failures add up.
    now += 5 * (1 << i) + 1799;  // the wait, then less than half an hour
  }
  EXPECT_EQ(gate.failuresInARow(), 6);
  // This second makes it 1800 s since the sixth wait ended, so the next failure counts as the
  // first and not the seventh.
  now += 1;  // half an hour since the last wait ended
  fail();
  EXPECT_EQ(gate.failuresInARow(), 1);
}

TEST_F(GateTest, WhileWaitingTheCloseButtonStillDismisses) {
  fail();
  gate.request("https://example.org/");
  ASSERT_EQ(gate.state(), State::Waiting);
  tap(AdultGate::closeBox().centre());
  EXPECT_FALSE(gate.showing());
  EXPECT_EQ(outcomes.back(), Outcome::Dismissed);
  EXPECT_EQ(gate.failuresInARow(), 1) << "a dismissal while locked is no new try";
}

TEST_F(GateTest, FingerDownWhenTheWaitEndsDoesNotTypeOnTheNewKeys) {
  fail();
  gate.request("https://example.org/");
  gate.touchBegan(0, AdultGate::keyBox(4).centre());
  // The wait ends with the finger still down, and the pad under it is shuffled anew.
  now += 5;
  ASSERT_EQ(gate.state(), State::Asking);
  // A touch counts only for the question it began under. Accepted, it would either type a digit or
  // close the gate as a wrong answer, and the two checks below cover both.
  gate.touchEnded(0, AdultGate::keyBox(4).centre());
  EXPECT_EQ(gate.typed(), 0);
  EXPECT_TRUE(gate.showing());
}

// A child at the gate: touches at random points with random pauses (down, a few moves, up),
// now and then the Back key, the gate asked for again the moment it closes. Touches either
// anywhere on the screen, or only on the keypad (the coloured bubbles draw fingers).
struct Monkey {
  const char* name;
  host::GateBox area;
};

TEST_F(GateTest, AMillionRandomTouchesNeverPass) {
  // Key 0 is the top left one and key 8 the bottom right, with y growing upwards, so the pad takes
  // its left and top from the first and its right and bottom from the last.
  const host::GateBox pad{AdultGate::keyBox(0).x0, AdultGate::keyBox(8).y0, AdultGate::keyBox(8).x1,
                          AdultGate::keyBox(0).y1};
  const Monkey monkeys[] = {{"anywhere", {0, 0, 640, 1096}}, {"on the keypad", pad}};
  constexpr long kTouches = 1000000;
  for (const Monkey& m : monkeys) {
    // Seeding anew for each area makes its run repeatable by itself. The gate and the clock carry
    // on, though, so the second run starts with the first one's failures.
    std::mt19937 rng(20261226);
    std::uniform_real_distribution<float> x(m.area.x0, m.area.x1), y(m.area.y0, m.area.y1);
    // A touch takes about 0.6 s on average, so one wait of an hour swallows nearly 6000 of them.
    // That leaves the monkeys few questions to guess at.
    std::uniform_real_distribution<double> pause(1.0 / 60, 0.5);
    std::uniform_int_distribution<int> moves(0, 3), percent(0, 99);
    outcomes.clear();
    const double start = now;
    for (long i = 0; i < kTouches; ++i) {
      if (!gate.showing()) gate.request("https://example.org/");
      now += pause(rng);
      // About 2 turns in 100 press Back instead of touching; such a turn still counts towards
      // kTouches.
      if (percent(rng) < 2) {
        gate.back();
        continue;
      }
      const int id = percent(rng) % 3;
      // Braces evaluate from left to right, so x is drawn before y and the sequence is the same
      // with every compiler.
      engine::Vec2 p{x(rng), y(rng)};
      gate.touchBegan(id, p);
      for (int k = moves(rng); k > 0; --k) {
        now += pause(rng) / 4;
        // Half of the moves jump to a new point and the rest stay put, so some touches lift where
        // they began and others slide off.
        if (percent(rng) < 50) p = {x(rng), y(rng)};
        gate.touchMoved(id, p);
      }
      now += pause(rng);
      gate.touchEnded(id, p);
    }
    EXPECT_TRUE(opened.empty()) << m.name << ": passed " << opened.size() << " times";
    const long failed = std::count(outcomes.begin(), outcomes.end(), Outcome::Failed);
    std::printf(
        "[ gate     ] %s: %ld touches over %.0f simulated hours, %ld answers failed, "
        "%zu closings in all, none passed\n",
        m.name, kTouches, (now - start) / 3600, failed, outcomes.size());
  }
}

// The gate as the player sees it: the pack's dimmer, panel, number bubbles and close button.
class GateTreeTest : public testing_support::EngineFixture {};

TEST_F(GateTreeTest, ShowsTheShuffledKeysAsTheNumberBubblesAndNothingWhenClosed) {
  double now = 0;
  std::vector<std::string> opened;
  AdultGate gate([&](const std::string& a) { opened.push_back(a); }, [&] { return now; }, 3);
  EXPECT_TRUE(host::gateTree(gate)->children().empty());
  gate.request("https://example.org/");
  // The tree is a picture of the gate at this moment and does not follow it, which is why it is
  // built again after the gate changes.
  std::unique_ptr<engine::Node> tree = host::gateTree(gate);
  std::vector<std::string> pictures, texts;
  for (const auto& child : tree->children()) {
    if (child->kind() == engine::NodeKind::Sprite)
      pictures.push_back(static_cast<const engine::Sprite&>(*child).picture());
    if (child->kind() == engine::NodeKind::Label)
      texts.push_back(static_cast<const engine::Label&>(*child).text());
  }
  // The whole list is compared in order: dimmer, panel, one bubble per key in key order, close
  // button. A key showing 7 must give sa_7.png at that key's place.
  std::vector<std::string> expected = {"e_overlay_black.png", "sl_box_back.png"};
  for (int k = 0; k < AdultGate::kKeys; ++k)
    expected.push_back("sa_" + std::to_string(gate.digitOnKey(k)) + ".png");
  expected.push_back("c_btn_store_3.png");
  EXPECT_EQ(pictures, expected);
  EXPECT_NE(std::find(texts.begin(), texts.end(), gate.question()), texts.end());

  // A wait: the keys dimmed, the wait in words an adult reads.
  gate.back();
  // The Back press counted as a failed try, so this request meets the first wait. The clock stands
  // still, hence exactly 5 seconds in the text.
  gate.request("https://example.org/");
  tree = host::gateTree(gate);
  texts.clear();
  int dimmedKeys = 0;
  for (const auto& child : tree->children()) {
    if (child->kind() == engine::NodeKind::Label)
      texts.push_back(static_cast<const engine::Label&>(*child).text());
    // rfind from position 0 is a test for the prefix, which picks out the number bubbles; an
    // opacity under 128 takes them as dimmed.
    if (child->kind() == engine::NodeKind::Sprite &&
        static_cast<const engine::Sprite&>(*child).picture().rfind("sa_", 0) == 0 &&
        child->opacity() < 128)
      ++dimmedKeys;
  }
  EXPECT_EQ(dimmedKeys, AdultGate::kKeys);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Try again in 5 seconds"), texts.end());
  EXPECT_TRUE(opened.empty());
}

}  // namespace
