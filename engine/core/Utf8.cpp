// UTF-8 decoding after the well-formed byte sequences of the Unicode standard (its table 3-7).
#include "engine/core/Utf8.h"

namespace lf {

char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The second byte's range narrows for some leads: that is what excludes overlong forms
    // (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
    unsigned char secondMin = 0x80, secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0) secondMin = 0xA0;
        if (lead == 0xED) secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0) secondMin = 0x90;
        if (lead == 0xF4) secondMax = 0x8F;
    } else {
        // A continuation byte with no lead, C0/C1 (always overlong) or F5..FF (beyond U+10FFFF).
        ++i;
        return kReplacementCharacter;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k) {
        const unsigned char lo = n == 0 ? secondMin : 0x80, hi = n == 0 ? secondMax : 0xBF;
        if (k >= s.size() || byte(k) < lo || byte(k) > hi) {
            i = k;  // the lead and the continuation bytes read so far are one malformed part
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    return cp;
}

std::size_t Utf8PrefixLength(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < s.size();) {
        NextCodepoint(s, i);
        if (i > maxBytes) break;
        end = i;
    }
    return end;
}

}  // namespace lf
