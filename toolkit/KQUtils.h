// KQUtils: the toolkit's static helpers — numbered file names, string and
// path helpers, files and folders, geometry, the device class, the bridge to
// the platform's companion part, the start call, the clock, scene switching
// and sound by effect key. No instances; class-wide state, engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handler.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {
class Image;
class Node;
class RenderTexture;
class Scene;
class Texture;
}  // namespace engine

// The receiver of a bridge answer: (tag, value).
using KQBridgeHandler = engine::Handler<void(int, const char*)>;

class KQUtils {
 public:
  // ---- Names and strings -------------------------------------------------
  // prefix + n zero-padded to `digits` + extension (".png" when null).
  static std::string createFileName(const std::string& prefix, int n, int digits = 3, const char* extension = nullptr);
  static std::string stringAddInt(const std::string& prefix, int n, int digits);
  static void stringAddInt(std::string& text, const std::string& prefix, int n, int digits);
  // `count` new C strings prefix + (first + i) + ".png"; free with deleteFileList.
  static char** createFileList(const std::string& prefix, int count, int first, int digits);
  static void deleteFileList(char** list, int count);
  // Inserts marker + text before the last "." after removing an existing marker suffix.
  static std::string addFileSuffix(const std::string& file, const std::string& marker, const std::string& text);
  static std::string addFileSuffix(const std::string& file, const std::string& marker, int number);
  static std::string removeFileSuffix(const std::string& file, const std::string& marker);
  static std::string getFileName(const std::string& path);
  static std::string getFilePath(const std::string& path);
  // folder + "/" + name with exactly one "/" between them, however the folder
  // ends; a bare name without a folder.
  static std::string joinPath(const std::string& folder, const std::string& name);
  // The file name without folder and extension ("sound/button.mp3" -> "button").
  static std::string getFileBaseName(const std::string& path);
  static bool startWith(const std::string& text, const std::string& prefix);
  static bool endWith(const std::string& text, const std::string& suffix);
  static bool replace(std::string& text, const std::string& from, const std::string& to);
  static std::string replaced(const std::string& text, const std::string& from, const std::string& to);
  static bool equals(const std::string& a, const std::string& b);
  static char** vectorToArray(const std::vector<std::string>& list);
  static std::vector<std::string> arrayToVector(char** array, int count);
  // Appends `from` to `to` when append is true, otherwise puts it in front (order kept).
  static void vectorCopy(const std::vector<std::string>& from, std::vector<std::string>& to, bool append);
  static engine::Color3B** cloneColorArray(const engine::Color3B* colors, int n);
  static void deleteColorArray(engine::Color3B** colors, int n);
  // Reads "{x,y}"; text without a comma leaves x and y unchanged.
  static void parsePositionString(const char* text, float& x, float& y);

  // ---- Dates ---------------------------------------------------------------
  static std::string getSystemYMD();

  // ---- Files and folders ---------------------------------------------------
  static bool fileExists(const std::string& path);
  static int deleteFile(const std::string& path);
  static bool copyFile(const std::string& from, const std::string& to);
  static std::string getWritableFolderPath(const std::string& sub = "");
  static std::string getCachesFolderPath(const std::string& sub = "");
  static std::string getTemporaryFolderPath();
  // Appends folder + "/" + name for each file of the folder that ends with `suffix`.
  // order 1: ascending, 2: reversed, other: as found. False, with the list
  // untouched, when an app data folder cannot be opened; an asset folder is
  // listed by the companion part, whose answer carries no failure.
  static bool getFolderFiles(const std::string& folder, std::vector<std::string>& list, const std::string& suffix, int order);

  // ---- Geometry ------------------------------------------------------------
  static float radianToDegree(float r);
  static float degreeToRadian(float d);
  static float twoPointRadian(engine::Vec2 p, engine::Vec2 q);
  static float twoPointRadianNormal(engine::Vec2 p, engine::Vec2 q);
  static float subDegree(float a, float b);
  static bool isVisibleInParent(engine::Node* node);

  // ---- Device class --------------------------------------------------------
  static std::string getDeviceType();
  static bool isIPhone5();
  static bool isSmallScreen();
  static bool isLowPerformanceDevice();
  // Forgets the cached device answers (tests and a changed platform bridge).
  static void resetDeviceCache();

  // ---- Bridge to the platform's companion part -------------------------------
  static void callaction_void(int action, const std::string& text);
  static void callaction_void_callback(int action, int tag, const std::string& text, const KQBridgeHandler& receiver);
  static std::string callaction_retstr(int action, const char* text);
  // Withdraws `target` as the pending receiver (scenes call it on exit and destruction).
  static void withdrawCallbackTarget(const engine::Ref* target);
  // The native entry point's work: purge, notification, built-in answers or deferral.
  static void onBridgeAnswer(int tag, const std::string& value, int action);
  // Built-in answers (bridge::QUIT quits, bridge::RESTORE_SOUND restores sound); true when consumed.
  static bool handleActionCallback(int action);
  // Forgets the pending receiver and any buffered answer (part of resetState).
  static void resetBridgeState();

