// The window host as a program: its command line, its settings store, and clicks sent through a
// private X server (Xvfb) landing on the game's buttons. Skipped where Xvfb or xdotool is missing.
#if defined(MINICHORES_HAVE_DESKTOP) && defined(MINICHORES_DESKTOP_BINARY)

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings_store.h"
#include "tests/support/settings_temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kBinary = MINICHORES_DESKTOP_BINARY;
// The window is half the design size, so a design point (x, y) is pixel (x / 2, 548 - y / 2).
constexpr int kWindowWidth = 320, kWindowHeight = 548;
constexpr double kStartSeconds = 15;  // for the X server and the window to appear
constexpr double kHomeSettles = 5;    // the home scene's buttons have grown in by then

// Design points of the buttons the tests press.
struct Point {
  float x, y;
};
constexpr Point kPlayButton{170, 623};
constexpr Point kCollectButton{320, 148};
constexpr Point kYesButton{260, 613};

// The full path of a program on PATH, or empty.
std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string full = dir + "/" + program;
    if (!dir.empty() && access(full.c_str(), X_OK) == 0) return full;
  }
  return {};
}

using settings_test::TempFolder;

// A child process that is always ended and collected: terminated politely, then killed.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { stop(); }

  // Starts argv[0] (a path) with extra environment entries; output goes to files when named.
  bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& out = "/dev/null", const std::string& err = "/dev/null") {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      std::string entry(*e);
      if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
    return rc == 0;
  }

  // Waits up to seconds for the child to end; its exit status, or nothing on timeout.
  std::optional<int> wait(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
      int status = 0;
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (Clock::now() >= until) return std::nullopt;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return std::nullopt;
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!wait(3)) {
      kill(pid_, SIGKILL);
      wait(3);
    }
  }

  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the host to its end without any display (a video driver that does not exist, so the host
// stops where it would open its window); returns its status and what it wrote on stderr.
int runHost(const std::vector<std::string>& args, std::string& err, const TempFolder& tmp) {
  std::vector<std::string> argv{kBinary};
  argv.insert(argv.end(), args.begin(), args.end());
  Child c;
  const std::string errFile = tmp.path() + "/stderr";
  if (!c.start(argv, {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "no-such-driver"}},
               tmp.path() + "/stdout", errFile))
    return -1;
  const std::optional<int> status = c.wait(20);
  err = readFile(errFile);
  return status.value_or(-2);
}

// With no display SDL would pick a driver that shows nothing and the game would run unseen
// forever: the host says so and ends, unless the user asked for such a driver by name.
TEST(DesktopProgram, RefusesToRunWithoutADisplayUnlessAsked) {
  TempFolder tmp;
  Child c;
  const std::string errFile = tmp.path() + "/stderr";
  ASSERT_TRUE(c.start({kBinary, "--data", tmp.path() + "/data"},
                      {{"DISPLAY", ""},
                       {"WAYLAND_DISPLAY", ""},
                       {"SDL_VIDEODRIVER", ""},
                       {"SDL_AUDIODRIVER", "dummy"}},
                      tmp.path() + "/stdout", errFile));
  const std::optional<int> status = c.wait(20);
  ASSERT_TRUE(status.has_value()) << "the host ran on without a display";
  EXPECT_EQ(*status, 1);
  const std::string err = readFile(errFile);
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("minichores-sim"), std::string::npos) << err;
  EXPECT_NE(err.find("SDL_VIDEODRIVER="), std::string::npos) << err;
}

TEST(DesktopProgram, HelpAndBadCommandLines) {
  TempFolder tmp;
  std::string err;
  EXPECT_EQ(runHost({"--help"}, err, tmp), 0);
  EXPECT_NE(readFile(tmp.path() + "/stdout").find("--assets DIR"), std::string::npos);
  EXPECT_EQ(runHost({"--size", "12"}, err, tmp), 2);
  EXPECT_NE(err.find("--size"), std::string::npos) << err;
  EXPECT_EQ(runHost({"--bogus"}, err, tmp), 2);
  EXPECT_NE(err.find("unknown option '--bogus'"), std::string::npos) << err;
  EXPECT_EQ(runHost({"--version"}, err, tmp), 0);
  EXPECT_EQ(readFile(tmp.path() + "/stdout"),
            std::string("minichores ") + MINICHORES_VERSION + "\n");
}

