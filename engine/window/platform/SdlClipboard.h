#pragma once
// The system clipboard through SDL (needs SDL video, i.e. an open window).

#include "engine/platform/Clipboard.h"

namespace lf {

class SdlClipboard final : public platform::Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

// Installs one SdlClipboard as the platform clipboard (call after the window opened).
void InstallSdlClipboard();
// Puts the no-op clipboard back (call before the window closes).
void RemoveSdlClipboard();

}  // namespace lf
