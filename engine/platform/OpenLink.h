#pragma once
// Opening a link in the system's browser or store. Only https, http and market links are opened;
// the desktop hands the link to xdg-open as one argument of an argument vector (never a shell).

#include <functional>
#include <string>
#include <vector>

namespace lf::platform {

// Starts a program from an argument vector (argv[0] is looked up on PATH); true when it started.
using LinkSpawner = std::function<bool(const std::vector<std::string>& argv)>;

// Replaces the program starter (tests record instead of launching); an empty one restores the default.
void SetLinkSpawner(LinkSpawner spawner);

// True for an https:, http: or market: link (scheme case-insensitive) with something after the
// scheme and no spaces or control characters.
bool IsAllowedLink(const std::string& url);

// What the desktop opens for `url`: a store link "market://details?id=PKG" becomes the store's web
// page for PKG (a desktop has no store app); any other allowed link is opened as it is.
std::string DesktopLinkFor(const std::string& url);

// Opens `url` if it is allowed; false when it was refused or the opener could not be started.
bool OpenLink(const std::string& url);

}  // namespace lf::platform
