/*
 * Checks the shared sound helpers against a recording audio engine: the effect catalogue, the
 * random voice line, the laugh and the background tune. The helpers remember things between calls,
 * such as the last line drawn and the current tune, so the fixture resets that state before and
 * after each test and clears the recording once the effects are loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "toolkit/ToolkitTest.h"

namespace {

class CommonTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Common::resetState();
    Common::loadEffect();
    audio.clear();
  }
  void TearDown() override {
    Common::resetState();
    g_streetSoundFlag = 0;
    ToolkitTest::TearDown();
  }
};

TEST_F(CommonTest, CatalogueHoldsEightyFourEffectsWithDistinctKeys) {
  EXPECT_EQ(Common::effectFiles().size(), 84u);
  const std::set<std::string> keys(KQUtils::s_effectKeyVector.begin(), KQUtils::s_effectKeyVector.end());
  EXPECT_EQ(keys.size(), 84u);
  for (const char* key : {"button", "camera", "s1", "s19", "spa_shower", "game001_win_star", "show_i'm_the_princess"}) {
    EXPECT_GE(KQUtils::getEffectIndexByKey(key), 0) << key;
  }
  // Loading again rebuilds rather than appends.
  Common::loadEffect();
  EXPECT_EQ(KQUtils::s_effectVector.size(), 84u);
}

// Replays the helper's draws: the same seed gives the same numbers, provided each call takes one
// rand() and maps it to 1..17. Draws of 5, 5, 9 would play s5 and s9, as a repeat of the previous
// number is skipped.
TEST_F(CommonTest, RandomVoiceLineIsSilentWhenTheDrawRepeats) {
  std::srand(12345);
  std::vector<int> draws;
  for (int i = 0; i < 200; ++i) draws.push_back(std::rand() % 17 + 1);
  std::vector<std::string> expected;
  // Matches no draw, so the first one is always expected to play.
  int last = -1;
  for (int n : draws) {
    if (n == last) continue;
    last = n;
    expected.push_back("sound/s" + std::to_string(n) + ".mp3");
  }
  ASSERT_LT(expected.size(), draws.size()) << "the seed should produce at least one repeat";

  std::srand(12345);
  for (size_t i = 0; i < draws.size(); ++i) Common::playRandomModelEffect();
  EXPECT_EQ(audio.playedEffects(), expected);
}

// Flags 0 and 3 play nothing; only 1 and 2 have a matching line.
TEST_F(CommonTest, LaughFollowsTheStreetGreeting) {
  const struct {
    int flag;
    std::vector<std::string> played;
  } cases[] = {{0, {}}, {1, {"sound/s1.mp3"}}, {2, {"sound/s2.mp3"}}, {3, {}}};
  for (const auto& c : cases) {
    audio.clear();
    g_streetSoundFlag = c.flag;
    Common::playModelEffectHaha();
    EXPECT_EQ(audio.playedEffects(), c.played) << c.flag;
  }
}

TEST_F(CommonTest, TheSameTuneNumberDoesNotRestartTheTune) {
  std::vector<std::string> started;
  // Collects from the whole recording each time, so the second check lists the first tune again.
  auto tunes = [&] {
    started.clear();
    for (const auto& call : audio.calls()) {
      if (call.op == engine::RecordingAudioEngine::Op::PlayMusic) started.push_back(call.file);
    }
    return started;
  };
  Common::playBgMusic(2);
  Common::playBgMusic(2);
  EXPECT_EQ(tunes(), std::vector<std::string>{"sound/background2.mp3"});
  Common::playBgMusic(3);
  Common::playBgMusic(2);
  EXPECT_EQ(tunes(), (std::vector<std::string>{"sound/background2.mp3", "sound/background3.mp3",
                                               "sound/background2.mp3"}));
}

}  // namespace
