// Filling the versus screens' words.
#include "game/ui/VersusWords.h"

#include "engine/input/Input.h"
#include "game/progress/LangMgr.h"

namespace lf {

std::string FillWord(std::string_view key, const std::vector<std::string>& args) {
    std::string out = LangMgr::Instance().getWordOrKey(std::string(key));
    for (size_t i = 0; i < args.size(); ++i) {
        // Doubled braces print as one, so i = 0 gives the mark {0}.
        const std::string mark = fmt::format("{{{}}}", i);
        // The search goes on after the inserted text, so an argument that holds its own mark is
        // not filled again and the loop ends.
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + args[i].size()))
            out.replace(at, mark.size(), args[i]);
    }
    return out;
}

std::string DeviceWord(InputSource device, int padNumber) {
    switch (device.kind) {
        case InputSource::Kind::KeyboardLeft: return VersusWord("Keyboard left");
        case InputSource::Kind::KeyboardRight: return VersusWord("Keyboard right");
        case InputSource::Kind::Controller:
            return padNumber > 0 ? VersusWord("Controller {0}", padNumber) : VersusWord("Controller");
        default: return "";
    }
}

int PadNumber(const Input& input, int padId) {
    const std::vector<int> ids = input.padIds();
    // The place in the list counts from 1, which leaves 0 for a pad not found: with ids 5 and 9,
    // pad 9 is number 2.
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == padId) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace lf
