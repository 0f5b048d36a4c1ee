// The velmora command line: each flag, malformed values, and the automatic
// switch to headless when no display is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/HostOptions.h"

namespace {

using platform::HostOptions;

// Takes the list by value so that a program name can be put at index 0, where argv has it. No null
// follows the last entry, so the parser has to go by the count.
bool parse(std::vector<const char*> args, HostOptions& options, std::string& error) {
  args.insert(args.begin(), "velmora");
  return platform::parseHostOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(HostOptions, DefaultsAreAPortraitDesktopWindow) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_EQ(o.width, 576);
  EXPECT_EQ(o.height, 768);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.fullscreen);
  // -1 lies outside the range that --frames accepts, so it cannot be confused with a number the
  // user gave.
  EXPECT_EQ(o.frames, -1);
}

TEST(HostOptions, EveryFlagIsRead) {
  HostOptions o;
  std::string error;
  // The seed is the largest 32-bit value, which a signed 32-bit conversion would not hold.
  ASSERT_TRUE(parse({"--size", "720x1280", "--fullscreen", "--headless", "--frames", "90", "--fixed-dt", "--script",
                     "in.txt", "--record", "out.txt", "--shots", "shots", "--shot-every", "30", "--assets", "a",
                     "--data", "d", "--demo", "--device", "Android 12", "--model", "Kindle Fire", "--seed", "4294967295",
                     "--stats", "stats.csv", "--texture-budget", "128"},
                    o, error))
      << error;
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fixedDt);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.scriptFile, "in.txt");
  EXPECT_EQ(o.recordFile, "out.txt");
  EXPECT_EQ(o.shotsDir, "shots");
  EXPECT_EQ(o.shotEvery, 30);
  EXPECT_EQ(o.assetDir, "a");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_TRUE(o.demo);
  EXPECT_EQ(o.deviceType, "Android 12");
  EXPECT_EQ(o.deviceModel, "Kindle Fire");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.statsFile, "stats.csv");
  // The flag counts in MiB and the option in bytes: 128 becomes 134217728.
  EXPECT_EQ(o.textureBudgetBytes, 128ull << 20);

  HostOptions help;
  ASSERT_TRUE(parse({"--help"}, help, error));
  EXPECT_TRUE(help.help);
}

TEST(HostOptions, MalformedCommandLinesSayWhy) {
  // The second field is only a part of the expected message, so the wording around it may change.
  struct Case { std::vector<const char*> args; const char* says; };
  // "0x100" is a width of 0 and a height of 100, not a hexadecimal number. 99999999999 does not
  // fit in 32 bits and must be refused, not wrapped, and 4294967296 is one more than the largest
  // seed. "--shot-every 5" is well formed but refused without --shots.
  const Case cases[] = {
      {{"--size"}, "--size needs a value"},
      {{"--size", "720"}, "WIDTHxHEIGHT"},
      {{"--size", "720x"}, "WIDTHxHEIGHT"},
      {{"--size", "0x100"}, "WIDTHxHEIGHT"},
      {{"--size", "-5x100"}, "WIDTHxHEIGHT"},
      {{"--size", "99999x100"}, "WIDTHxHEIGHT"},
      {{"--frames", "0"}, "from 1 to 1000000000"},
      {{"--frames", "ten"}, "from 1 to"},
      {{"--shot-every", "99999999999"}, "from 1 to"},
      {{"--shot-every", "5"}, "needs --shots"},
      {{"--script"}, "needs a value"},
      {{"--windowed"}, "unknown option '--windowed'"},
      {{"--seed", "-1"}, "from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "from 0 to 4294967295"},
      {{"--stats"}, "needs a value"},
      {{"--texture-budget", "0"}, "from 1 to 1048576"},
      {{"--texture-budget", "12.5"}, "MiB from 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    HostOptions o;
    std::string error;
    EXPECT_FALSE(parse(c.args, o, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(HostOptions, NoDisplayMeansHeadless) {
  struct Case { const char* display; const char* wayland; bool headless; };
  // An empty variable counts the same as a missing one, and either of the two names is enough to
  // keep the window.
  for (const Case c : {Case{nullptr, nullptr, true}, Case{"", "", true}, Case{":0", nullptr, false},
                       Case{nullptr, "wayland-0", false}, Case{"", "wayland-0", false}}) {
    HostOptions o;
    // The result tells whether this call made the switch, not whether the run is headless, as the
    // last case below shows.
    EXPECT_EQ(platform::fallBackToHeadless(o, c.display, c.wayland), c.headless);
    EXPECT_EQ(o.headless, c.headless);
  }
  HostOptions asked;
  asked.headless = true;
  EXPECT_FALSE(platform::fallBackToHeadless(asked, nullptr, nullptr)) << "already headless: nothing to say";
}

TEST(HostOptions, HelpNamesEveryFlag) {
  const std::string usage = platform::hostUsage();
  // This list is kept by hand, so a new flag is checked only once it is added here.
  for (const char* flag : {"--size", "--fullscreen", "--headless", "--frames", "--fixed-dt", "--script", "--record",
                           "--shots", "--shot-every", "--assets", "--data", "--device", "--model", "--demo", "--help", "--seed", "--stats", "--monkey", "--texture-budget"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
