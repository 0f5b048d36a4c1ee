/*
 * Plays the fixture skeleton's animations through an AnimationState and checks the track entries,
 * the bone values and the exact order of notifications. A Recorder listens and turns what it is
 * told into text lines, which the tests compare or count. Time moves only through frame(), which
 * updates the state, applies it to the skeleton and then refreshes the world transforms. Later
 * tests change the state from inside a notification, or let the listener's target die.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SkeletonFixtures.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine::skeleton;
using skeleton_test::FakePages;
using skeleton_test::LogLines;

namespace {

constexpr float kTolerance = 1e-4f;

// Writes every notification as one line; `react` may change the state from inside.
class Recorder : public engine::Ref {
 public:
  // Lines begin with the track index. Only Complete adds the loop count, and only Event adds the
  // key's values.
  void onNotification(const StateNotification& n) {
    std::string line = std::to_string(n.trackIndex) + " ";
    switch (n.type) {
      case StateEventType::Start: line += "start " + n.animation->name(); break;
      case StateEventType::End: line += "end " + n.animation->name(); break;
      case StateEventType::Complete: line += "complete " + n.animation->name() + " " + std::to_string(n.loopCount); break;
      case StateEventType::Event:
        // to_string writes 1.5 as 1.500000; the first three characters keep 1.5, which is enough
        // for values of one digit before the point.
        line += "event " + n.event->data->name + " " + std::to_string(n.event->intValue) + " " +
                std::to_string(n.event->floatValue).substr(0, 3) + " '" + n.event->stringValue + "'";
        break;
    }
    // Stored before react runs, so notifications caused by react come after the one it answers.
    lines.push_back(line);
    if (react) react(n);
  }
  std::vector<std::string> lines;
  std::function<void(const StateNotification&)> react;
};

class AnimationStateTest : public skeleton_test::ChainSkeletonTest {
 protected:
  void SetUp() override {
    ChainSkeletonTest::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so it has to be checked here
    // before data is used.
    if (HasFatalFailure()) return;
    stateData = std::make_unique<AnimationStateData>(*data);
    state = std::make_unique<AnimationState>(*stateData);
    recorder = new Recorder();
    state->setListener(StateListener(recorder, &Recorder::onNotification));
  }
  void TearDown() override { recorder->release(); }
  // One frame as a drawing node runs it.
  void frame(float delta) {
    // The order matters: time moves first, the bones are then posed for the new time, and world
    // transforms are computed from the posed bones.
    state->update(delta);
    state->apply(*skeleton);
    skeleton->updateWorldTransform();
  }
  void frames(int count, float delta) {
    for (int i = 0; i < count; ++i) frame(delta);
  }
  int count(const std::string& line) const {
    int n = 0;
    // Adds 1 for a line that matches in full, so loop 1 is not confused with loop 10.
    for (const std::string& l : recorder->lines) n += l == line;
    return n;
  }

  std::unique_ptr<AnimationStateData> stateData;
  // Built from stateData and declared after it, so it is destroyed first.
  std::unique_ptr<AnimationState> state;
  Recorder* recorder = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(AnimationStateTest, NonLoopingEntryNotifiesInOrderThenEnds) {
  TrackEntry* entry = state->setAnimation(0, "beat", false);
  ASSERT_TRUE(entry);
  EXPECT_EQ(recorder->lines, Lines{"0 start beat"});  // at once, inside set
  EXPECT_FALSE(entry->loop);
  EXPECT_FLOAT_EQ(entry->endTime, 1);
  // A frame of no length still fires the event keyed at time 0.
  frame(0);
  // Steps of 0.25 are exact in binary, so four of them land on the end time of 1 with no rounding.
  frames(4, 0.25f);
  EXPECT_EQ(state->current(0), entry);  // the last frame has been applied, not yet ended
  EXPECT_FLOAT_EQ(entry->time, 1);
  frame(0.25f);
  EXPECT_EQ(state->current(0), nullptr);
  // The track's slot stays after its entry has ended.
  EXPECT_EQ(state->trackCount(), 1);
  EXPECT_EQ(recorder->lines, (Lines{"0 start beat", "0 event step 3 1.5 'left'", "0 event step 7 1.5 'right'",
                                    "0 event bare 0 0.0 ''", "0 complete beat 1", "0 end beat"}));
}

TEST_F(AnimationStateTest, LoopingEntryFiresEachEventOncePerCycle) {
  state->setAnimation(0, "beat", true);
  frame(0);
  frames(12, 0.25f);  // three cycles, exactly on the boundaries
  EXPECT_EQ(count("0 event step 3 1.5 'left'"), 4);  // at 0, 1, 2 and 3
  EXPECT_EQ(count("0 event step 7 1.5 'right'"), 3);
  EXPECT_EQ(count("0 event bare 0 0.0 ''"), 3);
  EXPECT_EQ(count("0 complete beat 1"), 1);
  EXPECT_EQ(count("0 complete beat 3"), 1);
  EXPECT_EQ(count("0 end beat"), 0);
  // At a boundary the old cycle's last event comes before the new cycle's first.
  const Lines boundary(recorder->lines.begin() + 3, recorder->lines.begin() + 6);
  EXPECT_EQ(boundary, (Lines{"0 event bare 0 0.0 ''", "0 event step 3 1.5 'left'", "0 complete beat 1"}));
}

TEST_F(AnimationStateTest, UnevenFramesStillFireEachEventOncePerCycle) {
  state->setAnimation(0, "beat", true);
  // There is no frame(0) here: the first step also covers the key at 0. Stopping at 5.2 keeps
  // clear of a boundary, so rounding cannot change the counts: six passes of the key at 0 and five
  // of the others.
  frames(52, 0.1f);  // 5.2 seconds of frames that never land on a key
  EXPECT_EQ(count("0 event step 3 1.5 'left'"), 6);
  EXPECT_EQ(count("0 event step 7 1.5 'right'"), 5);
  EXPECT_EQ(count("0 event bare 0 0.0 ''"), 5);
  int completes = 0;
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
  for (const std::string& line : recorder->lines) completes += line.rfind("0 complete", 0) == 0;
  EXPECT_EQ(completes, 5);
}

TEST_F(AnimationStateTest, MixCrossFadesFromTheReplacedEntry) {
  stateData->setMix(data->findAnimation("slide"), data->findAnimation("hold"), 0.5f);
  // A mix is set for one direction only; the reverse pair still has none.
  EXPECT_FLOAT_EQ(stateData->getMix(data->findAnimation("hold"), data->findAnimation("slide")), 0);
  state->setAnimation(0, "slide", false);
  frames(4, 0.25f);  // slide at its end: lower.x = 20 + 10
  EXPECT_NEAR(skeleton->findBone("lower")->x, 30, kTolerance);

  TrackEntry* hold = state->setAnimation(0, "hold", true);
  ASSERT_TRUE(hold);
  ASSERT_TRUE(hold->previous);
  EXPECT_EQ(hold->previous->animation->name(), "slide");
  EXPECT_FLOAT_EQ(hold->mixDuration, 0.5f);
  // 0.25 of the 0.5 s mix gives a weight of one half: 30 + (10 - 30) * 0.5 = 20.
  frame(0.25f);  // half way from 30 to the held 20 - 10
  EXPECT_NEAR(skeleton->findBone("lower")->x, 20, kTolerance);
  frame(0.25f);
  EXPECT_NEAR(skeleton->findBone("lower")->x, 10, kTolerance);
  EXPECT_FALSE(hold->previous);
  // The replaced entry ended once and fired nothing while fading out.
  EXPECT_EQ(recorder->lines, (Lines{"0 start slide", "0 complete slide 1", "0 end slide", "0 start hold"}));
}

TEST_F(AnimationStateTest, AnAnimationPlayedAgainStartsAfreshInTheEndedEntry) {
  // Ended with a mix and a queued entry behind it, so the kept entry had links to drop.
  stateData->setMix(data->findAnimation("slide"), data->findAnimation("beat"), 0.5f);
  state->setAnimation(0, "slide", false);
  frames(2, 0.25f);
  TrackEntry* first = state->setAnimation(0, "beat", false);
  ASSERT_TRUE(first);
  // Changed from its default so that a value left over from the first play would show up below.
  first->timeScale = 2;
  state->addAnimation(0, "tint", false, 5);
  // Ends beat and drops the queued tint, but the entry object is kept for reuse, which is why
  // first can still be compared later.
  state->clearTrack(0);
  recorder->lines.clear();

  TrackEntry* again = state->setAnimation(0, "beat", true);
  ASSERT_TRUE(again);
  EXPECT_EQ(again, first) << "the ended entry is played again, not a new one";
  EXPECT_TRUE(again->loop);
  EXPECT_FLOAT_EQ(again->time, 0);
  // A last time before 0 is what lets the key at time 0 fire again.
  EXPECT_FLOAT_EQ(again->lastTime, -1);
  EXPECT_FLOAT_EQ(again->timeScale, 1);
  EXPECT_FLOAT_EQ(again->mixDuration, 0);
  EXPECT_FALSE(again->previous);
  EXPECT_FALSE(again->next);
  frame(0);
  // At the reset scale of 1 these frames reach time 1. A leftover scale of 2 would reach 2 and add
  // a third step event and a second completion.
  frames(4, 0.25f);
  EXPECT_EQ(count("0 event step 3 1.5 'left'"), 2) << "at 0 and 1, as a new entry";
  EXPECT_EQ(count("0 complete beat 1"), 1);
  EXPECT_EQ(count("0 start tint"), 0) << "what was queued behind the ended entry never starts";

  // Replaced while it plays, without a mix: the old entry ends before the new one starts in it.
  recorder->lines.clear();
  TrackEntry* replay = state->setAnimation(0, "beat", false);
  EXPECT_EQ(replay, again);
  EXPECT_FALSE(replay->loop);
  EXPECT_FLOAT_EQ(replay->time, 0);
  EXPECT_EQ(recorder->lines, (Lines{"0 end beat", "0 start beat"}));
}

TEST_F(AnimationStateTest, QueuedEntryStartsAfterItsDelay) {
  state->setAnimation(0, "beat", false);
  // A delay of 0 is replaced by the time left until the entry before it ends, here beat's length
  // of 1.
  TrackEntry* queued = state->addAnimation(0, "slide", false, 0);  // at beat's end
  ASSERT_TRUE(queued);
  EXPECT_FLOAT_EQ(queued->delay, 1);
  // A positive delay counts from the start of the entry before it, so tint is due at 1 + 0.5 = 1.5
  // s.
  TrackEntry* later = state->addAnimation(0, "tint", false, 0.5f);
  ASSERT_TRUE(later);
  frame(0);
  // 1.25 s in all: slide was due at 1, so it has already played 0.25.
  frames(5, 0.25f);
  EXPECT_EQ(state->current(0), queued);
  EXPECT_FLOAT_EQ(queued->time, 0.25f);  // the time since its start was due
  // At 1.75 s tint has taken over. Slide was cut off before its own end, so it reports an end but
  // no completion.
  frames(2, 0.25f);
  EXPECT_EQ(state->current(0)->animation->name(), "tint");
  EXPECT_EQ(recorder->lines, (Lines{"0 start beat", "0 event step 3 1.5 'left'", "0 event step 7 1.5 'right'",
                                    "0 event bare 0 0.0 ''", "0 complete beat 1", "0 end beat", "0 start slide",
                                    "0 end slide", "0 start tint"}));
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackStartsAtOnce) {
  // With no entry to wait for, the delay of 5 is ignored. Using track 2 also creates the empty
  // tracks 0 and 1.
  TrackEntry* entry = state->addAnimation(2, "turn", true, 5);
  ASSERT_TRUE(entry);
  EXPECT_EQ(state->current(2), entry);
  EXPECT_EQ(state->trackCount(), 3);
  EXPECT_EQ(state->current(0), nullptr);
  EXPECT_EQ(recorder->lines, Lines{"2 start turn"});
}

TEST_F(AnimationStateTest, HigherTracksApplyOverLowerOnes) {
  state->setAnimation(0, "slide", false);
  state->setAnimation(1, "hold", true);
  // Tracks apply in rising order, so hold's x of 20 - 10 replaces the value from slide, while the
  // scale that hold leaves alone stays.
  frame(0.5f);
  EXPECT_NEAR(skeleton->findBone("lower")->x, 10, kTolerance);   // hold wins the translation
  EXPECT_NEAR(skeleton->findBone("lower")->scaleX, 3, kTolerance);  // slide still scales
}

TEST_F(AnimationStateTest, ClearOneAndAllTracks) {
  state->setAnimation(0, "turn", true);
  state->setAnimation(1, "tint", true);
  state->addAnimation(1, "beat", false, 0);
  // The queued beat goes too; as it never started, it reports neither a start nor an end.
  state->clearTrack(1);
  EXPECT_EQ(state->current(1), nullptr);
  state->clearTrack(7);  // unknown track: nothing
  state->clearTracks();
  EXPECT_EQ(state->current(0), nullptr);
  EXPECT_EQ(recorder->lines, (Lines{"0 start turn", "1 start tint", "1 end tint", "0 end turn"}));
  frame(0.25f);  // nothing left to play
}

TEST_F(AnimationStateTest, TimeScalesMultiply) {
  TrackEntry* entry = state->setAnimation(0, "turn", true);
  state->timeScale = 2;
  entry->timeScale = 0.5f;
  // 0.25 * 2 * 0.5 = 0.25.
  frame(0.25f);
  EXPECT_FLOAT_EQ(entry->time, 0.25f);
  state->timeScale = 4;
  // The new scale affects this frame only: 0.25 * 4 * 0.5 adds 0.5 to the 0.25 already played.
  frame(0.25f);
  EXPECT_FLOAT_EQ(entry->time, 0.75f);
}

TEST_F(AnimationStateTest, UnknownAnimationChangesNothing) {
  TrackEntry* entry = state->setAnimation(0, "turn", true);
  LogLines log;
  EXPECT_EQ(state->setAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(state->addAnimation(0, "fly", true, 0), nullptr);
  // The animation is valid here, so the negative track index alone causes the refusal.
  EXPECT_EQ(state->setAnimation(-1, data->findAnimation("turn"), true), nullptr);
  EXPECT_EQ(state->current(0), entry);
  EXPECT_TRUE(log.contains("fly"));
  EXPECT_EQ(recorder->lines, Lines{"0 start turn"});
}

TEST_F(AnimationStateTest, ReplacingTheEntryFromItsCompleteNotificationIsSafe) {
  recorder->react = [&](const StateNotification& n) {
    // Reacts to Complete only, so the end and start that this call causes do not trigger another
    // replacement.
    if (n.type == StateEventType::Complete) state->setAnimation(0, "turn", true);
  };
  state->setAnimation(0, "beat", false);
  frame(0);
  frames(6, 0.25f);
  EXPECT_EQ(state->current(0)->animation->name(), "turn");
  EXPECT_EQ(recorder->lines, (Lines{"0 start beat", "0 event step 3 1.5 'left'", "0 event step 7 1.5 'right'",
                                    "0 event bare 0 0.0 ''", "0 complete beat 1", "0 end beat", "0 start turn"}));
}

TEST_F(AnimationStateTest, ClearingFromAnEventNotificationStillDeliversTheRest) {
  recorder->react = [&](const StateNotification& n) {
    // Runs for all three events. The first call empties the track and the later ones find nothing
    // to clear, so beat ends just once, after the rest has been delivered.
    if (n.type == StateEventType::Event) state->clearTracks();
  };
  state->setAnimation(0, "beat", false);
  frame(1);  // all three events and the completion in one frame
  EXPECT_EQ(state->current(0), nullptr);
  EXPECT_EQ(recorder->lines, (Lines{"0 start beat", "0 event step 3 1.5 'left'", "0 event step 7 1.5 'right'",
                                    "0 event bare 0 0.0 ''", "0 complete beat 1", "0 end beat"}));
  frame(0.25f);
}

TEST_F(AnimationStateTest, ListenerWhoseTargetIsGoneIsSkipped) {
  Recorder* gone = new Recorder();
  state->setListener(StateListener(gone, &Recorder::onNotification));
  // Drops the only reference while the state still has the listener, so notifications from here on
  // have no living target.
  gone->release();
  state->setAnimation(0, "beat", false);
  // 1.5 s takes beat through its events, completion and end, so the different kinds of
  // notification all meet the dead target.
  frames(6, 0.25f);
  EXPECT_EQ(state->current(0), nullptr);
  // The fixture's recorder was replaced as listener, so it hears nothing either.
  EXPECT_TRUE(recorder->lines.empty());
}

}  // namespace
