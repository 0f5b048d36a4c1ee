// The velmora executable end to end: --help, a bad flag, a bad script, and a
// run without any display that goes headless by itself and leaves a screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

#ifdef VELMORA_EXECUTABLE

struct Result {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs velmora with `args` under `env` (a prefix for /usr/bin/env, e.g. "-u DISPLAY").
Result runVelmora(const std::string& env, const std::string& args) {
  const std::string command = "/usr/bin/env " + env + " '" VELMORA_EXECUTABLE "' " + args + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 512> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

fs::path scratch(const std::string& name) {
  // One folder per process (ctest runs these cases side by side), gone when it exits.
  static const testsupport::ScratchFolder folder("velmora-exe-test");
  return folder.freshSubfolder(name);
}

TEST(VelmoraExecutable, HelpListsTheFlagsAndExitsCleanly) {
  const Result r = runVelmora("", "--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--script FILE"), std::string::npos) << r.output;
}

TEST(VelmoraExecutable, UnknownFlagIsRefused) {
  const Result r = runVelmora("", "--no-such-flag");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("unknown option '--no-such-flag'"), std::string::npos) << r.output;
}

TEST(VelmoraExecutable, MalformedScriptStopsWithItsLineNumber) {
  const fs::path dir = scratch("bad-script");
  std::ofstream(dir / "script.txt") << "frame 1 tap 10 10\n\nframe 3 tap ten 10\n";
  const Result r = runVelmora("", "--headless --demo --data " + (dir / "data").string() + " --script " +
                                      (dir / "script.txt").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("line 3: expected: tap X Y"), std::string::npos) << r.output;
}

TEST(VelmoraExecutable, WithoutADisplayItRunsHeadlessAndShootsTheLastFrame) {
  const fs::path dir = scratch("no-display");
  const Result r = runVelmora("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                              "--demo --frames 3 --data " + (dir / "data").string() + " --shots " +
                                  (dir / "shots").string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("no display found: running headless"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(dir / "shots" / "final.png")) << r.output;
}

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A session through the title, the street, the duty list and a game is
// recorded, then replayed from the recording alone (its seed included): every
// frame shot on the way is the same, pixel for pixel.
TEST(VelmoraExecutable, ARecordedSessionReplaysToTheSameFrames) {
  const fs::path dir = scratch("replay");
  std::ofstream(dir / "session.txt") << "seed 20\n"
                                        "frame 60 tap 477 400\nwait 20\ntap 477 400\nwait 150\n"
                                        "drag 700 400 300 400 20\nwait 40\n"
                                        "tap 716 966\nwait 60\n"   // the duty list
                                        "tap 515 357\nwait 120\n"  // the falling-things game
                                        "tap 384 300\nwait 60\n";
  const std::string common = " --headless --size 288x384 --frames 560 --shot-every 40";
  const Result recorded = runVelmora("", common + " --script " + (dir / "session.txt").string() + " --record " +
                                             (dir / "recorded.txt").string() + " --data " + (dir / "a").string() +
                                             " --shots " + (dir / "shots-a").string());
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  EXPECT_NE(fileBytes(dir / "recorded.txt").find("seed 20\n"), std::string::npos);
  const Result replayed = runVelmora("", common + " --script " + (dir / "recorded.txt").string() + " --data " +
                                             (dir / "b").string() + " --shots " + (dir / "shots-b").string());
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(dir / "shots-a")) {
    const fs::path twin = dir / "shots-b" / entry.path().filename();
    ASSERT_TRUE(fs::exists(twin)) << twin;
    EXPECT_EQ(fileBytes(entry.path()), fileBytes(twin)) << entry.path().filename() << " differs";
    ++compared;
  }
  EXPECT_EQ(compared, 560 / 40 + 1) << "every shot and the final frame";
}

