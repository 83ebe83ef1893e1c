/*
 * Hands out the build's name and version macros, and joins them with a space.
 */
#include "engine/core/Version.h"

namespace lf {

std::string_view ProgramName() { return LIMBFALL_NAME; }
std::string_view ProgramVersion() { return LIMBFALL_VERSION; }
std::string VersionLine() { return std::string(ProgramName()) + " " + std::string(ProgramVersion()); }

}  // namespace lf
