#pragma once
// The system clipboard. The window installs an SDL implementation; without one (headless) text
// set here goes nowhere and reads back empty.

#include <string>

namespace lf::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

// Installs the clipboard in use (not owned; null restores the no-op one).
void SetClipboard(Clipboard* clipboard);
// The clipboard in use; never null.
Clipboard& GetClipboard();

}  // namespace lf::platform
