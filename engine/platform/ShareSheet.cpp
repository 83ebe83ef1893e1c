// Desktop share: clipboard text plus a notice event.
#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"

namespace lf::platform {
namespace {
ShareSheet::Handler& Current() {
    static ShareSheet::Handler handler;
    return handler;
}
}  // namespace

void ShareSheet::SetHandler(Handler handler) { Current() = std::move(handler); }

void ShareSheet::Share(const ShareRequest& request) {
    if (Current()) {
        Current()(request);
        return;
    }
    GetClipboard().SetText(request.text);
    Logf("share: screenshot saved to {}; link copied to the clipboard", request.filePath);
    OnShared.Invoke(request);
}

}  // namespace lf::platform