// A folder that is no pack stops the game before a window opens, with one message that says
// which folder, how many pictures are missing, the first of them, and where the placeholders are.
TEST(DesktopProgram, AnAssetFolderThatIsNoPackIsRefusedBeforeTheWindowOpens) {
  TempFolder tmp;
  std::filesystem::create_directories(tmp.path() + "/empty");
  for (const std::string& folder : {tmp.path() + "/none", tmp.path() + "/empty"}) {
    std::string err;
    EXPECT_EQ(runHost({"--assets", folder}, err, tmp), 2) << folder;
    EXPECT_EQ(err.rfind("minichores: --assets " + folder + " is no asset pack", 0), 0u) << err;
    EXPECT_NE(err.find(" pictures are missing: "), std::string::npos) << err;
    EXPECT_NE(err.find(MINICHORES_TEST_ASSETS), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
}

TEST(DesktopProgram, AStoreThatCannotBeOpenedStopsTheGameBeforeItPlays) {
  TempFolder tmp;
  const std::string notAFolder = tmp.path() + "/file";
  std::ofstream(notAFolder) << "x";
  std::string err;
  EXPECT_EQ(runHost({"--data", notAFolder}, err, tmp), 1);
  EXPECT_NE(err.find("cannot open the settings store"), std::string::npos) << err;
  EXPECT_EQ(readFile(notAFolder), "x") << "nothing was written over";
}

TEST(DesktopProgram, ADamagedStoreIsKeptAsideAndNamed) {
  TempFolder tmp;
  const std::string data = tmp.path() + "/data";
  fs::create_directories(data);
  std::ofstream(data + "/settings.db") << std::string(4096, 'G');
  std::string err;
  // The host stops at the window, after it has opened (and repaired) the store.
  EXPECT_EQ(runHost({"--data", data}, err, tmp), 1);
  EXPECT_NE(err.find("damaged"), std::string::npos) << err;
  bool kept = false;
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string name = e.path().filename().string();
    if (name != "settings.db" && name.rfind("settings.db", 0) == 0 &&
        readFile(e.path().string()) == std::string(4096, 'G')) {
      kept = true;
      EXPECT_NE(err.find(name), std::string::npos) << "the message names the kept file: " << err;
    }
  }
  EXPECT_TRUE(kept) << "the damaged file is kept";
}

// A private X server with the game's window on it, driven through xdotool.
class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = onPath("Xvfb");
    xdotool_ = onPath("xdotool");
    if (xvfb_.empty() || xdotool_.empty()) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(startServer()) << "Xvfb did not start";
  }

  // Starts Xvfb on a free display number, which it reports through a pipe.
  bool startServer() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const bool started = server_.start(
        {xvfb_, "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1200x24", "-nolisten",
         "tcp", "-noreset"},
        {}, "/dev/null", tmp_.path() + "/xvfb.log");  // the pipe's write end is inherited
    close(fds[1]);
    std::string number;
    const auto until = Clock::now() + std::chrono::duration<double>(kStartSeconds);
    while (started && Clock::now() < until) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, std::size_t(n));
      if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }

  std::map<std::string, std::string> environment() const {
    // Under AddressSanitizer the window process loads the X server's graphics drivers, which
    // keep allocations past exit from unloaded modules; our own code's leaks are checked
    // in-process by the other tests.
    return {{"DISPLAY", display_},
            {"SDL_AUDIODRIVER", "dummy"},
            {"XDG_DATA_HOME", tmp_.path()},
            {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
  }

  // Runs xdotool to its end; its standard output.
  std::string xdotool(const std::vector<std::string>& args, double seconds = 10) {
    std::vector<std::string> argv{xdotool_};
    argv.insert(argv.end(), args.begin(), args.end());
    Child c;
    const std::string out = tmp_.path() + "/xdotool.out";
    if (!c.start(argv, environment(), out)) return {};
    if (!c.wait(seconds)) return {};
    return readFile(out);
  }

  // Starts the game and waits for its window; false when it never shows.
  bool startGame() {
    data_ = tmp_.path() + "/data";
    if (!game_.start({kBinary, "--data", data_, "--size",
                      std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight)},
                     environment(), "/dev/null", tmp_.path() + "/game.log"))
      return false;
    std::string id =
        xdotool({"search", "--sync", "--onlyvisible", "--name", "^minichores$"}, kStartSeconds);
    id = id.substr(0, id.find('\n'));
    if (id.empty()) return false;
    window_ = id;
    xdotool({"windowfocus", "--sync", window_});
    return true;
  }

  void click(Point design) {
    const int x = int(design.x * kWindowWidth / 640),
              y = int(kWindowHeight - design.y * kWindowHeight / 1096);
    xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
  }

  void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  std::string gameLog() const { return readFile(tmp_.path() + "/game.log"); }

  TempFolder tmp_;
  std::string xvfb_, xdotool_, display_, window_, data_;
  Child server_;  // declared before the game, so the game ends first
  Child game_;
};

TEST_F(DesktopWindowTest, BackKeyOpensTheExitConfirmationAndItsYesButtonEndsTheGame) {
  ASSERT_TRUE(startGame()) << gameLog();
  pause(1);
  xdotool({"key", "Escape"});
  pause(1);
  click(kYesButton);
  const std::optional<int> status = game_.wait(10);
  ASSERT_TRUE(status.has_value()) << "the game did not end; its log:\n" << gameLog();
  EXPECT_EQ(*status, 0) << gameLog();
}

TEST_F(DesktopWindowTest, ClicksPlayThroughTheDailyBonusIntoTheStore) {
  ASSERT_TRUE(startGame()) << gameLog();
  pause(kHomeSettles);
  click(kPlayButton);
  // The bonus board fades in after a second; press collect until the coins are stored.
  engine::SettingsStore store;
  int coins = 0;
  for (int tries = 0; tries < 15 && coins != 20; ++tries) {
    pause(1);
    click(kCollectButton);
    pause(0.5);
    if (store.isOpen() || store.open(data_) != engine::SettingsStore::OpenResult::Failed)
      coins = store.getInt("coin");
  }
  EXPECT_EQ(coins, 20) << "the first day's bonus; the game's log:\n" << gameLog();
  EXPECT_EQ(store.getInt("ARRVAL"), 1);
  EXPECT_TRUE(game_.running()) << gameLog();
}

}  // namespace

#endif  // MINICHORES_HAVE_DESKTOP && MINICHORES_DESKTOP_BINARY
