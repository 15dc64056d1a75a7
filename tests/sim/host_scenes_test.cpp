// The host playing scenes of its own (no game library): input timing, transitions and until,
// the dump, platform answers, the services' events, the end of the game and screenshots.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "tests/sim/sim_run.h"

namespace {

// A layer that writes down what reaches it, with the engine's frame count.
class ProbeLayer : public engine::Layer {
 public:
  // The layer keeps name as a view and log as a bare pointer, so both must outlive it. The tests
  // pass string literals for the name, and the fixture owns the log.
  ProbeLayer(std::string_view name, std::vector<std::string>* log) : name_(name), log_(log) {}
  bool init() {
    setContentSize({640, 1096});
    TouchHandlers h;
    // The comma operator writes the log line first and then returns true as the handler's answer.
    h.began = [this](const engine::Touch& t) { return note("began", t), true; };
    h.moved = [this](const engine::Touch& t) { note("moved", t); };
    h.ended = [this](const engine::Touch& t) { note("ended", t); };
    setTouchHandlers(std::move(h));
    setKeyReleased([this](int code) {
      // The test's own hook runs before the key is logged, so whatever it does to the engine
      // happens inside the frame that delivers the key.
      if (onKey) onKey(code);
      log_->push_back("key " + std::to_string(code) + " @" + frame());
    });
    return true;
  }
  std::string_view className() const override { return name_; }
  bool platformAnswer(const std::map<std::string, std::string>& value) override {
    // Refusing without a log entry leaves the answer unhandled, which the host then reports in the
    // trace as an "ignored" event.
    if (!takesAnswers) return false;
    auto it = value.find("test_response");
    log_->push_back("answer " + (it == value.end() ? std::string("?") : it->second));
    return true;
  }
  std::function<void(int)> onKey;
  bool takesAnswers = false;

 private:
  // The count is read from the global engine at the moment of the call, so "@3" in a log line
  // means the event was delivered while the third frame was current.
  static std::string frame() { return std::to_string(engine::get().frames()); }
  void note(const char* what, const engine::Touch& t) {
    // A stream prints whole floats without decimals, so the expected strings say "10 20" and not
    // "10.000000 20.000000".
    std::ostringstream s;
    s << what << " " << t.location.x << " " << t.location.y << " @" << frame();
    log_->push_back(s.str());
  }
  std::string_view name_;
  std::vector<std::string>* log_;
};

// Gives each test a fresh host whose trace and errors go to strings. A test may change options_
// first, then calls startWith(), feeds script lines to play(), and compares log_ (what the layer
// received) or events() and lines() (what the host reported).
class HostScenes : public ::testing::Test {
 protected:
  // Starts a host and launches it with a ProbeLayer scene named name.
  void startWith(std::string_view name = "Test_A") {
    // The host is built here and not in a constructor, so that a test can still fill options_
    // beforehand, as the screenshot test does with its folder.
    host_ = std::make_unique<sim::Host>(options_, trace_, err_);
    ASSERT_TRUE(host_->start()) << err_.str();
    // The callback fills probe_ through scene(), so the pointer is set only once launch() has run
    // it. The check for null after the launch proves that it did.
    host_->setLaunch([this, name](engine::Engine& e) {
      e.director().runWithScene(scene(name, &probe_));
      return true;
    });
    ASSERT_TRUE(host_->launch());
    ASSERT_NE(probe_, nullptr);
  }
  // Builds a scene with one ProbeLayer in it. The raw pointer is taken before the layer is moved
  // into the scene, which owns it from then on. Without keep, as for the second scene of the fade
  // tests, probe_ goes on pointing at the first scene's layer.
  std::unique_ptr<engine::Scene> scene(std::string_view name, ProbeLayer** keep = nullptr) {
    auto s = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<ProbeLayer>(name, &log_);
    layer->init();
    if (keep) *keep = layer.get();
    s->addChild(std::move(layer));
    return s;
  }
  // Plays lines; false when play stopped.
  bool play(const std::string& script) {
    // Play stops at the first line the host refuses, and the rest of the script is dropped.
    // Several tests end their script with "dump" and check that no dump event appears.
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line))
      if (!host_->playLine(line, ++lineNumber_)) return false;
    return true;
  }
  // Parses the whole trace from the start of the test on each call and returns it by value. Keep
  // the result in a variable before holding pointers or references into it.
  std::vector<sim::JsonValue> events() { return sim_test::parseTrace(trace_.str()); }
  std::vector<sim::JsonValue> events(const std::string& ev) {
    std::vector<sim::JsonValue> out;
    for (auto& e : events())
      if (sim_test::text(e, "ev") == ev) out.push_back(e);
    return out;
  }
  // The raw trace lines, for tests that pin the exact text: the order of fields, escaping and the
  // form of numbers.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    std::istringstream in(trace_.str());
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

  sim::Options options_;
  // The streams are declared before host_, so they are destroyed after the host that was built
  // with them.
  std::ostringstream trace_, err_;
  std::unique_ptr<sim::Host> host_;
  std::vector<std::string> log_;
  ProbeLayer* probe_ = nullptr;
  // Counts on across calls of play(), so a line number in an error message counts all lines the
  // test has played, not those of the last call.
  long lineNumber_ = 0;
};