  static void openURL(const std::string& link);
  static void sendEmail(const std::string& address, const std::string& subject, const std::string& body, const std::string& attachment);
  static void showMessageYesNo(const std::string& message, int tag, const KQBridgeHandler& receiver);
  static void showMessage(const std::string& message);
  static void facebookUploadPhoto(const std::string& file, const std::string& text, const std::string& serviceId);
  static void showMoreGameButton(float x, float y, float width, float height, const std::string& serviceId,
                                 const std::string& link, int alignment, char flag);
  static void hideMoreGameButton();
  static void updateMoreGameData(const std::string& folder, bool enabled, const std::string& identifier);
  static void checkRatingOnStartup(const char* title, const std::string& message, const std::string& link, bool flag);
  static void promptForRating(const char* title, const std::string& message, const std::string& link, bool flag);
  static void showMoreGameDialog(const std::string& identifier, const std::string& link);
  static void showARCamera(int tag, const std::string& text, bool f1, bool f2, bool f3, bool f4,
                           const KQBridgeHandler& receiver, bool f5, const std::string& finalText);
  static void umengEvent(const std::string& name, const std::vector<std::string>& values);
  static int design2RuntimeX(float x, int alignment);
  static int design2RuntimeY(float y, int alignment);
  static int design2RuntimeW(float w);
  static int design2RuntimeH(float h);
  static float runtime2DesignW(float w);
  static float runtime2DesignH(float h);

  // ---- Start, clock, random numbers, scene switching ------------------------------
  static void start();
  static bool isStarted();
  static bool isFirstRunAfterInstall();
  static int64_t millisecond();
  static void randomize();
  static int randomInt(int n);
  static void showScene(engine::Scene* scene, float duration);
  static void showScene(engine::Scene* transitionScene);

  // ---- Screenshots --------------------------------------------------------------
  // The texture key of the last captured image.
  static constexpr const char* SCREENSHOT_TEXTURE_KEY = "_K_KQ_SC";
  // Draws `node` (the rectangle `rect` of it; width 0: the visible area) into
  // a new image that becomes the last screenshot; null (the previous one kept)
  // when nothing can be drawn.
  static engine::Texture* captureScreen(engine::Node* node, engine::Rect rect, bool scaleToScreen);
  static engine::Texture* captureScreen(engine::Node* node, bool scaleToScreen);
  static engine::Texture* captureScreenFromFile(const std::string& file);
  static engine::Texture* captureScreenFromRender(engine::RenderTexture* renderTexture);
  static engine::Texture* getLastScreenShotTexture();
  static engine::Image* getLastScreenShotImage();
  static void releaseLastScreenShot();
  // True only when the file was written.
  static bool saveLastScreenShot(const std::string& path, bool asJpeg, bool unblend);
  // Saves into the temporary folder; the path, or empty when nothing was saved.
  static std::string saveLastScreenShot(bool asJpeg, bool unblend);
  static bool saveLastScreenShotToSystemAlbum(const std::string& albumName, bool asJpeg, bool unblend);

  // ---- Sound ------------------------------------------------------------------
  static int getIsBGMusicMute();
  static int getIsEffectMute();
  static void setIsBGMusicMute(bool on);
  static void setIsEffectMute(bool on);
  static void setVolume0ToMute(bool on);
  static void setBackgroundMusicVolume(float volume);
  static float getBackgroundMusicVolume();
  static void playBackgroundMusic(const std::string& file);
  static void stopBackgroundMusic();
  static void pauseMusic();
  static void resumeMusic();
  static void pauseBackgroundMusic();
  static void resumeBackgroundMusic();
  static void addEffect(const std::string& file);
  static void addEffect(const std::string& key, const std::string& file);
  static void addEffectOnce(const std::string& file);
  static void clearEffect();
  static void releaseEffect(const std::string& file);
  static int getEffectIndexByKey(const std::string& key);
  static int playEffect(const std::string& key, bool loop = false);
  static int playEffectForce(const std::string& key, bool loop = false);
  static int playEffectByIndex(int index, bool loop = false);
  static int playEffectForceByIndex(int index, bool loop = false);
  static void stopEffect(int id);
  static void stopAllEffect();
  // Sound back after an interruption (bridge::RESTORE_SOUND): with volume-0 muting the
  // wanted volumes unless muted, otherwise music and effects resume.
  static void restoreSoundAfterInterruption();
  // Returns every class-wide sound, bridge, device and start state to its
  // initial value (tests); the parts below are its pieces.
  static void resetState();
  static void resetSoundState();
  static void resetStartState();

  // Class-wide state with the names the game uses.
  static int s_bgMusicMute;
  static int s_effectMute;
  static bool s_volume0Mute;
  static float s_bgMusicVolume;
  static std::string s_currentBGMusic;
  static bool s_bgMusicIsPlaying;
  static bool s_bgMusicChanged;
  static std::vector<std::string> s_effectKeyVector;
  static std::vector<std::string> s_effectVector;
  static int s_isIPhone5;
  static int s_isLowPerformanceDevice;
  // True while a screenshot is being captured (clipping layers keep the
  // screen's clip rectangle then).
  static bool s_isCaptureScreen;
};
