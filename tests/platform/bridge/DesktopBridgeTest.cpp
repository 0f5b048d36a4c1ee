/*
 * Sends requests to the desktop bridge and checks what it returns, opens or delivers later. The
 * fixture gives each test a temporary folder tree, a prompter with queued answers, a link handler
 * that only notes links, and a sink that appends to g_delivered. Text requests are answered in the
 * return value. Questions and camera photos wait inside the bridge until deliverAnswers() is
 * called, so the tests look at the sink both before and after that call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/platform/BridgeActions.h"
#include "platform/bridge/DesktopBridge.h"
#include "platform/bridge/LinkOpener.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopBridge;

struct Delivered {
  int tag;
  std::string value;
  int action;
};
// Global because the sink is a plain function that can carry no state of its own. SetUp empties
// it, so each test counts from zero.
std::vector<Delivered> g_delivered;
void captureAnswer(int tag, const std::string& value, int action) { g_delivered.push_back({tag, value, action}); }

class DesktopBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Ids are reused, so a folder
    // left by an earlier run is removed first.
    root_ = fs::temp_directory_path() / ("velmora-bridge-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets" / "games");
    // The search paths belong to a shared object that outlives the fixture, which is why TearDown
    // clears them again.
    engine::FileUtils::shared().setSearchPaths({(root_ / "assets").string()});
    settings_.temporaryRoot = (root_ / "tmp" / "velmora").string();
    settings_.picturesRoot = (root_ / "Pictures").string();
    bridge_ = std::make_unique<DesktopBridge>(settings_, prompter_);
    // Notes the link and reports success, so no browser or mail program starts during the tests.
    bridge_->setLinkHandler([this](const std::string& link) {
      opened_.push_back(link);
      return true;
    });
    g_delivered.clear();
    engine::setBridgeAnswerSink(&captureAnswer);
  }
  void TearDown() override {
    engine::setBridgeAnswerSink(nullptr);
    engine::FileUtils::shared().setSearchPaths({});
    fs::remove_all(root_);
  }
  void touch(const fs::path& path) { std::ofstream(path) << "x"; }

  fs::path root_;
  platform::DesktopBridgeSettings settings_;
  platform::ScriptedPrompter prompter_;
  std::unique_ptr<DesktopBridge> bridge_;
  std::vector<std::string> opened_;
};

TEST_F(DesktopBridgeTest, TextAnswersComeFromTheSettings) {
  settings_.deviceType = "Android 12";
  // Built here because the fixture's own bridge was made before the device type was changed.
  DesktopBridge bridge(settings_, prompter_);
  EXPECT_EQ(bridge.actionReturnString(engine::bridge::DEVICE_TYPE, ""), "Android 12");
  EXPECT_EQ(bridge.actionReturnString(engine::bridge::DEVICE_MODEL, ""), "Linux desktop");
  EXPECT_EQ(bridge.actionReturnString(engine::bridge::APP_VERSION, ""), VELMORA_VERSION);
  EXPECT_EQ(bridge.actionReturnString(77, ""), "");
  // The unknown action 77 got an empty text, yet it is recorded like the other three.
  ASSERT_EQ(bridge.requests().size(), 4u);
  EXPECT_EQ(bridge.requests()[0].kind, DesktopBridge::Request::Kind::ReturnString);
  EXPECT_EQ(bridge.requests()[0].action, engine::bridge::DEVICE_TYPE);
}

TEST_F(DesktopBridgeTest, TemporaryAndAlbumFoldersAreCreated) {
  const std::string temporary = bridge_->actionReturnString(engine::bridge::TEMPORARY_FOLDER, "").value();
  EXPECT_EQ(temporary, settings_.temporaryRoot);
  EXPECT_TRUE(fs::is_directory(temporary));

  const std::string album = bridge_->actionReturnString(engine::bridge::ALBUM_FOLDER, "Velmora").value();
  EXPECT_EQ(album, settings_.picturesRoot + "/Velmora");
  EXPECT_TRUE(fs::is_directory(album));

  // An album name cannot climb out of the pictures folder.
  const std::string escaped = bridge_->actionReturnString(engine::bridge::ALBUM_FOLDER, "../../x").value();
  // Only the parent is compared: whatever name is made of "../../x", the folder must lie directly
  // in the pictures folder.
  EXPECT_EQ(fs::path(escaped).parent_path(), fs::path(settings_.picturesRoot));
}

TEST_F(DesktopBridgeTest, AssetFolderListingUsesTheCompanionFormat) {
  // Written in the order b, a, so the expected answer shows that names are sorted and not listed
  // as they were created.
  touch(root_ / "assets/games/b.png");
  touch(root_ / "assets/games/a.png");
  touch(root_ / "assets/games/notes.txt");
  touch(root_ / "assets/games/.hidden.png");
  // A folder whose name has the right ending must still be left out, as only files are listed.
  fs::create_directories(root_ / "assets/games/dir.png");
  // The request is a folder and an ending with a bar between them, and the answer puts a bar after
  // each name, the last one included.
  EXPECT_EQ(bridge_->actionReturnString(engine::bridge::FOLDER_FILES, "games|.png"), "a.png|b.png|");
  EXPECT_EQ(bridge_->actionReturnString(engine::bridge::FOLDER_FILES, "missing|.png"), "");
  // An empty folder name gives an empty answer and not a listing of the asset root.
  EXPECT_EQ(bridge_->actionReturnString(engine::bridge::FOLDER_FILES, "|.png"), "");
}

TEST_F(DesktopBridgeTest, QuestionsAreAnsweredAtTheNextDelivery) {
  // Answers are used up in the order they are queued: yes goes to tag 107, no to tag 106.
  prompter_.queueAnswer(true);
  prompter_.queueAnswer(false);
  EXPECT_TRUE(bridge_->actionVoidCallback(engine::bridge::SHOW_MESSAGE_YES_NO, 107, "Go home?"));
  EXPECT_TRUE(bridge_->actionVoidCallback(engine::bridge::SHOW_MESSAGE_YES_NO, 106, "Reset|Start over?"));
  EXPECT_TRUE(g_delivered.empty()) << "answers wait for the host's input step";
  bridge_->deliverAnswers();
  ASSERT_EQ(g_delivered.size(), 2u);
  EXPECT_EQ(g_delivered[0].tag, 107);
  EXPECT_EQ(g_delivered[0].value, "Y");
  EXPECT_EQ(g_delivered[0].action, engine::bridge::SHOW_MESSAGE_YES_NO);
  EXPECT_EQ(g_delivered[1].value, "N");

  // Without a scripted answer a headless run hears "no" rather than blocking.
  bridge_->actionVoidCallback(engine::bridge::SHOW_MESSAGE_YES_NO, 5, "Again?");
  bridge_->deliverAnswers();
  EXPECT_EQ(g_delivered.back().value, "N");
}

TEST_F(DesktopBridgeTest, QuitQuestionAnswersWithTheQuitActionOnYes) {
  prompter_.queueAnswer(false);
  bridge_->actionVoid(engine::bridge::QUIT, "");
  bridge_->deliverAnswers();
  // A refused quit delivers nothing at all, unlike the yes/no question, which reports "N".
  EXPECT_TRUE(g_delivered.empty());

  prompter_.queueAnswer(true);
  bridge_->actionVoid(engine::bridge::QUIT, "");
  bridge_->deliverAnswers();
  ASSERT_EQ(g_delivered.size(), 1u);
  EXPECT_EQ(g_delivered[0].action, engine::bridge::QUIT);
  EXPECT_EQ(g_delivered[0].value, "Y");
}

TEST_F(DesktopBridgeTest, OnlyWebAndMailLinksAreOpened) {
  // The scheme is matched without regard to case, and a line break rules a link out even when it
  // begins with https.
  const struct {
    const char* link;
    bool opened;
  } cases[] = {
      {"https://example.org/a?b=c", true},  {"HTTP://example.org", true},   {"mailto:a@b.c", true},
      {"file:///etc/passwd", false},        {"javascript:alert(1)", false}, {"-h", false},
      {"https://x\n--option", false},       {"", false},
  };
  for (const auto& c : cases) {
    opened_.clear();
    bridge_->actionVoid(engine::bridge::OPEN_URL, c.link);
    EXPECT_EQ(opened_.size(), c.opened ? 1u : 0u) << c.link;
    if (c.opened) {
      EXPECT_EQ(opened_[0], c.link);
    }
  }
}

TEST_F(DesktopBridgeTest, EmailBecomesAnEncodedMailtoLink) {
  // The fields are address, subject, body and attachment, split at the bars. Each is
  // percent-encoded, since a bare & would end the subject early: "Hello & bye" becomes
  // Hello%20%26%20bye. A mailto link has no field for files, so the attachment's path is added as
  // text after a blank line in the body.
  bridge_->actionVoid(engine::bridge::SEND_EMAIL, "support@velmora.example|Hello & bye|Line 1\nLine 2|/tmp/shot.jpg");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0],
            "mailto:support%40velmora.example?subject=Hello%20%26%20bye&body=Line%201%0ALine%202%0A%0AAttachment"
            "%3A%20%2Ftmp%2Fshot.jpg");

  opened_.clear();
  bridge_->actionVoid(engine::bridge::SEND_EMAIL, "a@b.c");
  ASSERT_EQ(opened_.size(), 1u);
  // With only an address there is no question mark and no empty subject or body.
  EXPECT_EQ(opened_[0], "mailto:a%40b.c");
}

TEST_F(DesktopBridgeTest, NoticesAreRecordedAndUnknownActionsRefused) {
  EXPECT_TRUE(bridge_->actionVoid(engine::bridge::STARTUP_NOTICE, ""));
  EXPECT_TRUE(bridge_->actionVoid(engine::bridge::UPDATE_MORE_GAME_DATA, ",1,VelmoraGames01"));
  EXPECT_FALSE(bridge_->actionVoid(99, ""));
  EXPECT_FALSE(bridge_->actionVoidCallback(98, 1, ""));
  // Refused actions are recorded as well: two accepted and two refused make four.
  ASSERT_EQ(bridge_->requests().size(), 4u);
  EXPECT_EQ(bridge_->requests()[1].text, ",1,VelmoraGames01");
}

}  // namespace

TEST_F(DesktopBridgeTest, TheARCameraAnswersWithTheCaptureLaidOverTheBackdrop) {
  // A blue backdrop, and a 16 x 16 capture: opaque red on the left half, clear on the right.
  constexpr int kSide = 16;
  // The backdrop is 8 x 4 pixels of 4 bytes, 128 bytes in all. The capture starts as all zeros,
  // which is fully transparent.
  std::vector<uint8_t> blue(kSide / 2 * kSide / 4 * 4), capture(kSide * kSide * 4, 0);
  for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
  for (int y = 0; y < kSide; ++y) {
    // Bytes 0 and 3 of a pixel are red and alpha. For x = 2, y = 1 the pixel starts at (16 + 2) *
    // 4 = 72.
    for (int x = 0; x < kSide / 2; ++x) capture[(y * kSide + x) * 4] = capture[(y * kSide + x) * 4 + 3] = 255;
  }
  fs::create_directories(root_ / "assets" / "desktop");
  engine::RefPtr<engine::Image> back(engine::Image::createWithRGBA(kSide / 2, kSide / 4, blue.data(), false));
  engine::RefPtr<engine::Image> front(engine::Image::createWithRGBA(kSide, kSide, capture.data(), false));
  ASSERT_TRUE(back->saveToFile((root_ / "assets" / settings_.arCameraBackdrop).string()));
  const std::string captureFile = (root_ / "capture.png").string();
  ASSERT_TRUE(front->saveToFile(captureFile));

  // The capture's path is the part before the first bar.
  EXPECT_TRUE(bridge_->actionVoidCallback(engine::bridge::SHOW_AR_CAMERA, 112, captureFile + "|0|0|0|0|0|"));
  EXPECT_TRUE(g_delivered.empty()) << "the photo comes at the host's input step";
  bridge_->deliverAnswers();
  ASSERT_EQ(g_delivered.size(), 1u);
  EXPECT_EQ(g_delivered[0].tag, 112);
  EXPECT_EQ(g_delivered[0].action, engine::bridge::SHOW_AR_CAMERA);
  engine::RefPtr<engine::Image> photo(engine::Image::createWithFile(g_delivered[0].value));
  ASSERT_NE(photo, nullptr) << g_delivered[0].value;
  // The backdrop has another size and shape, so this shows that the capture sets the size of the
  // photo.
  ASSERT_EQ(photo->getWidth(), kSide) << "the photo has the capture's size";
  ASSERT_EQ(photo->getHeight(), kSide);
  // Both samples lie in row 8, at columns 2 and 13, well away from the border at column 8 where
  // scaling could mix the colours.
  const uint8_t* left = photo->getData() + (8 * kSide + 2) * 4;
  const uint8_t* right = photo->getData() + (8 * kSide + 13) * 4;
  // Limits instead of exact values leave room for small colour changes on the way through scaling
  // and saving.
  EXPECT_GT(left[0], 200) << "the capture's red on the left";
  EXPECT_LT(left[2], 60);
  EXPECT_LT(right[0], 60) << "the backdrop's blue through the clear right";
  EXPECT_GT(right[2], 200);

  // Without a capture there is no photo: the answer comes empty.
  bridge_->actionVoidCallback(engine::bridge::SHOW_AR_CAMERA, 112, (root_ / "missing.png").string() + "|0|0|0|0|0|");
  bridge_->deliverAnswers();
  // The failure is delivered too, so whoever asked still gets an answer.
  ASSERT_EQ(g_delivered.size(), 2u);
  EXPECT_EQ(g_delivered[1].value, "");
}
