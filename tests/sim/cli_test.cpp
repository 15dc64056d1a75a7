// The minichores-sim program itself: files, exit statuses and determinism across processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own, named after the process id and the test, so tests running
// side by side don't overwrite each other's files. A test writes its inputs with file(), starts
// the program with run(), then looks at out() and err(). Those two reread files that the next
// run() overwrites, so a run's output must be checked before the next one starts.
class SimProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("minichores-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind under the same name would break the tests that count on a file being
    // absent, so it is emptied first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to the program. Binary mode keeps the line ends as given. A name with a
    // folder in it, such as "other/notes.txt", needs that folder to exist already.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the program with args (already quoted) and environment assignments; standard output
  // and error go to files.
  int run(const std::string& args, const std::string& env = "") {
    std::string command = env + " '" + MINICHORES_SIM_BINARY + "' " + args + " >'" +
                          (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. The -1
    // equals no exit status a program can give, so a run that did not exit normally fails every
    // comparison made here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() { return read(dir_ / "out"); }
  std::string err() { return read(dir_ / "err"); }
  std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

  fs::path dir_;
};

TEST_F(SimProgram, HelpAndBadCommandLines) {
  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(out().find("usage: minichores-sim"), std::string::npos);
  EXPECT_EQ(run("--frobnicate"), 2);
  EXPECT_NE(err().find("unknown option --frobnicate"), std::string::npos);
  EXPECT_EQ(run(q(dir_ / "missing.sim")), 2);
  EXPECT_NE(err().find("cannot open the script"), std::string::npos);
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(out(), std::string("minichores-sim ") + MINICHORES_VERSION + "\n");
  // The script is good, so the status 2 comes from the trace file, whose folders don't exist and
  // are not made for it.
  EXPECT_EQ(
      run("--trace " + q(dir_ / "no" / "such" / "dir" / "t") + " " + q(file("b.sim", "dump\n"))),
      2);
}

// A folder that is no pack is a bad command line: nothing plays, and one line names the folder,
// the count and first names of the missing pictures, and the placeholder pack.
TEST_F(SimProgram, AnAssetFolderThatIsNoPackIsABadCommandLine) {
  fs::create_directories(dir_ / "empty");
  fs::create_directories(dir_ / "other");
  file("other/notes.txt", "not a picture");
  const fs::path script = file("a.sim", "dump\n");
  // Three ways to be no pack: a folder that doesn't exist, one with nothing in it, and one whose
  // only file is not a picture.
  for (const fs::path& folder : {dir_ / "nowhere", dir_ / "empty", dir_ / "other"}) {
    EXPECT_EQ(run("--assets " + q(folder) + " " + q(script)), 2) << folder;
    EXPECT_EQ(out(), "") << "nothing was played";
    const std::string e = err();
    // rfind with position 0 can only match at the very start, so this tests a prefix without
    // searching the rest.
    EXPECT_EQ(e.rfind("minichores-sim: --assets " + folder.string() + " is no asset pack", 0), 0u)
        << e;
    EXPECT_NE(e.find(" pictures are missing: "), std::string::npos) << e;
    EXPECT_NE(e.find(MINICHORES_TEST_ASSETS), std::string::npos) << e;
    EXPECT_EQ(e.find('\n'), e.size() - 1) << "one line: " << e;
  }
}

// A pack with a few pictures missing plays: one warning for each, and the placeholder picture
// (with its size) stands in.
TEST_F(SimProgram, APackWithAFewPicturesMissingPlaysWithPlaceholders) {
  const fs::path pack = dir_ / "pack";
  // The pictures are removed from a copy, since other tests read the shared pack.
  fs::copy(MINICHORES_TEST_ASSETS, pack, fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(pack / "sh_bg.jpg"));
  ASSERT_TRUE(fs::remove(pack / "sh_btn_play.png"));
  ASSERT_EQ(run("--assets " + q(pack) + " " + q(file("a.sim", "wait 1\ndump\n"))), 0) << err();
  const std::string e = err();
  EXPECT_NE(e.find(pack.string() + " has no sh_bg.jpg; drawing a placeholder\n"), std::string::npos)
      << e;
  EXPECT_NE(e.find(pack.string() + " has no sh_btn_play.png; drawing a placeholder\n"),
            std::string::npos)
      << e;
  // Two line ends for two removed pictures: no picture is warned about twice, and nothing else is
  // said.
  EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 2) << e;
  std::smatch size;
  // The match keeps iterators into the searched string, so the trace is held in a variable that
  // outlives the use of size[1] below.
  const std::string trace = out();
  ASSERT_TRUE(
      std::regex_search(trace, size, std::regex(R"re("picture":"sh_bg.jpg"[^}]*"w":(\d+))re")))
      << "the home scene shows its background";
  EXPECT_NE(size[1], "0") << "the stand-in has the placeholder's size";
}

TEST_F(SimProgram, ABadLineReportsFileAndLine) {
  fs::path script = file("bad.sim", "dump\nwait 1\nhop 3\ndump\n");
  EXPECT_EQ(run(q(script)), 2);
  EXPECT_EQ(err(), script.string() + ":3: unknown command 'hop'\n");
}

TEST_F(SimProgram, TraceFileAndStandardInputGiveTheSameTraceEveryTime) {
  const std::string script = "dump\nwait 1\ntap 320 548\nwait 2\ndump\n";
  fs::path s = file("s.sim", script);
  // The seed is the same in both runs, and only the routes differ: script file to trace file here,
  // standard input to standard output next. A process id, path or clock time in the trace would
  // make the two differ.
  ASSERT_EQ(run("--seed 7 --trace " + q(dir_ / "one.jsonl") + " " + q(s)), 0) << err();
  EXPECT_EQ(out(), "");
  ASSERT_EQ(run("--seed 7 - <" + q(s)), 0) << err();
  std::string two = out();
  EXPECT_FALSE(two.empty());
  EXPECT_EQ(read(dir_ / "one.jsonl"), two);
}

TEST_F(SimProgram, ExpectationsDecideTheStatus) {
  fs::path s = file("s.sim", "dump\n");
  EXPECT_EQ(run("--expect " + q(file("ok.expect", "{\"ev\":\"launch\"}\n")) + " " + q(s)), 0)
      << err();
  fs::path bad = file("bad.expect", "{\"ev\":\"launch\"}\n{\"ev\":\"exit\"}\n");
  EXPECT_EQ(run("--expect " + q(bad) + " " + q(s)), 4);
  EXPECT_NE(err().find(bad.string() + ":2: not matched: {\"ev\":\"exit\"} (trace: "),
            std::string::npos)
      << err();
  EXPECT_EQ(run("--expect " + q(file("broken.expect", "{oops\n")) + " " + q(s)), 2);
  EXPECT_NE(err().find("broken.expect:1:"), std::string::npos) << err();
  EXPECT_EQ(run("--expect " + q(dir_ / "none.expect") + " " + q(s)), 2);
}

TEST_F(SimProgram, TheTemporaryStoreIsRemovedAtExit) {
  fs::path tmp = dir_ / "tmp";
  fs::create_directories(tmp);
  // TMPDIR points the program at an empty folder, and the set line makes it write to its store.
  // The trace goes to dir_ instead, so anything found in tmp afterwards was left by the program.
  ASSERT_EQ(run("--trace " + q(dir_ / "t") + " " + q(file("s.sim", "set a int 1\ndump\n")),
                "TMPDIR=" + q(tmp)),
            0)
      << err();
  EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
