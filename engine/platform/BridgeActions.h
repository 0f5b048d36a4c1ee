// The numbers of the bridge to the platform's companion part: every request
// the game sends (with the argument text it carries) and the answers that are
// handled before any receiver sees them. One set for the game, the desktop
// stand-in and the tests; every other number is unused.
#pragma once

namespace engine::bridge {

// ---- Requests without an answer (PlatformBridge::actionVoid) -----------------
constexpr int OPEN_URL = 1;                 // the link
constexpr int SEND_EMAIL = 2;               // "address|subject|body|attachment", trailing fields optional
constexpr int FACEBOOK_UPLOAD_PHOTO = 8;    // "service id|file|text": share the picture
constexpr int STARTUP_NOTICE = 14;          // empty: sent by the splash
// Empty: the companion part asks whether to quit and answers with this same
// action when the player says yes, which ends the game.
constexpr int QUIT = 16;
constexpr int PICTURE_SAVED = 17;           // the saved file: it becomes visible in the gallery
constexpr int SHOW_MORE_GAME_BUTTON = 19;   // "x,y,width,height,flag,service id,link" in device pixels
constexpr int HIDE_MORE_GAME_BUTTON = 20;   // empty
constexpr int UPDATE_MORE_GAME_DATA = 21;   // "folder,1|0,identifier"
constexpr int CHECK_RATING_ON_STARTUP = 22; // "title,message,link,1|0"
constexpr int PROMPT_FOR_RATING = 23;       // as CHECK_RATING_ON_STARTUP
constexpr int SHOW_MORE_GAME_DIALOG = 25;   // "identifier,link"
constexpr int SAVED_NOTICE = 34;            // empty: "the picture was saved"
constexpr int ANALYTICS_EVENT = 43;         // "name,value,..."

// ---- Requests answered later (PlatformBridge::actionVoidCallback) ------------
constexpr int SHOW_MESSAGE_YES_NO = 3;      // "message" or "title|message"; the answer starts with "Y" for yes
constexpr int SHOW_MESSAGE = 7;             // the message; its answer is dropped
constexpr int SHOW_AR_CAMERA = 30;          // "text|five flags|final text"; answered with a photo file

// ---- Requests with a text answer (PlatformBridge::actionReturnString) ---------
constexpr int ALBUM_FOLDER = 5;             // album name -> the album's folder
constexpr int APP_VERSION = 18;             // empty -> version text
constexpr int DEVICE_MODEL = 26;            // empty -> model text
constexpr int FOLDER_FILES = 28;            // "asset folder|suffix" -> names, each followed by "|"
constexpr int DEVICE_TYPE = 33;             // empty -> device-class text
constexpr int TEMPORARY_FOLDER = 40;        // empty -> folder for temporary files

// ---- Answers handled on arrival ----------------------------------------------------
constexpr int POST_NOTIFICATION = 56;       // action: "name,text" posts the notification
constexpr int RESTORE_SOUND = 76;           // action: sound back after an interruption
constexpr int PURGE_TEXTURES_TAG = 15;      // tag (whatever the action): drop unused textures

}  // namespace engine::bridge
