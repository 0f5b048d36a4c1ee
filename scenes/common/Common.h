// Common: the shared sound functions — the 84-effect catalogue, the
// princess's random voice lines, the laugh and the numbered background tunes.
// Engine thread only.
#pragma once

#include <string>
#include <vector>

class Common {
 public:
  // Clears the effect registry and registers (and preloads) the whole catalogue.
  static void loadEffect();
  // Plays "s1".."s17" at random; silent when the draw repeats the last line.
  static void playRandomModelEffect();
  // "s1" when the street greeting flag is 1, "s2" when it is 2.
  static void playModelEffectHaha();
  // Switches to "sound/background<n>.mp3" unless n was the last tune requested.
  static void playBgMusic(int n);
  // The catalogue's files, in registration order.
  static const std::vector<std::string>& effectFiles();
  // Forgets the last voice line and tune (tests).
  static void resetState();

 private:
  static int s_lastModelEffect;
  static int s_lastBgMusic;
};
