# What a game sets for its own build. The code reads these from <BuildSettings.h>.

set(LUMO_VERSION "0.1.0" CACHE STRING "The version that the programs report")
set(LUMO_HOST_PACKAGE "com.lumo.game" CACHE STRING "The package name of the Android host application")
set(LUMO_CRASH_REPORT_APP_ID "0000000000" CACHE STRING "The game's id at the crash-report service: 10 hexadecimal digits")

file(CONFIGURE OUTPUT embedded/BuildSettings.h @ONLY CONTENT [[
#pragma once

namespace BuildSettings {
constexpr const char* Version = "@LUMO_VERSION@";
constexpr const char* HostPackage = "@LUMO_HOST_PACKAGE@";
constexpr const char* CrashReportAppId = "@LUMO_CRASH_REPORT_APP_ID@";
}
]])
