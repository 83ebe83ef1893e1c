// SDL_SetClipboardText / SDL_GetClipboardText behind the platform clipboard.
#include "engine/window/platform/SdlClipboard.h"

#include <SDL.h>

namespace lf {

// Copies text between std::string and SDL's C strings, freeing the buffer SDL returns, and
// registers a function-local static instance, so the pointer the platform layer gets stays valid
// until program exit.
void SdlClipboard::SetText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void InstallSdlClipboard() {
    static SdlClipboard clipboard;
    platform::SetClipboard(&clipboard);
}

void RemoveSdlClipboard() { platform::SetClipboard(nullptr); }

}  // namespace lf
