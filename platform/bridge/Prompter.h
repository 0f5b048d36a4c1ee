// How the desktop stand-in asks the player a question: a real dialog in a
// window, or answers given in advance by the input script in headless runs.
#pragma once

#include <deque>
#include <string>

namespace platform {

class Prompter {
 public:
  virtual ~Prompter() = default;
  // True for "yes". `title` may be empty.
  virtual bool askYesNo(const std::string& title, const std::string& message) = 0;
  // A notice with a single OK button.
  virtual void tell(const std::string& message) = 0;
};

// Answers questions from a queue filled by the input script; an unexpected
// question is answered "no" with a log line, so a headless run never blocks.
class ScriptedPrompter : public Prompter {
 public:
  void queueAnswer(bool yes) { answers_.push_back(yes); }
  void forgetAnswers() { answers_.clear(); }
  size_t pendingAnswers() const { return answers_.size(); }
  bool askYesNo(const std::string& title, const std::string& message) override;
  void tell(const std::string& message) override;

 private:
  std::deque<bool> answers_;
};

// Shows SDL message boxes (needs SDL's video subsystem).
class SdlPrompter : public Prompter {
 public:
  bool askYesNo(const std::string& title, const std::string& message) override;
  void tell(const std::string& message) override;
};

}  // namespace platform
