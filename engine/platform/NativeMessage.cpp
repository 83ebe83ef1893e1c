// nlohmann-json (ordered, so members keep their order) for the channel's messages.
#include "engine/platform/NativeMessage.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace lf::platform {

// Converts channel messages between text and ordered key/value pairs, and renders untrusted text
// for a log line. Parsing is all or nothing: one bad member rejects the whole message. A parsed
// message is searched with FindMember, and since values are strings, numeric ones then go through
// ParseDecimal. The functions share no state.
std::string FormatNativeMessage(const NativeMessage& members) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [key, value] : members) j[key] = value;
    // dump() throws on a string that is not valid UTF-8.
    return j.dump();
}

std::optional<NativeMessage> ParseNativeMessage(const std::string& text) {
    if (text.size() > kMaxNativeMessageBytes) return std::nullopt;
    const auto j = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error gives a discarded value, which fails this test too.
    if (!j.is_object()) return std::nullopt;
    NativeMessage out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) return std::nullopt;
        out.emplace_back(it.key(), it.value().get<std::string>());
    }
    return out;
}

const std::string* FindMember(const NativeMessage& message, const std::string& key) {
    // The pointer returned points into `message`, so it lasts only while that vector is alive and
    // unchanged.
    for (const auto& [k, v] : message)
        if (k == key) return &v;
    return nullptr;
}

std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "8x" stops before the end and "99999999999" overflows int, so both give nothing.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string LoggableText(const std::string& text, std::size_t maxBytes) {
    // Whole characters only: a cut never splits one, and bytes that are not UTF-8 are escaped, so
    // the line stays readable text.
    const std::string_view kept(text.data(), Utf8PrefixLength(text, maxBytes));
    std::string out;
    for (size_t i = 0; i < kept.size();) {
        const size_t start = i;
        const char32_t cp = NextCodepoint(kept, i);
        // A genuine U+FFFD decodes to the same code point as a bad byte; only its three source
        // bytes tell them apart.
        const bool malformed = cp == kReplacementCharacter && kept.substr(start, i - start) != "\xEF\xBF\xBD";
        if (cp < 0x20 || cp == 0x7f || malformed) {
            for (size_t k = start; k < i; ++k) out += fmt::format("\\x{:02x}", static_cast<unsigned char>(kept[k]));
        } else {
            out.append(kept.substr(start, i - start));
        }
    }
    if (kept.size() < text.size()) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

}  // namespace lf::platform
