// The Position on Earth dialog without its window: the four modes, what each
// control shows and allows in them, choosing a place from the sorted list or
// the recent list, New, Edit, Add and Delete, the recent-place bookkeeping,
// what Cancel puts back and the steps after Ok. The dialog's window (in
// places/ui) hands its controls over through PositionControls and its
// events to PositionDialogCore.
#ifndef ORBICULA_PLACES_POSITION_CORE_H
#define ORBICULA_PLACES_POSITION_CORE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/program_state.h"
#include "base/region.h"
#include "places/zone_file.h"

namespace orbicula {

namespace position_id {
inline constexpr int kDiagnostic = 5000;  // shows the chosen CityId in kDiagnosticYear
inline constexpr int kPlaceList = 104;    // the sorted place list
inline constexpr int kLatitudeDegrees = 5001;
inline constexpr int kLatitudeMinutes = 5002;
inline constexpr int kLongitudeDegrees = 5003;
inline constexpr int kLongitudeMinutes = 5004;
inline constexpr int kZone = 5005;
inline constexpr int kNorthSouthFrame = 6000;
inline constexpr int kNorth = 6001;
inline constexpr int kSouth = 6002;
inline constexpr int kWestEastFrame = 7000;
inline constexpr int kWest = 7001;
inline constexpr int kEast = 7002;
inline constexpr int kEdit = 304;
inline constexpr int kDelete = 303;
inline constexpr int kName = 103;  // the new place's name; shares its spot with kRecentList
inline constexpr int kRecentList = 9999;
inline constexpr int kNew = 302;
inline constexpr int kAdd = 301;
inline constexpr int kHint = 7777;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace position_id

// Only while the system date lies in this year does the diagnostic line show
// the chosen city's CityId: a year long past, so no user sees it by chance.
inline constexpr int32_t kDiagnosticYear = 1994;

inline constexpr const char* kPositionHint = "Enter city name and click Add";
inline constexpr const char* kInputErrorCaption = "Input error";
// The six edit fields take at most this many characters.
inline constexpr int kPositionFieldLimit = 79;

enum class PositionMode {
  Browsing,  // the lists enabled, the place fields disabled
  NewPlace,  // after New: fields and name enabled, Add enabled, New and Ok disabled
  Editing,   // after Edit: fields enabled, the name shown but disabled
  Closed,
};

// The dialog's controls as the core drives them, by id.
class PositionControls {
 public:
  virtual ~PositionControls() = default;
  virtual void SetText(int id, const std::string& text) = 0;
  virtual std::string GetText(int id) const = 0;
  // False when the control's text has a character that Windows-1252 lacks
  // (GetText gives it as "?").
  virtual bool TextFitsCharacterSet(int id) const = 0;
  virtual void Enable(int id, bool enabled) = 0;
  virtual void ShowControl(int id, bool shown) = 0;
  virtual void Check(int id, uint16_t state) = 0;
  virtual uint16_t IsChecked(int id) const = 0;
  virtual void SetFocus(int id) = 0;
  // Lists: the item goes exactly at `index` (the core keeps the place
  // list's own order); the selection is set without a notification.
  virtual void InsertString(int id, int index, const std::string& text) = 0;
  virtual void DeleteString(int id, int index) = 0;
  virtual void SetSelection(int id, int index) = 0;
  virtual int GetSelection(int id) const = 0;
  virtual std::string GetString(int id, int index) const = 0;
  // The stop beep and a box with the stop icon, caption "Input error".
  virtual void InputError(const std::string& message) = 0;
  // The zone file was missing where it had to be read: the fatal message.
  virtual void ZoneFileMissing() = 0;
  virtual void EndDialog(int result) = 0;
};

// What the command keeps when the dialog opens, for Cancel (and for a zone
// file that cannot be written): the place globals and the region.
struct PositionKeep {
  PlaceState places;
  orbicula::Region Region = orbicula::Region::England;
};

PositionKeep KeepForCancel(const ProgramState& state);
void RestoreKept(ProgramState& state, const PositionKeep& kept);

// The recent places after Ok: unless a slot already holds ListIndex, the slots move
// down one (the last is dropped) and slot 1 gets (ListIndex, CityId).
void RememberRecentPlace(PlaceState& places);

// What the steps after Ok act on: the program's windows.
class PositionEffects {
 public:
  virtual ~PositionEffects() = default;
  // Today's holiday and event text for the new place and region.
  virtual void RecomputeDayEvent() = 0;
  // Its phases again with the new zone, and repainted (only while open).
  virtual void RefreshMoonWindow() = 0;
  // Its list built again (only while open).
  virtual void RefreshEventsWindow() = 0;
  // Today's sunrise and sunset at the new place.
  virtual void RecomputeTodaySun() = 0;
  // Repainted; while minimized, its title written again instead.
  virtual void RepaintMainWindow() = 0;
};

// The steps after Ok, in order: day event, moon window, events window,
// sunrise, main window, recent places, settings file. A failed save leaves
// the old file; the program goes on with the new values.
void AfterPositionOk(ProgramState& state, PositionEffects& effects);

// A place added or rewritten by Add, to be written to the zone file once
// the user-country dialog has chosen its region.
struct AddedPlace {
  UserPlaceRecord record;
};

class PositionDialogCore {
 public:
  // `zoneFile` is where ORBICULA.ZON is read and, by the command, written.
  PositionDialogCore(ProgramState& state, PositionControls& controls, std::string zoneFile);

  // The dialog's set-up: the lists filled, the current place shown.
  void SetUp();
  // Selection changes of the two lists.
  void PlaceChosen();
  void RecentChosen();
  // The buttons.
  void New();
  void Edit();
  void Add();
  void Delete();
  // Ok and Cancel: the dialog closes.
  void Closed() { mode_ = PositionMode::Closed; }

  PositionMode Mode() const { return mode_; }
  // Set by a successful Add.
  const std::optional<AddedPlace>& Added() const { return added_; }

 private:
  void ChooseSelected();
  void ShowTableCity(int32_t cityId);
  void ShowPlaceTexts(const std::string& latD, const std::string& latM, const std::string& ns,
                      const std::string& lonD, const std::string& lonM, const std::string& we,
                      const std::string& zone);
  void EnablePlaceFields(bool enabled);
  void CheckHemispheres(const std::string& ns, const std::string& we);
  std::optional<UserPlaceRecord> ReadUserPlace();

  ProgramState& state_;
  PositionControls& c_;
  std::string zoneFile_;
  PositionMode mode_ = PositionMode::Browsing;
  bool editingUserPlace_ = false;
  int32_t savedListIndex_ = 0;
  int32_t savedCityId_ = 0;
  std::string userPlaceName_;        // as the list holds it
  std::vector<int> recentSlotOfItem_;  // RecentList item -> RecentPlaces slot (0-based)
  std::optional<AddedPlace> added_;
};

}  // namespace orbicula

#endif
