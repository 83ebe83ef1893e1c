#pragma once
// The program's name and version, as the build gives them (one number, set in the build files).

#include <string>
#include <string_view>

namespace lf {

// "limbfall"
std::string_view ProgramName();
// "MAJOR.MINOR.PATCH"
std::string_view ProgramVersion();
// "limbfall 1.2.3": what --version prints.
std::string VersionLine();

}  // namespace lf
