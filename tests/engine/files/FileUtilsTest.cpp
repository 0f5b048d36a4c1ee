/*
 * Checks path joining, lookup, reading, writing, listing and folder handling against real files in
 * a temporary folder. SetUp sets two search paths, patch before assets, both holding
 * sound/button.mp3, so that a lookup shows which one won. Reads go through the search paths, while
 * relative names for writing, creating and removing land in the writable folder. The fixture works
 * on the shared FileUtils instance, whose paths the base fixture restores afterwards.
 */
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "FilesTestSupport.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public FilesTest {
 protected:
  void SetUp() override {
    // The base must run first: it creates folder_ and saves the old search paths before they are
    // replaced below.
    FilesTest::SetUp();
    fs::create_directories(folder_ + "assets/sound");
    fs::create_directories(folder_ + "patch/sound");
    writeBytes(folder_ + "assets/sound/button.mp3", "base");
    writeBytes(folder_ + "assets/only-base.txt", "b");
    writeBytes(folder_ + "patch/sound/button.mp3", "patched");
    files().setSearchPaths({folder_ + "patch", folder_ + "assets"});
  }
  FileUtils& files() { return FileUtils::shared(); }
};

TEST(FileUtilsJoinPath, PutsExactlyOneSlashBetweenFolderAndName) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // Slashes at the seam collapse into one, also when the folder is nothing but slashes: "//" and
  // "a.png" give "/a.png". An empty folder adds nothing, so "a.png" stays relative, and an empty
  // name leaves "pics/" as it is.
  const Case cases[] = {
      {"pics", "a.png", "pics/a.png"},    {"pics/", "a.png", "pics/a.png"},
      {"pics//", "/a.png", "pics/a.png"}, {"/data/pics/", "sub/a.png", "/data/pics/sub/a.png"},
      {"/", "a.png", "/a.png"},           {"//", "a.png", "/a.png"},
      {"", "a.png", "a.png"},             {"", "/a.png", "/a.png"},
      {"pics/", "", "pics/"},             {"pics", "//", "pics/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUtils::joinPath(c.folder, c.name), c.joined) << '"' << c.folder << "\" + \"" << c.name << '"';
  }
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndAbsolutePathsPassThrough) {
  EXPECT_EQ(files().fullPathForFilename("sound/button.mp3"), folder_ + "patch/sound/button.mp3");
  EXPECT_EQ(files().fullPathForFilename("only-base.txt"), folder_ + "assets/only-base.txt");
  EXPECT_EQ(files().fullPathForFilename("missing.png"), "");
  EXPECT_EQ(files().fullPathForFilename(""), "");
  const std::string absolute = folder_ + "assets/only-base.txt";
  EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
  // An absolute path is returned only if the file exists.
  EXPECT_EQ(files().fullPathForFilename(folder_ + "nope"), "");

  EXPECT_TRUE(files().isFileExist("sound/button.mp3"));
  EXPECT_TRUE(files().isFileExist(absolute));
  EXPECT_FALSE(files().isFileExist("sound"));  // a folder is not a file
  EXPECT_TRUE(files().isDirectoryExist("sound"));
  EXPECT_FALSE(files().isDirectoryExist("only-base.txt"));
  // The path was set without a trailing slash and comes back with one.
  EXPECT_EQ(files().searchPaths().front(), folder_ + "patch/");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndFailsCleanlyOnMissingOnesAndFolders) {
  // The length is given because the constructor would otherwise stop at the first NUL. The zero
  // bytes and the CR LF must survive the read.
  const std::string binary("\x89PNG\0\r\n\x1a\0", 9);
  writeBytes(folder_ + "assets/pic.png", binary);
  std::vector<unsigned char> bytes{1, 2, 3};
  ASSERT_TRUE(files().getFileData("pic.png", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
  EXPECT_EQ(files().getStringFromFile("sound/button.mp3"), "patched");

  writeBytes(folder_ + "assets/empty.txt", "");
  EXPECT_TRUE(files().getFileData("empty.txt", bytes));
  EXPECT_TRUE(bytes.empty());

  bytes = {1};
  EXPECT_FALSE(files().getFileData("missing.json", bytes));
  // A failed read also clears the buffer, so old bytes cannot pass for file contents. An empty
  // file leaves the same empty buffer but returns true.
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(logged(LogLevel::Warning, "file not found: missing.json"));
  EXPECT_FALSE(files().getFileData("sound", bytes));  // a folder
  EXPECT_EQ(files().getStringFromFile("missing.json"), "");
}

TEST_F(FileUtilsTest, WritesAtomicallyIntoTheWritableFolder) {
  ASSERT_TRUE(files().writeFile("settings.txt", "first"));
  ASSERT_TRUE(files().writeFile("settings.txt", "second"));
  EXPECT_EQ(readBytes(folder_ + "settings.txt"), "second");
  struct stat info {};
  ASSERT_EQ(::stat((folder_ + "settings.txt").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0644u);

  // A target that cannot be replaced: the old contents stay, no temporary is left.
  fs::create_directories(folder_ + "busy");
  // A folder with something in it cannot be replaced by a file, so the write below has to fail.
  writeBytes(folder_ + "busy/keep", "x");
  EXPECT_FALSE(files().writeFile("busy", "new"));
  EXPECT_TRUE(logged(LogLevel::Error, "cannot write"));
  EXPECT_FALSE(files().writeFile("no/such/folder/file.txt", "new"));
  // The full listing would show a leftover temporary, and also a folder "no" if the failed write
  // had created its parents.
  EXPECT_EQ(entriesOf(folder_), (std::vector<std::string>{"assets", "busy", "patch", "settings.txt"}));
  EXPECT_EQ(readBytes(folder_ + "busy/keep"), "x");

  files().setWritablePath("");
  EXPECT_EQ(files().writablePath(), "");
  EXPECT_FALSE(files().writeFile("settings.txt", "lost"));
  EXPECT_TRUE(logged(LogLevel::Error, "no writable folder set"));
  EXPECT_TRUE(files().writeFile(folder_ + "absolute.txt", "ok"));  // absolute needs no folder
  EXPECT_EQ(readBytes(folder_ + "absolute.txt"), "ok");
}

TEST_F(FileUtilsTest, ListsPlainFilesWithTheSuffixSkippingHiddenOnesAndFolders) {
  const std::string pictures = folder_ + "assets/pics";
  fs::create_directories(pictures + "/folder.png");
  for (const char* name : {"b.png", "a.png", ".hidden.png", "c.jpg", "png"}) writeBytes(pictures + "/" + name, "");
  // Links are judged by what they point to: link.png leads to a folder and is skipped, alias.png
  // leads to a file and is listed. The file "png" lacks the dot and does not match ".png".
  fs::create_symlink(pictures + "/folder.png", pictures + "/link.png");
  fs::create_symlink(pictures + "/a.png", pictures + "/alias.png");

  std::vector<std::string> names;
  ASSERT_TRUE(files().listFiles("pics", ".png", names));  // an asset folder
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "alias.png", "b.png"}));

  std::vector<std::string> all{"kept"};
  ASSERT_TRUE(files().listFiles(pictures, "", all));  // absolute; appends
  // An empty suffix matches every visible plain file: a.png, alias.png, b.png, c.jpg and png make
  // 5, after the entry that was already there.
  EXPECT_EQ(all.size(), 1u + 5u);
  EXPECT_EQ(all.front(), "kept");

  std::vector<std::string> none{"kept"};
  EXPECT_FALSE(files().listFiles("no-such-folder", ".png", none));
  // Unlike getFileData, a failed listing leaves the caller's vector alone.
  EXPECT_EQ(none, (std::vector<std::string>{"kept"}));
}

TEST_F(FileUtilsTest, CreatesNestedFoldersAndRemovesFiles) {
  ASSERT_TRUE(files().createDirectory("photos/2026/"));
  EXPECT_TRUE(files().createDirectory("photos/2026"));  // already there
  struct stat info {};
  ASSERT_EQ(::stat((folder_ + "photos/2026").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // What both masks leave is write access for group and others, which must be off.
  EXPECT_EQ(info.st_mode & 0777 & ~0755u, 0u);  // 0755, less what the umask takes

  writeBytes(folder_ + "photos/file", "x");
  // An existing name counts as success only when it is a folder; a plain file in the way, as
  // target or as parent, is a failure.
  EXPECT_FALSE(files().createDirectory("photos/file"));
  EXPECT_FALSE(files().createDirectory("photos/file/inner"));

  EXPECT_TRUE(files().removeFile("photos/file"));
  EXPECT_FALSE(fs::exists(folder_ + "photos/file"));
  EXPECT_FALSE(files().removeFile("photos/file"));
  EXPECT_TRUE(logged(LogLevel::Warning, "cannot remove"));
}

}  // namespace
}  // namespace engine::testing