// Input commands only queue; a later frame delivers them. After two frames, "down" arrives in
// frame 3. Both moves arrive in frame 4, in order and not merged into one, and an "up" without a
// point ends at the last position, 50 60.
TEST_F(HostScenes, InputArrivesAtTheNextFrame) {
  startWith();
  ASSERT_TRUE(
      play("frames 2\ndown 10 20\nframes 1\nmove 30 40\nmove 50 60\nframes 1\nup\nframes 1"));
  EXPECT_EQ(log_, (std::vector<std::string>{"began 10 20 @3", "moved 30 40 @4", "moved 50 60 @4",
                                            "ended 50 60 @5"}));
}

// Neither command advances time, so both arrive in frame 1. The new end point is reported by
// "ended" alone, with no "moved" before it.
TEST_F(HostScenes, UpAtAPointEndsThere) {
  startWith();
  ASSERT_TRUE(play("down 1 2\nup 7 8\nframes 1"));
  EXPECT_EQ(log_, (std::vector<std::string>{"began 1 2 @1", "ended 7 8 @1"}));
}

// A tap without a duration holds for 6 frames: it begins in frame 1, and its release is queued
// after frame 6 and arrives in frame 7. The second lasts 0.05 s, which is 3 frames, so it begins
// in frame 8 and ends in frame 11.
TEST_F(HostScenes, TapHoldsTheFingerForItsDuration) {
  startWith();
  ASSERT_TRUE(play("tap 5 6\nframes 1\ntap 7 8 0.05\nframes 1"));
  EXPECT_EQ(log_, (std::vector<std::string>{"began 5 6 @1", "ended 5 6 @7", "began 7 8 @8",
                                            "ended 7 8 @11"}));
}

// Each of the 4 steps covers a quarter of the way, 10 across and -5 down. The last step is still
// queued when "up" is played, so the final move and the end share frame 5.
TEST_F(HostScenes, GlideMovesOneStepAfterEachFrameAndEndsOnTheTarget) {
  startWith();
  ASSERT_TRUE(play("down 0 0\nglide 40 -20 0.0667\nup\nframes 1"));
  // 0.0667 s is 4 frames: the down arrives with the first, each step with the next frame.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"began 0 0 @1", "moved 10 -5 @2", "moved 20 -10 @3",
                                      "moved 30 -15 @4", "moved 40 -20 @5", "ended 40 -20 @5"}));
}

// 0.0334 s rounds to 2 frames, so the path has one halfway step at 150 200 and then the target.
// The drag queues its own release, which arrives together with the last move.
TEST_F(HostScenes, DragIsDownGlideUp) {
  startWith();
  ASSERT_TRUE(play("drag 100 100 200 300 0.0334\nframes 1"));
  EXPECT_EQ(log_, (std::vector<std::string>{"began 100 100 @1", "moved 150 200 @2",
                                            "moved 200 300 @3", "ended 200 300 @3"}));
}

// The finger swings along x only, first to the right, with a radius of 2 unless one is given. The
// first jiggle leaves it at 48, so the second, with radius 5, goes to 53 and then 43. Nothing
// moves in frame 6 because a jiggle plays a frame before its first step.
TEST_F(HostScenes, JiggleAlternatesAroundTheRestingPoint) {
  startWith();
  ASSERT_TRUE(play("down 50 60\njiggle 4\nframes 1\njiggle 2 5\nup\nframes 1"));
  EXPECT_EQ(log_,
            (std::vector<std::string>{"began 50 60 @1", "moved 52 60 @2", "moved 48 60 @3",
                                      "moved 52 60 @4", "moved 48 60 @5",
                                      // A second jiggle rests where the first left the finger.
                                      "moved 53 60 @7", "moved 43 60 @8", "ended 43 60 @8"}));
}

