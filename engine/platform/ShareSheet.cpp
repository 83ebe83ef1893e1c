// Desktop share: clipboard text plus a notice event. In the browser: the page's share sheet
// (the Web Share API) with the file when the browser has one, else a download of the file.
#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/OpenLink.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, lf_share_file, (const char* path, const char* subject, const char* text), {
  if (typeof document === "undefined") return;
  const name = UTF8ToString(path);
  const title = UTF8ToString(subject);
  const words = UTF8ToString(text);
  let bytes;
  try {
    bytes = FS.readFile(name);
  } catch (e) {
    console.warn("share: cannot read " + name);
    return;
  }
  const base = name.substring(name.lastIndexOf("/") + 1);
  const file = new File([bytes], base, { type: "image/png" });
  const download = () => {
    const url = URL.createObjectURL(file);
    const a = document.createElement("a");
    a.href = url;
    a.download = base;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    if (navigator.clipboard && words) navigator.clipboard.writeText(words).catch(() => {});
  };
  if (navigator.canShare && navigator.canShare({ files: [file] })) {
    navigator.share({ files: [file], title: title, text: words }).catch((e) => {
      if (!e || e.name !== "AbortError") download();  // the player closing the sheet is an answer
    });
  } else {
    download();
  }
});
// clang-format on
#endif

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
#ifdef __EMSCRIPTEN__
    // A store link is shared as its web address: the page's reader may be on any device.
    lf_share_file(request.filePath.c_str(), request.subject.c_str(), DesktopLinkFor(request.text).c_str());
    Logf("share: {} handed to the page", request.filePath);
#else
    GetClipboard().SetText(request.text);
    Logf("share: screenshot saved to {}; link copied to the clipboard", request.filePath);
#endif
    OnShared.Invoke(request);
}

}  // namespace lf::platform
