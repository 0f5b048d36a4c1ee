/*
 * Puts questions and notices to the player, either from a queue of prepared answers or in SDL
 * message boxes. Both kinds of prompter answer "no" when they cannot get a real answer, so a
 * caller needs no separate error case.
 */
#include "platform/bridge/Prompter.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace platform {

namespace {
constexpr const char* kLogTag = "DesktopBridge";
constexpr const char* kAppTitle = "Velmora";
}  // namespace

bool ScriptedPrompter::askYesNo(const std::string& title, const std::string& message) {
  if (answers_.empty()) {
    engine::logInfo(kLogTag, "question \"%s\" \"%s\": no scripted answer, answering no", title.c_str(),
                    message.c_str());
    return false;
  }
  // Answers are used up in the order they were queued, whatever the question is.
  const bool yes = answers_.front();
  answers_.pop_front();
  engine::logInfo(kLogTag, "question \"%s\": scripted answer %s", message.c_str(), yes ? "yes" : "no");
  return yes;
}

void ScriptedPrompter::tell(const std::string& message) {
  engine::logInfo(kLogTag, "message: %s", message.c_str());
}

bool SdlPrompter::askYesNo(const std::string& title, const std::string& message) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  const std::string shownTitle = title.empty() ? kAppTitle : title;
  // The box belongs to the window of the current GL context, if there is one.
  const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, SDL_GL_GetCurrentWindow(), shownTitle.c_str(),
                                  message.c_str(), SDL_arraysize(buttons), buttons, nullptr};
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    engine::logWarning(kLogTag, "cannot show a question dialog (%s): answering no", SDL_GetError());
    return false;
  }
  // Only the id of the Yes button counts as consent; any other result is a no.
  return pressed == 1;
}

void SdlPrompter::tell(const std::string& message) {
  // When the box cannot be shown, the text still reaches the log.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kAppTitle, message.c_str(), SDL_GL_GetCurrentWindow()) != 0) {
    engine::logInfo(kLogTag, "message: %s", message.c_str());
  }
}

}  // namespace platform