// Both keys are queued before any frame runs, so both arrive in frame 1. The back key has code 6;
// for "menu" the test only asks for a different line.
TEST_F(HostScenes, KeysGoToTheRunningScene) {
  startWith();
  ASSERT_TRUE(play("key back\nkey menu\nframes 1"));
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0], "key 6 @1");
  EXPECT_NE(log_[1], "key 6 @1");
}

TEST_F(HostScenes, DuringAFadeThereIsNoRunningSceneAndUntilWaitsItOut) {
  startWith("Test_A");
  ASSERT_TRUE(play("frames 1"));
  // The scene is replaced from the test itself, between two script lines, so its event carries
  // frame 1. The fade's length is in seconds.
  host_->engine().director().replaceScene(scene("Test_B"), 1.0);
  ASSERT_TRUE(play("frames 1\ndump\nuntil Test_B 5\ndump"));
  auto scenes = events("scene");
  ASSERT_EQ(scenes.size(), 2u);
  // Index 3 is the first line after the launch, which writes three of its own: the scene run, its
  // enter and the launch event.
  EXPECT_EQ(lines()[3],
            R"({"f":1,"t":0.0167,"ev":"scene","op":"replace","scene":"Test_B","fade":1})");

  auto dumps = events("dump");
  ASSERT_EQ(dumps.size(), 2u);
  const sim::JsonValue& during = dumps[0];
  // While the fade runs no scene counts as running, yet the stack below already holds the incoming
  // scene and no longer the old one.
  EXPECT_EQ(during.find("running")->type, sim::JsonValue::Type::Null);
  const sim::JsonValue* t = during.find("transition");
  ASSERT_EQ(t->type, sim::JsonValue::Type::Object);
  EXPECT_EQ(sim_test::text(*t, "from"), "Test_A");
  EXPECT_EQ(sim_test::text(*t, "to"), "Test_B");
  EXPECT_EQ(sim_test::number(*t, "fade"), 1);
  // The dump is taken in frame 2, the one that applied the fade, so no time has passed on its
  // clock yet.
  EXPECT_EQ(sim_test::number(*t, "elapsed"), 0);
  ASSERT_EQ(during.find("stack")->items.size(), 1u);
  EXPECT_EQ(during.find("stack")->items[0].string, "Test_B");
  // The tree shown is the incoming scene's.
  const sim::JsonValue* nodes = during.find("nodes");
  ASSERT_EQ(nodes->find("children")->items.size(), 1u);
  EXPECT_EQ(sim_test::text(nodes->find("children")->items[0], "type"), "Layer");

  // The fade's clock starts on the frame after it was applied: it ends 60 frames later.
  auto enters = events("enter");
  ASSERT_EQ(enters.size(), 2u);
  EXPECT_EQ(sim_test::text(enters[1], "scene"), "Test_B");
  // The fade was applied in frame 2 and lasts 1 s, or 60 frames: 2 + 60 = 62. The dump below
  // carries the same number, so "until" plays no further frame once the scene runs.
  EXPECT_EQ(sim_test::number(enters[1], "f"), 62);
  EXPECT_EQ(sim_test::text(dumps[1], "running"), "Test_B");
  EXPECT_EQ(dumps[1].find("transition")->type, sim::JsonValue::Type::Null);
  EXPECT_EQ(sim_test::number(dumps[1], "f"), 62);
}

TEST_F(HostScenes, UntilThatRunsOutDuringAFadeSaysSo) {
  startWith("Test_A");
  ASSERT_TRUE(play("frames 1"));
  host_->engine().director().replaceScene(scene("Test_B"), 2.0);
  // The fade takes 2 s and the wait allows only 0.5 s, so the incoming scene cannot be running in
  // time.
  EXPECT_FALSE(play("until Test_B 0.5\ndump"));
  EXPECT_EQ(host_->status(), sim::kExitTimeout);
  EXPECT_NE(err_.str().find("<stdin>:2: until Test_B: still not the running scene after 0.5 s "
                            "(running: none"),
            std::string::npos)
      << err_.str();
  EXPECT_TRUE(events("dump").empty());
  // One frame from the script and 30 from the wait, since 0.5 s is 30 frames. The wait uses its
  // full allowance and no more.
  EXPECT_EQ(host_->engine().frames(), 1 + 30);
}

