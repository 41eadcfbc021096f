// The ids of the main window's commands. The system menu and the function
// keys deliver system-menu ids, the toolbar its own command ids; both lead to
// the same actions.
#ifndef ORBICULA_APP_COMMANDS_H
#define ORBICULA_APP_COMMANDS_H

namespace orbicula {

namespace menu_id {
inline constexpr int kSeparator1 = 197;
inline constexpr int kRestartWindows = 198;
inline constexpr int kSeparator2 = 199;
inline constexpr int kHelp = 200;
inline constexpr int kSeparator3 = 201;
inline constexpr int kMoonPhases = 202;
inline constexpr int kEvents = 203;
inline constexpr int kOnThisDay = 204;
inline constexpr int kSeparator4 = 205;
inline constexpr int kAbout = 206;
inline constexpr int kSeparator5 = 207;
inline constexpr int kExitWindows = 208;
// The pictures, after On this day.
inline constexpr int kDaylightChart = 209;
inline constexpr int kWallCalendar = 210;
inline constexpr int kOptionsSeparator = 297;
inline constexpr int kAlwaysOnTop = 298;
inline constexpr int kArrangeWindows = 299;
inline constexpr int kSaveReports = 300;
inline constexpr int kWorldTimeZones = 301;
inline constexpr int kPreferences = 302;
inline constexpr int kPositionOnEarth = 303;
inline constexpr int kSystemInfo = 304;
}  // namespace menu_id

namespace tool_id {
inline constexpr int kHelp = 198;
inline constexpr int kMoonPhases = 202;
inline constexpr int kEvents = 203;
inline constexpr int kOnThisDay = 204;
inline constexpr int kSaveReports = 205;
inline constexpr int kPositionOnEarth = 206;
inline constexpr int kArrangeWindows = 300;
inline constexpr int kWorldTimeZones = 301;
inline constexpr int kSystemInfo = 302;
inline constexpr int kPreferences = 303;
}  // namespace tool_id

// The toolbar command a system-menu id leads to; 0 for the ids the system
// command handler carries out itself or does not know.
constexpr int ToolCommandOfMenuId(int id) {
  switch (id) {
    case menu_id::kHelp: return tool_id::kHelp;
    case menu_id::kMoonPhases: return tool_id::kMoonPhases;
    case menu_id::kEvents: return tool_id::kEvents;
    case menu_id::kOnThisDay: return tool_id::kOnThisDay;
    case menu_id::kArrangeWindows: return tool_id::kArrangeWindows;
    case menu_id::kSaveReports: return tool_id::kSaveReports;
    case menu_id::kWorldTimeZones: return tool_id::kWorldTimeZones;
    case menu_id::kPreferences: return tool_id::kPreferences;
    case menu_id::kPositionOnEarth: return tool_id::kPositionOnEarth;
    case menu_id::kSystemInfo: return tool_id::kSystemInfo;
    default: return 0;
  }
}

}  // namespace orbicula

#endif
