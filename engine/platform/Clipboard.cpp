// The no-op clipboard of headless runs and the slot for the window's one.
#include "engine/platform/Clipboard.h"

namespace lf::platform {
namespace {

class NoClipboard final : public Clipboard {
public:
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
};

Clipboard*& Current() {
    static Clipboard* current = nullptr;
    return current;
}

}  // namespace

void SetClipboard(Clipboard* clipboard) { Current() = clipboard; }

Clipboard& GetClipboard() {
    static NoClipboard none;
    return Current() ? *Current() : none;
}

}  // namespace lf::platform