// The condition is tested before any frame is played. With zero seconds allowed the line still
// succeeds, and the dump shows frame 0.
TEST_F(HostScenes, UntilTheRunningSceneReturnsAtOnce) {
  startWith("Test_A");
  ASSERT_TRUE(play("until Test_A 0\ndump"));
  EXPECT_EQ(sim_test::number(events("dump")[0], "f"), 0);
}

// An answer is handed over at once, without waiting for a frame. The first is refused by the layer
// and becomes an "ignored" event; the second is accepted, so the count of such events stays at 1.
// Its text arrives without the surrounding blanks and the comment.
TEST_F(HostScenes, VideoAnswersGoToTheRunningLayerOrAreIgnored) {
  startWith();
  ASSERT_TRUE(play("video yes"));
  EXPECT_EQ(lines().back(), R"({"f":0,"t":0.0000,"ev":"ignored","what":"video yes"})");
  probe_->takesAnswers = true;
  ASSERT_TRUE(play("video  user closed  # the answer"));
  EXPECT_EQ(log_, (std::vector<std::string>{"answer user closed"}));
  EXPECT_EQ(events("ignored").size(), 1u);
}

TEST_F(HostScenes, ServiceCallsBecomeEvents) {
  startWith();
  // The calls are made from a key handler so that they happen inside frame 1, as a game's calls
  // would. That is the frame number the expected events carry.
  probe_->onKey = [](int) {
    engine::Engine& e = engine::get();
    e.audio().playEffect("pop \"1\".mp3");
    e.audio().stopAllEffects();
    e.audio().playMusic("tune 2.mp3", true);
    e.audio().playMusic("once.mp3", false);
    e.audio().stopMusic();
    e.audio().setMusicVolume(0.1f);
    e.audio().setEffectsVolume(5);
    e.ads().cache("home");
    e.ads().isAvailable("home");
    // The script made this placement ready, so the first query gives true. Showing the ad uses it
    // up, and the second query gives false.
    e.ads().show("home");
    e.ads().isAvailable("home");
    e.urls().open("https://example.org/a?b=1&c=\\");
    e.settings().setInt("coins", 12);
    e.settings().setFloat("speed", 0.3f);
    e.settings().setBool("sound", false);
    e.observer().message("showSlot1");
  };
  ASSERT_TRUE(play("ads ready home yes\nkey x\nframes 1"));
  std::vector<std::string> got = lines();
  // The entire trace is compared, so an extra, missing or reordered event fails the test. The "ads
  // ready" and "key" commands leave no line of their own, and the volume of 5 is reported as it
  // was passed.
  std::vector<std::string> want = {
      R"({"f":0,"t":0.0000,"ev":"scene","op":"run","scene":"Test_A","fade":0})",
      R"({"f":0,"t":0.0000,"ev":"enter","scene":"Test_A"})",
      R"({"f":0,"t":0.0000,"ev":"launch"})",
      R"({"f":1,"t":0.0167,"ev":"sound","file":"pop \"1\".mp3"})",
      R"({"f":1,"t":0.0167,"ev":"sounds_stop"})",
      R"({"f":1,"t":0.0167,"ev":"music","op":"play","file":"tune 2.mp3","loop":true})",
      R"({"f":1,"t":0.0167,"ev":"music","op":"play","file":"once.mp3","loop":false})",
      R"({"f":1,"t":0.0167,"ev":"music","op":"stop"})",
      R"({"f":1,"t":0.0167,"ev":"volume","of":"music","value":0.1})",
      R"({"f":1,"t":0.0167,"ev":"volume","of":"effects","value":5})",
      R"({"f":1,"t":0.0167,"ev":"ads","op":"cache","placement":"home"})",
      R"({"f":1,"t":0.0167,"ev":"ads","op":"available","placement":"home","result":true})",
      R"({"f":1,"t":0.0167,"ev":"ads","op":"show","placement":"home"})",
      R"({"f":1,"t":0.0167,"ev":"ads","op":"available","placement":"home","result":false})",
      R"({"f":1,"t":0.0167,"ev":"url","address":"https://example.org/a?b=1&c=\\"})",
      R"({"f":1,"t":0.0167,"ev":"set","key":"coins","type":"int","value":12})",
      R"({"f":1,"t":0.0167,"ev":"set","key":"speed","type":"float","value":0.3})",
      R"({"f":1,"t":0.0167,"ev":"set","key":"sound","type":"bool","value":false})",
      R"({"f":1,"t":0.0167,"ev":"message","text":"showSlot1"})",
  };
  EXPECT_EQ(got, want);
}

