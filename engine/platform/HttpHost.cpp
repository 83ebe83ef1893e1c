// Host names for the settings that name a server: no libcurl here, so every build shares it.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/Http.h"

namespace lf::platform {
namespace {

bool IsDnsLabelChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

bool IsDnsName(const std::string& name) {
    if (name.empty() || name.size() > 253) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('.', start);
        if (end == std::string::npos) end = name.size();
        const std::string label = name.substr(start, end - start);
        // A trailing dot (an absolute name) leaves one empty label at the end, which is fine.
        if (label.empty()) return end == name.size() && start == name.size() && start > 0;
        if (label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), IsDnsLabelChar)) return false;
        start = end + 1;
    }
    return true;
}

bool IsIpv6Literal(const std::string& inside) {
    if (inside.empty() || inside.size() > 45) return false;
    int colons = 0;
    for (char c : inside) {
        if (c == ':') ++colons;
        else if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    }
    return colons >= 2;
}

}  // namespace

bool IsHostName(const std::string& hostAndPort) {
    std::string host = hostAndPort;
    std::string port;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos) return false;
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':') return false;
            port = host.substr(close + 2);
            if (port.empty()) return false;
        }
        if (!IsIpv6Literal(host.substr(1, close - 1))) return false;
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string::npos) {
            port = host.substr(colon + 1);
            host.resize(colon);
            if (port.empty()) return false;
        }
        // Dotted IPv4 addresses are DNS-shaped too; digits and dots pass the same rule.
        if (!IsDnsName(host)) return false;
    }
    if (!port.empty()) {
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const long n = std::stol(port);
        if (n < 1 || n > 65535) return false;
    }
    return true;
}

}  // namespace lf::platform
