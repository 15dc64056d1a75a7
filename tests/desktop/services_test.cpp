// The desktop host's platform services and command line: web opener, simulated ads and their
// touch routing, audio levels, options and the data folder.
#ifdef MINICHORES_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/desktop/host_loop.h"
#include "hosts/desktop/mixer_audio.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/simulated_ads.h"
#include "hosts/desktop/url_opener.h"

namespace {

namespace fs = std::filesystem;

// Checks the desktop host's services and command line with controllable replacements for the
// outside world: a shell script that records its arguments in place of a browser, and a clock the
// test sets by hand. An ad has to be cached and the clock moved on by kAdLoadSeconds before show()
// has any effect. The opener starts separate processes, so its test polls for their output and
// calls reap() until none is running. Addresses and faulty command lines are tables feeding
// parameterised tests.
struct AddressCase {
  const char* address;
  bool web;
};
// Printing through std::string shows control characters as escapes, so the entries with a newline
// or a delete character stay readable.
void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.address));
}

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyHttpAndHttpsAddressesWithoutBlanksOrControlsAreOpened) {
  // The scheme is matched from the first character and in any case, and something must follow the
  // two slashes. Shell characters alone don't disqualify an address; blanks and control characters
  // do.
  EXPECT_EQ(desktop::isWebAddress(GetParam().address), GetParam().web) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    ::testing::Values(AddressCase{"https://play.google.com/store/apps/details?id=a.b", true},
                      AddressCase{"http://example.org/", true},
                      AddressCase{"HTTPS://EXAMPLE.ORG", true},
                      AddressCase{"https://x/?a=1;touch /tmp/p&b=$(id)", false},  // blanks
                      AddressCase{"https://x/?a=1;b=$(id)|c", true},  // one argument: harmless
                      AddressCase{"market://details?id=a.b", false},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false}, AddressCase{"https://", false},
                      AddressCase{"https:/x", false}, AddressCase{"-https://x", false},
                      AddressCase{"", false}, AddressCase{"https://x\n--version", false},
                      AddressCase{"https://x\x7f", false}, AddressCase{" https://x", false}));