// Two laps of the rooms on the grand tour's road, in one run: the title, the
// street, the spa, the make-up table, the wardrobe, the three show stages, the
// boyfriend's room and the show with him, then home to the title. The live
// textures stay within a low-end phone's 128 MiB, the second lap needs no more
// than the first, and back at the title it holds exactly what the first lap
// left there: nothing a room loaded piles up from one lap to the next.
TEST(VelmoraExecutable, TwoLapsOfTheRoomsLeaveNoTexturesBehind) {
  const std::string tour = fileBytes(VELMORA_GRAND_TOUR);
  const std::string lapEnd = "shot show-with-boyfriend\n";
  const size_t cut = tour.find(lapEnd);
  ASSERT_NE(cut, std::string::npos) << "the tour lost its show with the boyfriend";
  const std::string home = "tap 57 967\nwait 40\nanswer yes\ntap 163 968\nwait 150\n";
  std::string secondLap;  // the same input without the run's seed and date lines
  std::istringstream lines(tour.substr(0, cut + lapEnd.size()));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("seed ", 0) != 0 && line.rfind("date ", 0) != 0) secondLap += line + "\n";
  }
  const std::string laps =
      tour.substr(0, cut + lapEnd.size()) + home + "shot lap-1\n" + secondLap + home + "shot lap-2\n";

  const fs::path dir = scratch("two-laps");
  std::ofstream(dir / "laps.txt") << laps;
  platform::InputScript script;
  platform::ScriptError error;
  ASSERT_TRUE(platform::InputScript::parse(laps, script, error)) << error.line << ": " << error.message;
  uint64_t lapEnds[2] = {0, 0};
  for (const platform::ScriptCommand& c : script.commands()) {
    if (c.name == "lap-1") lapEnds[0] = c.frame;
    if (c.name == "lap-2") lapEnds[1] = c.frame;
  }

  const Result r = runVelmora("", "--headless --size 288x384 --script " + (dir / "laps.txt").string() + " --data " +
                                      (dir / "data").string() + " --shots " + (dir / "shots").string() + " --stats " +
                                      (dir / "stats.csv").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("[E] "), std::string::npos) << r.output;

  // frame,work_ms,draw_calls,nodes_visited,live_textures,live_texture_bytes
  struct Live { uint32_t textures = 0; uint64_t bytes = 0; };
  std::vector<Live> live;
  std::ifstream csv(dir / "stats.csv");
  std::string row;
  std::getline(csv, row);
  while (std::getline(csv, row)) {
    unsigned long long frame = 0, bytes = 0;
    double ms = 0;
    unsigned calls = 0, nodes = 0, textures = 0;
    ASSERT_EQ(std::sscanf(row.c_str(), "%llu,%lf,%u,%u,%u,%llu", &frame, &ms, &calls, &nodes, &textures, &bytes), 6)
        << row;
    live.push_back({textures, bytes});
  }
  ASSERT_GT(live.size(), lapEnds[1]) << "the run ended before its second lap did";
  uint64_t most[2] = {0, 0};
  for (size_t f = 0; f <= lapEnds[1]; ++f) {
    uint64_t& lapMost = most[f <= lapEnds[0] ? 0 : 1];
    lapMost = std::max(lapMost, live[f].bytes);
  }
  constexpr uint64_t LOW_END_PHONE = 128ull << 20;
  EXPECT_LT(most[0], LOW_END_PHONE);
  EXPECT_LT(most[1], LOW_END_PHONE);
  // The street's bubble suggests another duty on the second lap (other goods);
  // a room's pictures left loaded would cost megabytes.
  EXPECT_LE(most[1], most[0] + most[0] / 50) << "the second lap needs more textures than the first";
  EXPECT_EQ(live[lapEnds[1]].textures, live[lapEnds[0]].textures) << "textures left at the title";
  EXPECT_EQ(live[lapEnds[1]].bytes, live[lapEnds[0]].bytes) << "texture bytes left at the title";
}

#endif  // VELMORA_EXECUTABLE

}  // namespace
