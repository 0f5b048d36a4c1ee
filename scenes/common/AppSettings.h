// Build settings of the app: the links, addresses and service identifiers the
// game passes to the platform's companion part. Change them here (or with
// -D at build time); nothing else in the code spells them out.
#pragma once

#ifndef VELMORA_MORE_GAMES_SERVICE_ID
#define VELMORA_MORE_GAMES_SERVICE_ID "VelmoraGames01"  // 14 characters
#endif
#ifndef VELMORA_STORE_LINK
#define VELMORA_STORE_LINK "https://play.google.com/store/apps/details?id=com.velmora.princess"
#endif
#ifndef VELMORA_SOCIAL_LINK
#define VELMORA_SOCIAL_LINK "https://www.facebook.com/velmoragames"
#endif
#ifndef VELMORA_FEEDBACK_ADDRESS
#define VELMORA_FEEDBACK_ADDRESS "support@velmora.example"
#endif
#ifndef VELMORA_FEEDBACK_SUBJECT
#define VELMORA_FEEDBACK_SUBJECT "Velmora Princess Salon feedback, version "
#endif
#ifndef VELMORA_SHARE_SUBJECT
#define VELMORA_SHARE_SUBJECT "My princess from Velmora"
#endif
#ifndef VELMORA_SHARE_TEXT
#define VELMORA_SHARE_TEXT "Look at the princess I made over in Velmora!"
#endif
#ifndef VELMORA_SHARE_SERVICE_ID
#define VELMORA_SHARE_SERVICE_ID "velmora-share"
#endif

namespace app_settings {
inline constexpr const char* MORE_GAMES_SERVICE_ID = VELMORA_MORE_GAMES_SERVICE_ID;
inline constexpr const char* STORE_LINK = VELMORA_STORE_LINK;
inline constexpr const char* SOCIAL_LINK = VELMORA_SOCIAL_LINK;
inline constexpr const char* FEEDBACK_ADDRESS = VELMORA_FEEDBACK_ADDRESS;
inline constexpr const char* FEEDBACK_SUBJECT = VELMORA_FEEDBACK_SUBJECT;
inline constexpr const char* SHARE_SERVICE_ID = VELMORA_SHARE_SERVICE_ID;
// The subject and text a room's snapshot is e-mailed or shared with.
inline constexpr const char* SHARE_SUBJECT = VELMORA_SHARE_SUBJECT;
inline constexpr const char* SHARE_TEXT = VELMORA_SHARE_TEXT;
// The message of the rating prompt and check.
inline constexpr const char* RATING_MESSAGE =
    "If you like this game please rate it to keep free updates coming. Thanks!";
}  // namespace app_settings
