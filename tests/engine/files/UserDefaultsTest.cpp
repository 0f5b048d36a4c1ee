/*
 * Checks that the settings store holds its values in memory until flush() writes them to a
 * property list in the test's writable folder. Tests set values in one store and read them through
 * a second store opened on the same name, so whatever the second one sees has been through the
 * disk. Others damage the file or move its folder and then look at the log and at the bytes left
 * behind.
 */
#include <filesystem>

#include "FilesTestSupport.h"
#include "engine/files/UserDefaults.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class UserDefaultsTest : public FilesTest {
 protected:
  // The shared store goes before the base fixture cleans up, so the next test's first shared()
  // call builds a new one instead of meeting values left in memory.
  void TearDown() override {
    UserDefaults::resetShared();
    FilesTest::TearDown();
  }
  std::string storePath() const { return folder_ + "UserDefaults.plist"; }
};

TEST_F(UserDefaultsTest, FlushedValuesSurviveARestart) {
  {
    UserDefaults store("UserDefaults.plist");
    EXPECT_TRUE(logged(LogLevel::Info, "no settings file yet"));
    EXPECT_TRUE(store.getBool("_firstRun", true));  // defaults before anything is stored
    EXPECT_EQ(store.getInt("isBGMusicMute"), 0);
    EXPECT_EQ(store.getString("lastDay", "none"), "none");
    store.setInt("isBGMusicMute", 1);
    store.setBool("_firstRun2", false);
    store.setString("lastDay", "20261222");
    store.setFloat("volume", 0.7f);
    store.setDouble("ratio", 0.1);
    store.setInt("days", -2);
    ASSERT_TRUE(store.flush());
  }
  UserDefaults reopened("UserDefaults.plist");
  EXPECT_EQ(reopened.getInt("isBGMusicMute"), 1);
  // The fallback is the opposite of the stored value, so a lost key would show up as true.
  EXPECT_FALSE(reopened.getBool("_firstRun2", true));
  EXPECT_TRUE(reopened.getBool("_firstRun", true));
  EXPECT_EQ(reopened.getString("lastDay"), "20261222");
  EXPECT_FLOAT_EQ(reopened.getFloat("volume"), 0.7f);
  EXPECT_DOUBLE_EQ(reopened.getDouble("ratio"), 0.1);
  EXPECT_EQ(reopened.getInt("days"), -2);
  EXPECT_TRUE(reopened.contains("days"));
  EXPECT_FALSE(reopened.contains("salonInt"));
}

TEST_F(UserDefaultsTest, ValuesOnlyReachTheDiskOnFlush) {
  UserDefaults store("UserDefaults.plist");
  store.setInt("gameInt", 3);
  EXPECT_FALSE(fs::exists(storePath()));
  // The temporary store reads the disk, so it falls back to -1 while the 3 is still only in the
  // memory of the first store.
  EXPECT_EQ(UserDefaults("UserDefaults.plist").getInt("gameInt", -1), -1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(UserDefaults("UserDefaults.plist").getInt("gameInt", -1), 3);
  EXPECT_EQ(entriesOf(folder_), (std::vector<std::string>{"UserDefaults.plist"}));  // no temporaries
}

TEST_F(UserDefaultsTest, CorruptFileGivesDefaultsAndIsKeptAside) {
  const std::string corrupt = readBytes(fixture("corrupt.plist"));
  writeBytes(storePath(), corrupt);
  UserDefaults store("UserDefaults.plist");
  EXPECT_TRUE(logged(LogLevel::Error, "is corrupt"));
  EXPECT_EQ(store.getInt("isBGMusicMute", -1), -1);
  // The copy is made on opening, before anything is flushed. The flush below replaces the main
  // file, after which the copy alone holds the damaged bytes.
  EXPECT_EQ(readBytes(storePath() + ".corrupt"), corrupt);
  EXPECT_EQ(readBytes(storePath()), corrupt);  // untouched until the next flush

  store.setInt("isEffectMute", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(UserDefaults("UserDefaults.plist").getInt("isEffectMute"), 1);
  EXPECT_EQ(readBytes(storePath() + ".corrupt"), corrupt);
}

TEST_F(UserDefaultsTest, RootThatIsNotADictionaryCountsAsCorrupt) {
  writeBytes(storePath(), readBytes(fixture("array.plist")));
  UserDefaults store("UserDefaults.plist");
  EXPECT_TRUE(logged(LogLevel::Error, "is corrupt"));
  EXPECT_TRUE(fs::exists(storePath() + ".corrupt"));
}

TEST_F(UserDefaultsTest, FailedFlushKeepsTheOldFileAndTheValues) {
  UserDefaults store("UserDefaults.plist");
  store.setString("lastDay", "20261221");
  ASSERT_TRUE(store.flush());
  const std::string before = readBytes(storePath());
  // A half-written temporary from an interrupted flush is not what is loaded.
  writeBytes(storePath() + ".tmpAbCdEf", "<?xml version=\"1.0\"?><plist><dict><key>lastDay</key><str");
  EXPECT_EQ(UserDefaults("UserDefaults.plist").getString("lastDay"), "20261221");
  fs::remove(storePath() + ".tmpAbCdEf");

  // The folder disappears: the flush fails, the file is as it was, the value stays.
  const std::string moved = folder_.substr(0, folder_.size() - 1) + "-moved";
  // The new name is folder_ without its final slash plus a suffix, which makes it a sibling. With
  // the slash kept it would lie inside the folder being renamed, and the rename would fail.
  fs::rename(folder_, moved);
  store.setString("lastDay", "20261222");
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(logged(LogLevel::Error, "cannot create a temporary file for " + storePath()));
  fs::rename(moved, folder_);
  EXPECT_EQ(readBytes(storePath()), before);
  EXPECT_EQ(store.getString("lastDay"), "20261222");
  // No second setString is needed: the value from the failed flush is still held and is written
  // now.
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(UserDefaults("UserDefaults.plist").getString("lastDay"), "20261222");
}

TEST_F(UserDefaultsTest, SharedStoreLivesInTheWritableFolder) {
  UserDefaults::shared().setBool("playerSurveyGender", true);
  ASSERT_TRUE(UserDefaults::shared().flush());
  EXPECT_EQ(UserDefaults::shared().filePath(), storePath());
  UserDefaults::resetShared();
  EXPECT_TRUE(UserDefaults::shared().getBool("playerSurveyGender"));

  UserDefaults::resetShared();
  // The path is emptied between the reset and the next shared() call, so the new store starts
  // without a folder. It still works in memory, but flush() reports failure.
  FileUtils::shared().setWritablePath("");
  UserDefaults& memoryOnly = UserDefaults::shared();
  EXPECT_TRUE(logged(LogLevel::Error, "no writable folder set"));
  memoryOnly.setInt("days", 1);
  EXPECT_EQ(memoryOnly.getInt("days"), 1);
  EXPECT_FALSE(memoryOnly.flush());
}

}  // namespace
}  // namespace engine::testing
