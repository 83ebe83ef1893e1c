// nlohmann-json (ordered, so members keep their order) for the channel's messages.
#include "engine/platform/NativeMessage.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace lf::platform {

std::string FormatNativeMessage(const NativeMessage& members) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : members) j[key] = value;
    return j.dump();
}

std::optional<NativeMessage> ParseNativeMessage(const std::string& text) {
    if (text.size() > kMaxNativeMessageBytes) return std::nullopt;
    const auto j = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    NativeMessage out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) return std::nullopt;
        out.emplace_back(it.key(), it.value().get<std::string>());
    }
    return out;
}

const std::string* FindMember(const NativeMessage& message, const std::string& key) {
    for (const auto& [k, v] : message)
        if (k == key) return &v;
    return nullptr;
}

std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string LoggableText(const std::string& text, std::size_t maxBytes) {
    std::string out;
    const size_t n = text.size() < maxBytes ? text.size() : maxBytes;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (n < text.size()) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

}  // namespace lf::platform
