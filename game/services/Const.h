#pragma once
// Numbers and texts of the native channel protocol, the game's identifiers at the publisher's
// switch service, and the switch values that service sets.

#include <string>

#include "engine/platform/Http.h"

namespace lf {

class Const {
public:
    static constexpr int NATIVE_CMD_INIT = 1;
    static constexpr int NATIVE_CMD_INIT_AD = 2;
    static constexpr int NATIVE_CMD_HIDE_COVER = 3;
    static constexpr int NATIVE_CMD_VIBRATE = 4;
    static constexpr int NATIVE_CMD_SHOW_MORE = 5;
    static constexpr int CMD_SHOW_VIEDO = 6;
    static constexpr int CMD_SHOW_INTERSTITIAL = 7;
    static constexpr int CMD_CLOSE_VIEDO = 8;
    static constexpr int CMD_CLOSE_INTERSTITIAL = 9;
    static constexpr int CMD_SHOW_BANNER = 10;
    static constexpr int CMD_HIDE_BANNER = 11;

    static inline const std::string FLAG = "flag";
    static inline const std::string FLAG_TRUE = "1";
    static inline const std::string FLAG_FALSE = "0";

    static constexpr int GAME_ID = 1082;
    static constexpr int PLAT_ID = 1117;
    static constexpr int VERSION_CODE = 1100;

    // Path of the switch service below its host.
    static inline const std::string SERVER_PATH = "/s/SwitchingState.aspx";
    // Full address of the switch service (a setting; see SwitchServiceUrl). Empty: no request is made.
    static inline std::string SERVER_URL;
    // "https://HOST" + SERVER_PATH for a host setting such as "switch.example.org" (a port may
    // follow: "switch.example.org:8443"); empty for an empty host or one that is not a bare host
    // name, so no path, query or other address can be slipped in through the setting.
    static std::string SwitchServiceUrl(const std::string& host) {
        return platform::IsHostName(host) ? "https://" + host + SERVER_PATH : std::string();
    }

    // Switch values, written by the switch request.
    static inline bool adShow = false;
    static inline bool permanent_banner = false;
    static inline bool forceToExit = false;
    static inline bool autoVedio = false;
};

}  // namespace lf
