/*
 * Checks how the toolkit learns about the device, lists, copies and deletes files, and builds its
 * date text, using the fixture's recording bridge and fake clock. Answers are planted in
 * bridge.textAnswers before a call, and bridge.requests then shows whether the companion part was
 * asked. Folder listing takes one of two routes: the relative folder goes over the bridge, while a
 * folder under the writable path is read from the file system.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "toolkit/KQUtils.h"
#include "toolkit/ToolkitTest.h"
#include "engine/platform/BridgeActions.h"

namespace {

class KQUtilsDeviceFilesTest : public ToolkitTest {
 protected:
  // The unnamed stream is destroyed at the end of the statement, so the file is flushed and closed
  // before a later call reads it.
  void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

TEST_F(KQUtilsDeviceFilesTest, DeviceClassFollowsTheReportedType) {
  const struct {
    const char* type;
    bool iPhone5, small, low;
  } cases[] = {
      {"iPhone", false, true, true},       {"iPhone5", true, true, false}, {"iPhone4S", false, true, false},
      {"Android 12", false, false, true},  {"Android", false, false, true}, {"Desktop", false, false, false},
      {"", false, false, false},
  };
  for (const auto& c : cases) {
    // The type is cached inside KQUtils, so without this reset the later rows would still be
    // judged by the first row's type. Clearing the requests makes the count below cover one row.
    KQUtils::resetDeviceCache();
    bridge.requests.clear();
    bridge.textAnswers[engine::bridge::DEVICE_TYPE] = c.type;
    EXPECT_EQ(KQUtils::isIPhone5(), c.iPhone5) << c.type;
    EXPECT_EQ(KQUtils::isSmallScreen(), c.small) << c.type;
    EXPECT_EQ(KQUtils::isLowPerformanceDevice(), c.low) << c.type;
    EXPECT_EQ(bridge.requests.size(), 1u) << "the type is asked once, then cached";
  }
}

TEST_F(KQUtilsDeviceFilesTest, AssetFolderListingComesFromTheCompanionPart) {
  // The answer is split at the bars and the piece after the last bar is dropped, so only b.png and
  // a.png are kept, each with the folder and a slash in front.
  bridge.textAnswers[engine::bridge::FOLDER_FILES] = "b.png|a.png|incomplete";
  std::vector<std::string> list = {"z/kept.png"};
  // Order 0 appends the names as they arrive, behind what the list already holds.
  KQUtils::getFolderFiles("games", list, ".png", 0);
  EXPECT_EQ(list, (std::vector<std::string>{"z/kept.png", "games/b.png", "games/a.png"}));
  EXPECT_EQ(bridge.requests.back(), (RecordingBridge::Request{'r', engine::bridge::FOLDER_FILES, 0, "games|.png"}));

  KQUtils::getFolderFiles("games", list, ".png", 1);
  EXPECT_EQ(list.front(), "games/a.png") << "order 1 sorts the whole list";
  EXPECT_EQ(list.back(), "z/kept.png");

  std::vector<std::string> reversed;
  // With order 2 the answer b.png, a.png comes out as a.png, b.png, so a descending sort would
  // fail here.
  KQUtils::getFolderFiles("games", reversed, ".png", 2);
  EXPECT_EQ(reversed, (std::vector<std::string>{"games/a.png", "games/b.png"}));

  std::vector<std::string> slashed;
  KQUtils::getFolderFiles("games/", slashed, ".png", 1);
  EXPECT_EQ(slashed, (std::vector<std::string>{"games/a.png", "games/b.png"})) << "a trailing slash adds none";

  bridge.textAnswers[engine::bridge::FOLDER_FILES] = "no bar at all";
  std::vector<std::string> none;
  KQUtils::getFolderFiles("games", none, ".png", 1);
  EXPECT_TRUE(none.empty());
}

TEST_F(KQUtilsDeviceFilesTest, AppDataFoldersAreReadDirectly) {
  const std::string shots = KQUtils::getWritableFolderPath("shots");
  EXPECT_TRUE(std::filesystem::is_directory(shots));
  write(shots + "/2.png", "x");
  write(shots + "/1.png", "x");
  write(shots + "/.hidden.png", "x");
  write(shots + "/notes.txt", "x");
  // A directory with a matching name must be left out, just like the hidden file and the text
  // file.
  std::filesystem::create_directory(shots + "/dir.png");
  std::vector<std::string> list;
  KQUtils::getFolderFiles(shots, list, ".png", 1);
  EXPECT_EQ(list, (std::vector<std::string>{shots + "/1.png", shots + "/2.png"}));
  std::vector<std::string> slashed;
  KQUtils::getFolderFiles(shots + "/", slashed, ".png", 1);
  EXPECT_EQ(slashed, list) << "a trailing slash adds none";
  EXPECT_TRUE(bridge.requests.empty());

  // A folder that cannot be opened reports it and leaves the caller's list as it was, in any order.
  for (int order : {0, 1, 2}) {
    // This order is neither sorted nor symmetric, so sorting or reversing the list despite the
    // failure would show up below.
    std::vector<std::string> kept = {"b.png", "a.png", "c.png"};
    EXPECT_FALSE(KQUtils::getFolderFiles(shots + "/missing", kept, ".png", order)) << "order " << order;
    EXPECT_EQ(kept, (std::vector<std::string>{"b.png", "a.png", "c.png"})) << "order " << order;
  }
  EXPECT_TRUE(KQUtils::getFolderFiles(shots, list, ".png", 0));
}

TEST_F(KQUtilsDeviceFilesTest, FilesAreCopiedAndDeleted) {
  const std::string from = (folder_ / "from.bin").string();
  const std::string to = (folder_ / "to.bin").string();
  // The length is given because the second byte is zero; built from the literal alone, the string
  // would end after the first letter.
  const std::string bytes("a\0b\xff", 4);
  write(from, bytes);
  ASSERT_TRUE(KQUtils::copyFile(from, to));
  std::ifstream in(to, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  EXPECT_TRUE(KQUtils::fileExists(to));
  // Success is 0 here, and a file that is already gone gives another value, whereas copyFile
  // returns true on success.
  EXPECT_EQ(KQUtils::deleteFile(to), 0);
  EXPECT_FALSE(KQUtils::fileExists(to));
  EXPECT_NE(KQUtils::deleteFile(to), 0);
  EXPECT_FALSE(KQUtils::copyFile((folder_ / "missing").string(), to));
}

TEST_F(KQUtilsDeviceFilesTest, TemporaryFolderAndDateComeFromThePlatform) {
  bridge.textAnswers[engine::bridge::TEMPORARY_FOLDER] = "/tmp/velmora";
  EXPECT_EQ(KQUtils::getTemporaryFolderPath(), "/tmp/velmora");
  // One second before midnight: advancing by 1000 ms moves the date from the 7th to the 8th. Month
  // and day are padded to two digits.
  clock.setLocalDateTime({2026, 3, 7, 23, 59, 59});
  EXPECT_EQ(KQUtils::getSystemYMD(), "20260307");
  clock.advance(1000);
  EXPECT_EQ(KQUtils::getSystemYMD(), "20260308");
}

}  // namespace
