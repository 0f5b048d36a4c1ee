// The settings file survives a crash: a child process flushes the user
// defaults over and over, each flush a new generation, and is killed with
// SIGKILL at a random moment, many times. Whenever it dies, the file is a
// whole property list of one generation (the old or a newer one, never an
// older one), never missing, never torn.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "FilesTestSupport.h"
#include "engine/files/PropertyList.h"
#include "engine/files/UserDefaults.h"

namespace engine::testing {
namespace {

constexpr const char* kStore = "UserDefaults.plist";
constexpr int kKills = 60;
// A payload this long makes every flush write several pages.
constexpr size_t kPayloadLength = 64 * 1024;

std::string payloadOf(int generation) { return std::string(kPayloadLength, static_cast<char>('a' + generation % 26)); }

// The child: from the stored generation on, flushes generation after generation until killed.
[[noreturn]] void flushForever() {
  UserDefaults store(kStore);
  for (int generation = store.getInt("generation") + 1;; ++generation) {
    store.setInt("generation", generation);
    store.setString("payload", payloadOf(generation));
    store.flush();
  }
}

using UserDefaultsCrashTest = FilesTest;

TEST_F(UserDefaultsCrashTest, AWriterKilledDuringAFlushLeavesTheOldOrTheNewFileWhole) {
  {
    UserDefaults first(kStore);
    first.setInt("generation", 0);
    first.setString("payload", payloadOf(0));
    ASSERT_TRUE(first.flush());
  }
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> microseconds(0, 20000);
  int last = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) flushForever();
    usleep(static_cast<useconds_t>(microseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const ValueMap stored = PropertyList::readDictionary(folder_ + kStore);
    ASSERT_FALSE(stored.empty()) << "kill " << kill << ": the file is gone or torn";
    const int generation = stored.at("generation").asInt();
    EXPECT_GE(generation, last) << "kill " << kill << ": an older file came back";
    EXPECT_EQ(stored.at("payload").asString(), payloadOf(generation)) << "kill " << kill;
    last = generation;
  }
  // A flush cut short leaves its temporary file; the next start clears it.
  { UserDefaults restarted(kStore); }
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace engine::testing
