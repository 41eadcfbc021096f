// The main window's commands. The system menu and the function keys deliver
// system-menu ids, the toolbar its own command ids: two number spaces that
// overlap (the toolbar's Help is the menu's Restart Windows), so the numbers
// stay at the window system's edge. Inside, what a command asks for is an
// Action, and one table says which menu id, button and function key each has.
#ifndef ORBICULA_APP_COMMANDS_H
#define ORBICULA_APP_COMMANDS_H

#include <cstddef>
#include <cstdint>
#include <optional>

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

enum class Action : uint8_t {
  Help,
  MoonPhases,
  Events,
  OnThisDay,
  SaveReports,
  WorldTimeZones,
  Preferences,
  PositionOnEarth,
  SystemInfo,
  ArrangeWindows,
  AlwaysOnTop,
  RestartWindows,
  About,
  ExitWindows,
  DaylightChart,
  WallCalendar,
};

struct CommandEntry {
  Action action;
  int menuId;       // the system menu's (or the Options pop-up's) item
  int toolId = 0;   // the toolbar button's command; 0 without a button
  int functionKey = 0;  // F1..F11; 0 without a key
};

inline constexpr CommandEntry kCommandTable[] = {
    {Action::Help, menu_id::kHelp, tool_id::kHelp, 1},
    {Action::MoonPhases, menu_id::kMoonPhases, tool_id::kMoonPhases, 2},
    {Action::Events, menu_id::kEvents, tool_id::kEvents, 3},
    {Action::OnThisDay, menu_id::kOnThisDay, tool_id::kOnThisDay, 4},
    {Action::SaveReports, menu_id::kSaveReports, tool_id::kSaveReports, 5},
    {Action::WorldTimeZones, menu_id::kWorldTimeZones, tool_id::kWorldTimeZones, 6},
    {Action::Preferences, menu_id::kPreferences, tool_id::kPreferences, 7},
    {Action::PositionOnEarth, menu_id::kPositionOnEarth, tool_id::kPositionOnEarth, 8},
    {Action::SystemInfo, menu_id::kSystemInfo, tool_id::kSystemInfo, 9},
    // F10 is the desktop's menu key.
    {Action::DaylightChart, menu_id::kDaylightChart, 0, 11},
    {Action::ArrangeWindows, menu_id::kArrangeWindows, tool_id::kArrangeWindows},
    {Action::AlwaysOnTop, menu_id::kAlwaysOnTop},
    {Action::RestartWindows, menu_id::kRestartWindows},
    {Action::About, menu_id::kAbout},
    {Action::ExitWindows, menu_id::kExitWindows},
    {Action::WallCalendar, menu_id::kWallCalendar},
};

constexpr const CommandEntry& EntryOf(Action action) {
  for (const CommandEntry& e : kCommandTable)
    if (e.action == action) return e;
  return kCommandTable[0];  // every Action has its row (checked below)
}

constexpr bool EveryActionHasOneRow() {
  for (const CommandEntry& e : kCommandTable) {
    int rows = 0;
    for (const CommandEntry& f : kCommandTable) rows += f.action == e.action;
    if (rows != 1) return false;
  }
  return sizeof kCommandTable / sizeof kCommandTable[0] ==
         static_cast<std::size_t>(Action::WallCalendar) + 1;
}
static_assert(EveryActionHasOneRow());

constexpr int MenuIdOf(Action action) { return EntryOf(action).menuId; }
constexpr int ToolIdOf(Action action) { return EntryOf(action).toolId; }

// What a system-menu id or function key asks for; nothing for the window
// system's own items and the separators.
constexpr std::optional<Action> ActionOfMenuId(int id) {
  for (const CommandEntry& e : kCommandTable)
    if (e.menuId == id) return e.action;
  return std::nullopt;
}

// What a toolbar command id asks for.
constexpr std::optional<Action> ActionOfToolId(int id) {
  if (id == 0) return std::nullopt;
  for (const CommandEntry& e : kCommandTable)
    if (e.toolId == id) return e.action;
  return std::nullopt;
}

// The toolbar command a system-menu id leads to; 0 when no button posts it.
constexpr int ToolCommandOfMenuId(int id) {
  const std::optional<Action> action = ActionOfMenuId(id);
  return action ? ToolIdOf(*action) : 0;
}

}  // namespace orbicula

#endif