// The handler ends the game in frame 1, so the remaining 4 frames and the dump are not played, and
// the exit event is the last line.
TEST_F(HostScenes, TheGameEndingStopsPlayWithStatusZero) {
  startWith();
  probe_->onKey = [](int) { engine::get().director().end(); };
  EXPECT_FALSE(play("key back\nframes 5\ndump"));
  EXPECT_EQ(host_->status(), sim::kExitOk);
  EXPECT_EQ(lines().back(), R"({"f":1,"t":0.0167,"ev":"exit","code":0})");
}

// play() returns false here although nothing failed. Only status() tells a wanted stop from an
// error.
TEST_F(HostScenes, QuitStopsPlayWithStatusZero) {
  startWith();
  EXPECT_FALSE(play("frames 1\nquit\ndump"));
  EXPECT_EQ(host_->status(), sim::kExitOk);
  EXPECT_TRUE(events("dump").empty());
}

TEST_F(HostScenes, DumpDescribesEveryKindOfNode) {
  startWith();
  ASSERT_TRUE(play("frames 1"));
  // Nodes are attached straight to the running layer in z order 0, 3, 1, 2, so that drawing order
  // differs from the order of adding.
  engine::Node* parent = probe_->add(std::make_unique<engine::Node>(), 0, "holder");
  parent->setPosition({100, 200});
  parent->setScale(2);
  auto* sprite = parent->add(engine::Sprite::create("no_such_picture.png"), 5, "car");
  sprite->setPosition({10, 20});
  sprite->setFlipX(true);
  sprite->setOpacity(128);
  sprite->setRotation(-15);
  // No frame is played between here and the dump, so the action is counted but has not turned the
  // sprite: the rotation is still -15.
  sprite->run(engine::forever(engine::rotateBy(1, 90)));
  // With z -1 the label sorts ahead of the sprite at z 5, although it is added after it.
  parent->add(engine::Label::create("Hi \"you\"", "missing.ttf", 20), -1, "title");
  auto* menu = probe_->add(engine::Menu::create(), 3, "menu");
  auto* button =
      menu->addButton(engine::Button::create("play.png", "play_on.png", nullptr), 0, "playButton");
  button->setEnabled(false);
  probe_->add(engine::ProgressBar::create("bar.png"), 1, "bar")->setPercent(40);
  probe_->add(engine::ParticleSystem::create("missing.plist"), 2, "sparks")->stop();
  ASSERT_TRUE(play("dump"));

  // Copies the event out of the temporary list, which keeps it alive for the references taken
  // below.
  sim::JsonValue dump = events("dump").at(0);
  const sim::JsonValue& layer = dump.find("nodes")->find("children")->items.at(0);
  const auto& kids = layer.find("children")->items;
  ASSERT_EQ(kids.size(), 4u);
  // Drawing order: ascending z.
  EXPECT_EQ(sim_test::text(kids[0], "name"), "holder");
  EXPECT_EQ(sim_test::text(kids[1], "type"), "ProgressBar");
  EXPECT_EQ(sim_test::text(kids[1], "picture"), "bar.png");
  EXPECT_EQ(sim_test::number(kids[1], "percent"), 40);
  EXPECT_EQ(sim_test::text(kids[2], "type"), "Particles");
  EXPECT_FALSE(kids[2].find("active")->boolean);
  EXPECT_EQ(sim_test::text(kids[3], "type"), "Menu");
  const sim::JsonValue& b = kids[3].find("children")->items.at(0);
  EXPECT_EQ(sim_test::text(b, "type"), "Button");
  EXPECT_EQ(sim_test::text(b, "name"), "playButton");
  // The button is disabled, but the dump still names its normal picture.
  EXPECT_EQ(sim_test::text(b, "picture"), "play.png");
  EXPECT_FALSE(b.find("enabled")->boolean);

  const auto& held = kids[0].find("children")->items;
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(sim_test::text(held[0], "type"), "Label");
  EXPECT_EQ(sim_test::text(held[0], "text"), "Hi \"you\"");
  const sim::JsonValue& car = held[1];
  EXPECT_EQ(sim_test::text(car, "type"), "Sprite");
  EXPECT_EQ(sim_test::text(car, "picture"), "no_such_picture.png");
  EXPECT_TRUE(car.find("flipX")->boolean);
  EXPECT_FALSE(car.find("flipY")->boolean);
  // Position is given relative to the parent, so it is 10 here, while the box further down is in
  // design space.
  EXPECT_EQ(sim_test::number(car, "x"), 10);
  EXPECT_EQ(sim_test::number(car, "z"), 5);
  EXPECT_EQ(sim_test::number(car, "opacity"), 128);
  EXPECT_EQ(sim_test::number(car, "rot"), -15);
  EXPECT_EQ(sim_test::number(car, "actions"), 1);
  EXPECT_EQ(sim_test::number(car, "w"), 0);
  // A missing picture is an empty sprite: its box is the point where it sits, in design space.
  const auto& box = car.find("box")->items;
  ASSERT_EQ(box.size(), 4u);
  // The holder sits at 100 200 with scale 2, so the sprite's 10 20 lands at 100 + 2 * 10 = 120 and
  // 200 + 2 * 20 = 240. The box holds two corners, not a corner and a size, so an empty one
  // repeats the point.
  EXPECT_EQ(box[0].number, 120);
  EXPECT_EQ(box[1].number, 240);
  EXPECT_EQ(box[2].number, 120);
  EXPECT_EQ(box[3].number, 240);
  // Fields belong to their kinds only.
  EXPECT_EQ(kids[0].find("picture"), nullptr);
  EXPECT_EQ(kids[0].find("flipX"), nullptr);
  EXPECT_EQ(held[0].find("picture"), nullptr);
  EXPECT_EQ(b.find("text"), nullptr);
}