// A folder with a stand-in opener that writes each argument it gets on a line of its own.
class OpenerFolder {
 public:
  OpenerFolder() {
    std::string pattern = (fs::temp_directory_path() / "opener-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    script_ = path_ + "/opener";
    // The script appends one line per argument, so an address split in two would show up as extra
    // lines. The stream closes with this statement, as a script still open for writing may fail to
    // start.
    std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \""
                           << path_ << "/args\"\n";
    // The opener is started as a program, so the file needs its execute bit.
    chmod(script_.c_str(), 0700);
  }
  ~OpenerFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& script() const { return script_; }
  const std::string& path() const { return path_; }
  // The lines the opener wrote, waiting up to a few seconds for them.
  std::vector<std::string> lines(std::size_t expected) const {
    std::vector<std::string> out;
    // At most 200 tries of 20 ms, about 4 seconds. The whole file is read again each time, hence
    // the clear(). With expected = 0 it returns after the first read.
    for (int tries = 0; tries < 200; ++tries) {
      out.clear();
      std::ifstream in(path_ + "/args");
      for (std::string line; std::getline(in, line);) out.push_back(line);
      if (out.size() >= expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return out;
  }

 private:
  std::string path_, script_;
};

TEST(DesktopUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
  OpenerFolder folder;
  desktop::DesktopUrlOpener opener(folder.script());
  // A shell would run the bracketed and backquoted parts and cut the line at & and ;. The blank is
  // written as %20, so the address still passes isWebAddress.
  const std::string tricky = "https://example.org/?q=$(touch%20pwned)&x=`id`;rm";
  opener.open(tricky);
  EXPECT_EQ(folder.lines(1), std::vector<std::string>{tricky});
  EXPECT_FALSE(fs::exists(folder.path() + "/pwned"));
  // The script's output can appear before its process has ended, so reap() is repeated for up to 2
  // seconds until running() falls to 0.
  for (int tries = 0; tries < 200 && opener.running() > 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    opener.reap();
  }
  EXPECT_EQ(opener.running(), 0u) << "finished openers are collected";
}

TEST(DesktopUrlOpener, OtherSchemesAreOnlyLoggedAndAMissingOpenerBreaksNothing) {
  OpenerFolder folder;
  desktop::DesktopUrlOpener opener(folder.script());
  ::testing::internal::CaptureStderr();
  opener.open("market://details?id=a.b");
  // The escape character could clear a terminal if the log repeated it as it came.
  opener.open("file:///etc/passwd\x1b[2J");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_NE(log.find("market://details?id=a.b"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << "control characters are not echoed";
  EXPECT_TRUE(folder.lines(0).empty());

  desktop::DesktopUrlOpener missing(folder.path() + "/no-such-opener");
  ::testing::internal::CaptureStderr();
  missing.open("https://example.org/");
  // The capture ends right after open() returns, so a failed start must be reported by then, not
  // at a later reap().
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot start"), std::string::npos);
  EXPECT_EQ(missing.running(), 0u);
}

class SimulatedAdsTest : public ::testing::Test {
 protected:
  // Declared before ads, whose clock reads it through this; adding to it is how a test lets time
  // pass.
  double now = 100;
  desktop::SimulatedAds ads{[this] { return now; }, desktop::SimulatedAds::Network::Simulated};
};

// The window's default: the game's requests arrive and are answered as on a device without an
// ads network, so nothing ever covers the game.
TEST_F(SimulatedAdsTest, WithoutANetworkNothingLoadsAndNothingShows) {
  desktop::SimulatedAds none{[this] { return now; }, desktop::SimulatedAds::Network::None};
  none.cache("home");
  // Ten times the loading time, so a missing ad can't be put down to a slow load.
  now += 10 * desktop::kAdLoadSeconds;
  EXPECT_FALSE(none.isAvailable("home"));
  none.show("home");
  EXPECT_FALSE(none.showing());
}

TEST_F(SimulatedAdsTest, AnInterstitialLoadsAfterCachingAndAShowUsesItUp) {
  EXPECT_FALSE(ads.isAvailable("home"));
  ads.show("home");
  EXPECT_FALSE(ads.showing()) << "nothing loaded: nothing shows";
  ads.cache("home");
  now += desktop::kAdLoadSeconds - 0.1;
  EXPECT_FALSE(ads.isAvailable("home"));
  // The clock stands 0.1 short of ready. If this call restarted the load, the next 0.1 would not
  // be enough and the check below would fail.
  ads.cache("home");  // caching again does not restart the load
  now += 0.1;
  EXPECT_TRUE(ads.isAvailable("home"));
  EXPECT_FALSE(ads.isAvailable("level")) << "placements load apart";
  ads.show("home");
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.shownPlacement(), "home");
  EXPECT_FALSE(ads.isAvailable("home")) << "used up";
  ads.dismiss();
  EXPECT_FALSE(ads.showing());
  // The earlier show spent the ad, so after dismissing it another cache() would be needed first.
  ads.show("home");
  EXPECT_FALSE(ads.showing());
}

TEST_F(SimulatedAdsTest, ASecondShowWhileOneIsUpKeepsTheLoadedOne) {
  ads.cache("a");
  ads.cache("b");
  now += desktop::kAdLoadSeconds;
  ads.show("a");
  // Ignored while "a" is up, and it must not spend "b", which stays available for later.
  ads.show("b");
  EXPECT_EQ(ads.shownPlacement(), "a");
  EXPECT_TRUE(ads.isAvailable("b"));
}

TEST(TouchRouting, FingersBelongToWhereTheyCameDown) {
  using Target = desktop::TouchRouting::Target;
  desktop::TouchRouting r;
  // The flag says whether an overlay is up when the finger lands. That decides the target once,
  // and moved() and ended() look it up by finger.
  EXPECT_EQ(r.began(0, false), Target::Game);
  EXPECT_EQ(r.began(1, true), Target::Overlay);  // an ad came up meanwhile
  EXPECT_EQ(r.moved(0), Target::Game) << "the game's finger stays the game's";
  EXPECT_EQ(r.moved(1), Target::Overlay);
  EXPECT_EQ(r.ended(0), Target::Game) << "so the game sees its touch end";
  EXPECT_EQ(r.ended(1), Target::Overlay);
  // ended() forgets the finger, so a repeated end finds nobody, and the same number can later
  // begin afresh with another target.
  EXPECT_EQ(r.ended(1), Target::Nobody) << "ended twice";
  EXPECT_EQ(r.moved(7), Target::Nobody);
  EXPECT_EQ(r.began(1, false), Target::Game) << "after the ad a finger is the game's again";
}

TEST(MixerLevels, VolumesAreClampedAtTheOutputAndPanSplitsLeftAndRight) {
  EXPECT_EQ(desktop::mixerVolume(1.0f), 128);
  EXPECT_EQ(desktop::mixerVolume(5.0f), 128);
  EXPECT_EQ(desktop::mixerVolume(0.5f), 64);
  EXPECT_EQ(desktop::mixerVolume(-1.0f), 0);
  // NaN compares false with everything and would slip through a plain clamp, so it has to come out
  // as silence.
  EXPECT_EQ(desktop::mixerVolume(std::nanf("")), 0);
  int l = 0, r = 0;
  desktop::panLevels(0, l, r);
  EXPECT_EQ(l, 255);
  EXPECT_EQ(r, 255);
  desktop::panLevels(-1, l, r);
  EXPECT_EQ(l, 255);
  EXPECT_EQ(r, 0);
  // Panning lowers the far side and leaves the near one full: left is 255 * (1 - 0.5) = 127.5,
  // rounded to 128. Values beyond the range, like 9 below, act as 1.
  desktop::panLevels(0.5f, l, r);
  EXPECT_EQ(l, 128);
  EXPECT_EQ(r, 255);
  desktop::panLevels(9, l, r);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(r, 255);
}

TEST(DesktopOptions, ReadsEveryOptionInBothSpellings) {
  desktop::Options o;
  std::string error;
  // Mixes "--name value" with "--name=value". The seed is the largest 32-bit value, so parsing it
  // through a signed int would fail.
  ASSERT_TRUE(desktop::parseOptions(
      {"--assets", "/a", "--data=/d", "--size", "320x548", "--fullscreen", "--simulate-ads",
       "--frames=3", "--no-gate", "--seed", "4294967295", "--record=/tmp/s.sim"},
      o, error))
      << error;
  EXPECT_EQ(o.assets, "/a");
  EXPECT_TRUE(o.assetsGiven);
  EXPECT_EQ(o.data, "/d");
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 548);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.frames, 3);
  EXPECT_TRUE(o.simulateAds);
  EXPECT_FALSE(o.gate);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.record, "/tmp/s.sim");
  EXPECT_FALSE(o.help);

  desktop::Options d;
  ASSERT_TRUE(desktop::parseOptions({}, d, error));
  EXPECT_EQ(d.assets, desktop::defaultAssetFolder());
  EXPECT_FALSE(d.assetsGiven);
  // Zero means no size was given.
  EXPECT_EQ(d.width, 0);
  EXPECT_EQ(d.frames, 0) << "plays on until the game ends";
  EXPECT_FALSE(d.simulateAds) << "a person starting the game sees the game, not ads";
  EXPECT_TRUE(d.gate) << "the gate is on unless turned off";
  EXPECT_FALSE(d.seedGiven);
  EXPECT_TRUE(d.record.empty());
  ASSERT_TRUE(desktop::parseOptions({"--help", "--version"}, d, error));
  EXPECT_TRUE(d.help);
  EXPECT_TRUE(d.version);
  EXPECT_NE(desktop::usageText().find("--size WxH"), std::string::npos);
}

struct BadLine {
  std::vector<std::string> args;
  const char* mentions;
};
void PrintTo(const BadLine& c, std::ostream* os) {
  // Comparing addresses finds the first argument, so blanks go between arguments and not in front.
  for (const std::string& a : c.args) *os << (&a == &c.args.front() ? "" : " ") << a;
}

class DesktopOptionsBad : public ::testing::TestWithParam<BadLine> {};

TEST_P(DesktopOptionsBad, AreRefusedWithAMessageNamingTheProblem) {
  desktop::Options o;
  std::string error;
  EXPECT_FALSE(desktop::parseOptions(GetParam().args, o, error));
  // Each row names a text the message must contain, which ties the refusal to the faulty option
  // rather than to any failure.
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// "0x100" is a width of 0 here, not a hexadecimal number. "2x", "12x" and "320x548x2" start well
// but have characters left over, and 4294967296 is one more than 32 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Lines, DesktopOptionsBad,
    ::testing::Values(
        BadLine{{"--size", "320"}, "--size"}, BadLine{{"--size", "0x100"}, "--size"},
        BadLine{{"--size", "320x-5"}, "--size"}, BadLine{{"--size", "99999x100"}, "--size"},
        BadLine{{"--size=320x548x2"}, "--size"}, BadLine{{"--size"}, "needs a value"},
        BadLine{{"--assets"}, "needs a value"}, BadLine{{"--data="}, "needs a value"},
        BadLine{{"--frames", "0"}, "--frames"}, BadLine{{"--frames", "2x"}, "--frames"},
        BadLine{{"--frames", "-1"}, "--frames"},
        BadLine{{"--frobnicate"}, "unknown option '--frobnicate'"},
        BadLine{{"script.txt"}, "unknown option 'script.txt'"}, BadLine{{"--seed", "-1"}, "--seed"},
        BadLine{{"--seed", "4294967296"}, "--seed"}, BadLine{{"--seed=12x"}, "--seed"},
        BadLine{{"--record"}, "needs a value"}));

TEST(DesktopOptions, DataFolderFollowsTheBaseDirectoryRules) {
  EXPECT_EQ(desktop::defaultDataFolder("/x/share", "/home/u"), "/x/share/minichores");
  EXPECT_EQ(desktop::defaultDataFolder(nullptr, "/home/u"), "/home/u/.local/share/minichores");
  // An empty or relative base directory counts as unset and falls back to the home folder; only an
  // absolute one is used.
  EXPECT_EQ(desktop::defaultDataFolder("", "/home/u"), "/home/u/.local/share/minichores");
  EXPECT_EQ(desktop::defaultDataFolder("relative/share", "/home/u"),
            "/home/u/.local/share/minichores");
  // With neither folder to build on, the result is an empty string rather than a path relative to
  // the working directory.
  EXPECT_EQ(desktop::defaultDataFolder(nullptr, nullptr), "");
  EXPECT_EQ(desktop::defaultDataFolder(nullptr, ""), "");
}

TEST(DesktopOptions, DefaultWindowSizeIsPortraitAndFitsTheScreen) {
  int w = 0, h = 0;
  desktop::fittedWindowSize(1920, 1080, w, h);
  // 918 is 85 percent of 1080, and the width follows from the design proportions: 918 * 640 / 1096
  // = 536 in whole numbers.
  EXPECT_EQ(h, 918);
  EXPECT_EQ(w, 918 * 640 / 1096);
  desktop::fittedWindowSize(400, 2000, w, h);  // a narrow screen: the width decides
  EXPECT_LE(w, 400);
  EXPECT_LE(h, 2000);
  EXPECT_GT(h, w);
  // Even a screen reported as 0 x 0 must give a usable portrait window.
  desktop::fittedWindowSize(0, 0, w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, w);
}

}  // namespace

#endif  // MINICHORES_HAVE_DESKTOP
