/*
 * Reads an input script into a list of commands in frame order, and writes single events back as
 * script lines. parse goes line by line with a running frame number that "frame N" sets and "wait"
 * advances, and a LineReader turns the remaining words into commands appended to a shared list;
 * the seed and the start date are kept apart from it. The list is sorted at the end and moved into
 * `out` only when all lines were good, so a failed parse leaves `out` as it was. formatScriptLine
 * uses the words LineReader accepts, which lets a recording be replayed.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/input/ParseNumber.h"

namespace platform {
namespace {

using Type = InputEvent::Type;

constexpr int DEFAULT_DRAG_FRAMES = 10;
// Each frame of a drag becomes a command of its own, so this bounds what one line can add: 3600
// moves, a down and an up.
constexpr int MAX_DRAG_FRAMES = 3600;
// Far beyond any run (about 19 days at 60 frames a second), and far from
// overflowing when a tap or drag adds its later steps.
constexpr uint64_t MAX_FRAME = 100'000'000;

// The words are views into `line` and must not outlive the text behind it. A '#' cuts the line
// wherever it stands, even inside a word: "tap 1 2#x" reads as "tap 1 2". Counting '\r' as a blank
// lets files with CRLF line ends parse alike.
std::vector<std::string_view> splitWords(std::string_view line) {
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave an empty stretch at the end of the line, which is not a word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// With no slash and no leading dot, a name cannot point into another folder: "room-1.a" passes,
// "../a" and ".a" do not.
bool isSafeName(std::string_view name) {
  return !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
  });
}

// "YYYY-MM-DD" naming a real date (no 31st of April) into `date`'s day fields.
bool parseDate(std::string_view text, engine::LocalDateTime& date) {
  // The fields are cut at fixed positions, so months and days need their leading zero: "2024-2-9"
  // is too short and is refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int year = 0, month = 0, day = 0;
  if (!parseNumber(text.substr(0, 4), year) || !parseNumber(text.substr(5, 2), month) ||
      !parseNumber(text.substr(8, 2), day) || year < 1970 || month < 1 || month > 12 || day < 1) {
    return false;
  }
  // February is listed with 29 days; the test below takes the 29th away in ordinary years.
  static constexpr int DAYS_IN_MONTH[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years, 2023 and 2100 are not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > DAYS_IN_MONTH[month - 1] || (month == 2 && day == 29 && !leap)) return false;
  // Written only after all checks, so a refused date leaves the caller's fields alone; the time of
  // day is not touched.
  date.year = year;
  date.month = month;
  date.day = day;
  return true;
}

// Turns the words of one line (after any "frame N") into commands.
class LineReader {
 public:
  // A reader lives for one line, but the references belong to parse and carry the frame, the
  // commands, the seed and the date from line to line.
  LineReader(std::vector<std::string_view> words, uint64_t& frame, std::vector<ScriptCommand>& out,
             std::optional<uint32_t>& seed, std::optional<engine::LocalDateTime>& startDate)
      : words_(std::move(words)), frame_(frame), out_(out), seed_(seed), startDate_(startDate) {}

  // Empty on success, otherwise what is wrong.
  std::string read() {
    // Blank lines, comment lines and a bare "frame 30" end up here; the last has already moved the
    // running frame.
    if (words_.empty()) return {};
    const std::string_view command = words_[0];
    if (command == "wait") return readWait();
    if (command == "tap") return readTap();
    if (command == "drag") return readDrag();
    if (command == "down") return readTouch(Type::TouchBegan);
    if (command == "move") return readTouch(Type::TouchMoved);
    if (command == "up") return readTouch(Type::TouchEnded);
    if (command == "cancel") return readTouch(Type::TouchCancelled);
    if (command == "key") return readKey();
    if (command == "background") return readPlain(Type::Background);
    if (command == "foreground") return readPlain(Type::Foreground);
    if (command == "shot") return readShot();
    if (command == "answer") return readAnswer();
    if (command == "seed") return readSeed();
    if (command == "date") return readDate();
    if (command == "next-day") {
      if (words_.size() != 1) return "next-day takes no arguments";
      out_.push_back({frame_, ScriptCommand::Kind::NextDay, {}, {}});
      return {};
    }
    if (command == "quit") {
      if (words_.size() != 1) return "quit takes no arguments";
      out_.push_back({frame_, ScriptCommand::Kind::Quit, {}, {}});
      return {};
    }
    return "unknown command '" + std::string(command) + "'";
  }

 private:
  std::string readWait() {
    uint64_t frames = 0;
    if (words_.size() != 2 || !parseNumber(words_[1], frames)) return "expected: wait FRAMES";
    // Compared by subtraction because frame_ + frames could wrap around for a huge wait. frame_
    // stays within MAX_FRAME, so the difference cannot go below zero: at frame 99999990, "wait 10"
    // passes and "wait 11" is refused.
    if (frames > MAX_FRAME - frame_) return "wait goes past frame " + std::to_string(MAX_FRAME);
    frame_ += frames;
    return {};
  }

  // Design point from words i and i + 1.
  bool point(size_t i, engine::Vec2& at) const {
    // Reads both words without a bounds check, so callers test the word count first. On failure
    // `at` may be half written, and the callers drop it.
    return parseNumber(words_[i], at.x) && parseNumber(words_[i + 1], at.y);
  }

  // Optional touch id at word i (the mouse's when absent).
  bool touchId(size_t i, int& id) const {
    id = MOUSE_TOUCH_ID;
    if (i >= words_.size()) return true;
    // Accepts 0 to 15, which keeps the id a valid index for a table of MAX_TOUCH_IDS entries.
    return parseNumber(words_[i], id) && id >= 0 && id < MAX_TOUCH_IDS;
  }

  // Empty when a command whose last step comes `steps` frames later still
  // ends by the last frame a script may use (so that its recording replays).
  std::string pastLastFrame(uint64_t steps) const {
    if (steps <= MAX_FRAME - frame_) return {};
    return std::string(words_[0]) + " ends after frame " + std::to_string(MAX_FRAME);
  }

  // Sets only the frame and the event; the command's other fields keep their defaults.
  void touch(uint64_t frame, Type type, int id, engine::Vec2 at) {
    ScriptCommand c;
    c.frame = frame;
    c.event.type = type;
    c.event.touchId = id;
    c.event.location = at;
    out_.push_back(c);
  }

  std::string readTap() {
    engine::Vec2 at;
    int id = 0;
    if (words_.size() < 3 || words_.size() > 4 || !point(1, at) || !touchId(3, id)) return "expected: tap X Y [ID]";
    if (std::string late = pastLastFrame(1); !late.empty()) return late;
    // A tap at frame 100 goes down at 100 and up at 101. The running frame stays at 100, so the
    // next line starts there too unless it waits.
    touch(frame_, Type::TouchBegan, id, at);
    touch(frame_ + 1, Type::TouchEnded, id, at);
    return {};
  }

  std::string readDrag() {
    engine::Vec2 from, to;
    int frames = DEFAULT_DRAG_FRAMES;
    if (words_.size() < 5 || words_.size() > 6 || !point(1, from) || !point(3, to) ||
        (words_.size() == 6 && (!parseNumber(words_[5], frames) || frames < 1 || frames > MAX_DRAG_FRAMES))) {
      return "expected: drag X1 Y1 X2 Y2 [FRAMES 1-" + std::to_string(MAX_DRAG_FRAMES) + "]";
    }
    if (std::string late = pastLastFrame(static_cast<uint64_t>(frames)); !late.empty()) return late;
    touch(frame_, Type::TouchBegan, MOUSE_TOUCH_ID, from);
    // "drag 0 0 100 0 4" at frame 20 moves to x = 25, 50, 75 and 100 on frames 21 to 24, and lifts
    // on 24 as well. Starting at 1 avoids a move that repeats the down point.
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      touch(frame_ + i, Type::TouchMoved, MOUSE_TOUCH_ID, from + (to - from) * t);
    }
    touch(frame_ + frames, Type::TouchEnded, MOUSE_TOUCH_ID, to);
    return {};
  }

  std::string readTouch(Type type) {
    engine::Vec2 at;
    int id = 0;
    if (words_.size() < 3 || words_.size() > 4 || !point(1, at) || !touchId(3, id)) {
      return "expected: " + std::string(words_[0]) + " X Y [ID 0-" + std::to_string(MAX_TOUCH_IDS - 1) + "]";
    }
    touch(frame_, type, id, at);
    return {};
  }

  std::string readKey() {
    if (words_.size() != 2 || (words_[1] != "back" && words_[1] != "menu")) return "expected: key back|menu";
    // The key's name is the second word, hence the count of 2 for readPlain, which otherwise
    // expects the command alone.
    return readPlain(words_[1] == "back" ? Type::KeyBack : Type::KeyMenu, 2);
  }

  std::string readPlain(Type type, size_t wordCount = 1) {
    if (words_.size() != wordCount) return std::string(words_[0]) + ": unexpected arguments";
    ScriptCommand c;
    c.frame = frame_;
    c.event.type = type;
    out_.push_back(c);
    return {};
  }

  std::string readAnswer() {
    if (words_.size() != 2 || (words_[1] != "yes" && words_[1] != "no")) return "expected: answer yes|no";
    ScriptCommand c;
    c.frame = frame_;
    c.kind = ScriptCommand::Kind::Answer;
    c.yes = words_[1] == "yes";
    out_.push_back(c);
    return {};
  }

  std::string readShot() {
    if (words_.size() > 2 || (words_.size() == 2 && !isSafeName(words_[1]))) {
      return "expected: shot [NAME of letters, digits, '-', '_', '.']";
    }
    ScriptCommand c;
    c.frame = frame_;
    c.kind = ScriptCommand::Kind::Shot;
    // Without a name in the script, c.name stays empty.
    if (words_.size() == 2) c.name = std::string(words_[1]);
    out_.push_back(c);
    return {};
  }

  std::string readSeed() {
    uint32_t seed = 0;
    if (words_.size() != 2 || !parseNumber(words_[1], seed)) return "expected: seed N, N from 0 to 4294967295";
    // Tests whether a seed is present, not its value, so a first "seed 0" also makes a second one
    // an error. The seed holds for the whole script, whatever frame its line stands at.
    if (seed_) return "the seed is given twice";
    seed_ = seed;
    return {};
  }

  std::string readDate() {
    engine::LocalDateTime date;
    date.hour = 12;  // noon: a run of a few game hours stays on its date
    if (words_.size() != 2 || !parseDate(words_[1], date)) return "expected: date YYYY-MM-DD, a real date";
    if (startDate_) return "the date is given twice";
    startDate_ = date;
    return {};
  }

  std::vector<std::string_view> words_;
  // A reference, so that a wait moves the start of the lines that follow.
  uint64_t& frame_;
  std::vector<ScriptCommand>& out_;
  std::optional<uint32_t>& seed_;
  std::optional<engine::LocalDateTime>& startDate_;
};

}  // namespace

bool InputScript::parse(std::string_view text, InputScript& out, ScriptError& error) {
  std::vector<ScriptCommand> commands;
  std::optional<uint32_t> seed;
  std::optional<engine::LocalDateTime> startDate;
  uint64_t frame = 0;
  int lineNumber = 0;
  size_t start = 0;
  // The <= gives a last line without a newline its turn, and empty text one empty line. For
  // "quit\n" the second pass starts at 5, the text's size, reads an empty line and sets start to
  // 6, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Counts blank and comment lines too, so the number matches an editor's, from 1; load reports
    // 0 when the file itself cannot be read.
    ++lineNumber;
    std::vector<std::string_view> words = splitWords(text.substr(start, end - start));
    start = end + 1;
    if (!words.empty() && words[0] == "frame") {
      uint64_t at = 0;
      if (words.size() < 2 || !parseNumber(words[1], at) || at > MAX_FRAME) {
        error = {lineNumber, "expected: frame N [command], N at most " + std::to_string(MAX_FRAME)};
        return false;
      }
      // The same frame again is fine, an earlier one is not. Waits count as well: after "frame 10"
      // and "wait 5", "frame 12" is refused because the script already stands at 15.
      if (at < frame) {
        error = {lineNumber, "frame " + std::to_string(at) + " comes before frame " + std::to_string(frame)};
        return false;
      }
      frame = at;
      words.erase(words.begin(), words.begin() + 2);
    }
    if (std::string message = LineReader(std::move(words), frame, commands, seed, startDate).read(); !message.empty()) {
      error = {lineNumber, std::move(message)};
      return false;
    }
  }
  // A tap's or drag's later steps may fall after commands of later lines.
  std::stable_sort(commands.begin(), commands.end(), [](const ScriptCommand& a, const ScriptCommand& b) {
    // Within one frame, commands meant for after the draw go behind the others. Those that still
    // tie keep the order of the script, which holds a drag's last move ahead of its up.
    return a.frame != b.frame ? a.frame < b.frame : !a.isAfterDraw() && b.isAfterDraw();
  });
  out.commands_ = std::move(commands);
  out.seed_ = seed;
  out.startDate_ = startDate;
  return true;
}

bool InputScript::load(const std::string& path, InputScript& out, ScriptError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {0, "cannot read " + path};
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lasts until parse returns, and the commands copy the names they keep, so
  // no view into it is left behind.
  return parse(text.str(), out, error);
}

// Keys and trips to the background return from inside the switch; the four touch types leave it
// with their word set and share the format at the end.
std::string formatScriptLine(uint64_t frame, const InputEvent& event) {
  char line[96];
  const auto f = static_cast<unsigned long long>(frame);
  const char* touchWord = nullptr;
  switch (event.type) {
    case Type::TouchBegan: touchWord = "down"; break;
    case Type::TouchMoved: touchWord = "move"; break;
    case Type::TouchEnded: touchWord = "up"; break;
    case Type::TouchCancelled: touchWord = "cancel"; break;
    case Type::KeyBack: std::snprintf(line, sizeof line, "frame %llu key back", f); return line;
    case Type::KeyMenu: std::snprintf(line, sizeof line, "frame %llu key menu", f); return line;
    case Type::Background: std::snprintf(line, sizeof line, "frame %llu background", f); return line;
    case Type::Foreground: std::snprintf(line, sizeof line, "frame %llu foreground", f); return line;
  }
  // Nine significant digits are enough to read a float back exactly, so a replayed touch lands on
  // the recorded point. The id is written even for the mouse, where the script could leave it out.
  std::snprintf(line, sizeof line, "frame %llu %s %.9g %.9g %d", f, touchWord, event.location.x, event.location.y,
                event.touchId);
  return line;
}

}  // namespace platform
