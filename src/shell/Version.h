// The program's version data; the window title and the About window read the
// long version.
#pragma once

#include <QString>

namespace orvanel::shell::version {

inline constexpr int MajorVersion = 3;
inline constexpr int MinorVersion = 4;
inline constexpr int BugVersion = 7;
inline constexpr int NonReleaseVersion = 473;
inline constexpr int StageCode = 3; // final release
inline QString LongVersion() { return QStringLiteral("3.4.7"); }
inline QString ShortVersion() { return QStringLiteral("3470"); }
inline QString PackageInfo() { return QStringLiteral("3.4.7"); }

// "Orvanel v3.4.7"
inline QString windowTitle() { return QStringLiteral("Orvanel v") + LongVersion(); }

} // namespace orvanel::shell::version
