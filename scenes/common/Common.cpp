/*
 * Registers the effect catalogue and plays voice lines and background tunes through KQUtils. Two
 * static fields remember the last random voice line and the last tune requested, so an immediate
 * repeat does nothing; loadEffect leaves them alone and resetState clears both. Effects are
 * registered by full path but played by short names such as s5.
 */
#include "scenes/common/Common.h"

#include <cstdio>

#include "scenes/common/GameState.h"
#include "toolkit/KQUtils.h"

int Common::s_lastModelEffect = -1;
int Common::s_lastBgMusic = -1;

// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays valid.
const std::vector<std::string>& Common::effectFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> f = {
        "sound/button.mp3", "sound/camera.wav", "sound/close.mp3", "sound/scroll.mp3", "sound/selected.mp3",
        "sound/spa_essence.mp3", "sound/spa_facial_cleanser.mp3", "sound/spa_forceps.mp3", "sound/spa_glitter.mp3",
        "sound/spa_massage.mp3", "sound/spa_shampoo.mp3", "sound/spa_shower.mp3", "sound/spa_steam.mp3",
        "sound/click.mp3", "sound/dryer.mp3", "sound/camera1.mp3", "sound/camera2.mp3", "sound/camera3.mp3",
        "sound/show_firePlace.mp3", "sound/street_wowallthethings.mp3", "sound/street_ilovethis.mp3",
        "sound/street_Oh_its_so_crowded.mp3", "sound/party_icandothebest.mp3", "sound/party_thisismy.mp3",
        "sound/stage_ifeelmydancesteps.mp3", "sound/stage_wowthereare.mp3", "sound/classRoom_ireallyexpect.mp3",
        "sound/classRoom_doyouthink.mp3", "sound/makeUp_ohcanyoumake.mp3", "sound/makeUp_hahaplesasedesign.mp3",
        "sound/spa_ohitsjusttime.mp3", "sound/spa_ifeelabit.mp3", "sound/spa_thanks.mp3",
        "sound/dressUp_theballetdress.mp3", "sound/dressUp_ohhurryup.mp3", "sound/dressUp_what_a_nice_dress.mp3",
        "sound/makeUp_hmmmmm.mp3", "sound/spa_flower.mp3"};
    // Adds s1 to s19, although the random voice lines go no further than s17.
    for (int i = 1; i <= 19; ++i) f.push_back("sound/s" + std::to_string(i) + ".mp3");
    const char* rest[] = {"sound/game003wrong.mp3", "sound/game003right.mp3", "sound/game002wrong.mp3",
                          "sound/game002right.mp3", "sound/game004drop.mp3", "sound/game004right.mp3",
                          "sound/game004wrong.mp3", "sound/success.mp3", "sound/fail.mp3",
                          "sound/jigsaw_touchEnd.mp3", "sound/jigsaw_touchAble.mp3",
                          "sound/show_i'm_the_princess.mp3", "sound/show_please_thake_a_picture_for_me.mp3",
                          "sound/show_deck_diving.mp3", "sound/show_deck_fireworks.mp3",
                          "sound/show_boy_this_dress_suits_you_very_fine.mp3",
                          "sound/show_boy_it's_my_distinguished_honor_to_meet_you.mp3",
                          "sound/show_boy_may_i_have_this_honor_to_invite_you_for_a_dance.mp3",
                          "sound/show_boy_yes_your_highness.mp3", "sound/show_boy_you_look_so_fantastic.mp3",
                          "sound/course_game001_1.mp3", "sound/course_game002_2.mp3", "sound/course_game002.mp3",
                          "sound/course_game003_1.mp3", "sound/course_game003_2.mp3", "sound/course_game004.mp3",
                          "sound/game001_win_star.mp3"};
    f.insert(f.end(), std::begin(rest), std::end(rest));
    return f;
  }();
  return files;
}

void Common::loadEffect() {
  KQUtils::clearEffect();
  for (const std::string& file : effectFiles()) KQUtils::addEffect(file);
}

// A repeat is not drawn again: a draw of 4 plays s5; if 4 comes up next time too, nothing plays,
// and s5 stays the remembered line until another number is drawn.
void Common::playRandomModelEffect() {
  const int n = KQUtils::randomInt(17) + 1;
  if (n == s_lastModelEffect) return;
  s_lastModelEffect = n;
  KQUtils::playEffect("s" + std::to_string(n), false);
}

// Leaves the remembered random line untouched, and stays silent for flag values other than 1 and
// 2.
void Common::playModelEffectHaha() {
  if (g_streetSoundFlag == 1) KQUtils::playEffect("s1", false);
  else if (g_streetSoundFlag == 2) KQUtils::playEffect("s2", false);
}

// The check compares requests, not what is sounding: after a request for 3, another 3 does nothing
// even if the music was stopped elsewhere, until a different tune is requested or resetState runs.
void Common::playBgMusic(int n) {
  if (n == s_lastBgMusic) return;
  s_lastBgMusic = n;
  // An int prints as at most 11 characters, so the path needs no more than 32 bytes with its
  // terminator.
  char file[64];
  std::snprintf(file, sizeof(file), "sound/background%d.mp3", n);
  KQUtils::playBackgroundMusic(file);
}

void Common::resetState() {
  s_lastModelEffect = -1;
  s_lastBgMusic = -1;
}