TEST_F(HostScenes, ScreenshotsGoThroughTheRegisteredHookUnderTheScreensFolder) {
  // The process id keeps test processes that run at the same time out of each other's folder, and
  // clearing it first removes leftovers of an earlier run with the same id.
  auto folder = std::filesystem::temp_directory_path() /
                ("minichores-sim-screens-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  options_.screens = folder.string();
  startWith();
  // With no hook registered a screenshot is reported as ignored, and play goes on.
  ASSERT_TRUE(play("screenshot none.png"));
  EXPECT_EQ(lines().back(), R"({"f":0,"t":0.0000,"ev":"ignored","what":"screenshot none.png"})");

  std::vector<std::string> paths;
  // The hook is global and captures this test's locals by reference. The destructor removes it
  // however the test is left, and it runs before paths is destroyed because it is declared after
  // it.
  struct Unregister {
    ~Unregister() { sim::setScreenshotter(nullptr); }
  } unregister;
  sim::setScreenshotter([&](engine::Engine&, const std::string& path, std::string& error) {
    paths.push_back(path);
    if (path.find("fail") != std::string::npos) {
      error = "disk full";
      return false;
    }
    // Opening a file does not create folders, so the write only works if "home" exists by the time
    // the hook is called.
    std::ofstream(path) << "png";
    return true;
  });
  bool played = play("screenshot home/first.png");
  EXPECT_TRUE(played) << err_.str();
  // The event repeats the name as the script gave it, relative to the screens folder, so traces do
  // not depend on where that folder is.
  EXPECT_EQ(lines().back(), R"({"f":0,"t":0.0000,"ev":"screenshot","file":"home/first.png"})");
  EXPECT_TRUE(std::filesystem::exists(folder / "home" / "first.png"));
  EXPECT_FALSE(play("screenshot fail.png\ndump"));
  EXPECT_EQ(host_->status(), sim::kExitFailure);
  // The failing command is the third line played: none.png, home/first.png, fail.png. The hook's
  // own reason must be part of the message too.
  EXPECT_NE(err_.str().find("<stdin>:3: cannot write screenshot"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("disk full"), std::string::npos);
  std::filesystem::remove_all(folder);
  // The hook ran for first.png and fail.png. The first command came before it was registered.
  EXPECT_EQ(paths.size(), 2u);
}

}  // namespace
