#pragma once
// Sharing a file with a subject and a text. A device with a share sheet installs a handler; the
// desktop has none, so by default the text goes to the clipboard and OnShared tells the screens
// (which show a short notice naming the file).

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace lf::platform {

struct ShareRequest {
    std::string filePath;  // attached file
    std::string subject;
    std::string text;
};

class ShareSheet {
public:
    using Handler = std::function<void(const ShareRequest&)>;
    // Replaces what Share does (a device's own share sheet); empty restores the desktop one.
    static void SetHandler(Handler handler);
    static void Share(const ShareRequest& request);
    // Raised by the desktop share with the request (the screens show the notice).
    static inline Event<const ShareRequest&> OnShared;
};

}  // namespace lf::platform
