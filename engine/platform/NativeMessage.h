#pragma once
// The native channel's message form: a compact JSON object whose members are all strings, e.g.
// {"cmd":"8","flag":"1"}. Both ends (the game's bridge and the publisher layer) read and write it here.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lf::platform {

// Members in the order they are written or were read.
using NativeMessage = std::vector<std::pair<std::string, std::string>>;

// Messages longer than this are refused unread.
inline constexpr std::size_t kMaxNativeMessageBytes = 4096;

// Compact JSON, members in the given order, no spaces.
std::string FormatNativeMessage(const NativeMessage& members);

// The members of a JSON object of strings; nothing when the text is too long, is not JSON, is not
// an object, or has a member that is not a string.
std::optional<NativeMessage> ParseNativeMessage(const std::string& text);

// The value of `key`, or nothing.
const std::string* FindMember(const NativeMessage& message, const std::string& key);

// A decimal integer text ("8", "-3"), all of it; nothing otherwise.
std::optional<int> ParseDecimal(const std::string& text);

// `text` made safe for one log line: control characters and bytes that are not UTF-8 escaped as
// "\xNN", and a long text cut to at most `maxBytes` of it, between two characters, with the full
// size noted.
std::string LoggableText(const std::string& text, std::size_t maxBytes = 256);

}  // namespace lf::platform
