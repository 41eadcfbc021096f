/*
 * Runs the dialog that chooses, adds, edits or deletes a place, and the bookkeeping that follows
 * it. PositionDialogCore works on the controls through c_ and writes each choice into the program
 * state at once, which is why KeepForCancel and RestoreKept exist to take and put back a copy.
 * SetUp comes first: it fills the lists and records the place in effect, which Delete later
 * returns to. Recent places refer to list positions, so Add and Delete must shift them whenever
 * the list gains or loses its user entry. AfterPositionOk refreshes what depends on the place and
 * saves.
 */
#include "places/position_core.h"

#include <algorithm>

#include "base/settings.h"
#include "places/city_table.h"
#include "places/location.h"
#include "places/place_list.h"
#include "places/position_input.h"

namespace orbicula {
namespace {

namespace id = position_id;

// The name field is not among these, because Edit opens the others while the name stays locked.
constexpr int kEditFields[] = {id::kLatitudeDegrees, id::kLatitudeMinutes, id::kLongitudeDegrees,
                               id::kLongitudeMinutes, id::kZone};
constexpr int kRadios[] = {id::kNorth, id::kSouth, id::kWest, id::kEast};

int FieldId(PositionField field) {
  switch (field) {
    case PositionField::Name: return id::kName;
    case PositionField::LatitudeDegrees: return id::kLatitudeDegrees;
    case PositionField::LatitudeMinutes: return id::kLatitudeMinutes;
    case PositionField::LongitudeDegrees: return id::kLongitudeDegrees;
    case PositionField::LongitudeMinutes: return id::kLongitudeMinutes;
    case PositionField::Zone: return id::kZone;
  }
  return id::kName;
}

// The slot that holds `listIndex` goes; the later ones move up one and the
// last slot becomes empty.
void ForgetRecentPlace(PlaceState& places, int32_t listIndex) {
  auto& slots = places.RecentPlaces;
  // Slots with the same index all go, and the rest keep their order. remove_if leaves old values
  // behind the new end, so the fill is needed to empty them.
  auto end = std::remove_if(slots.begin(), slots.end(),
                            [listIndex](const RecentPlace& slot) { return slot.ListIndex == listIndex; });
  std::fill(end, slots.end(), RecentPlace{});
}

// Every slot at or after `from` (at: inclusive) moves by `step`.
void ShiftRecentPlaces(PlaceState& places, int32_t from, bool inclusive, int step) {
  // After an insertion at 10 (inclusive, +1) a slot at 10 becomes 11 and one at 9 stays; after a
  // deletion at 10 (not inclusive, -1) a slot at 11 becomes 10. Empty slots have a negative index
  // and must keep it.
  for (RecentPlace& slot : places.RecentPlaces) {
    if (slot.ListIndex < 0) continue;
    if (slot.ListIndex > from || (inclusive && slot.ListIndex == from))
      slot.ListIndex = static_cast<int16_t>(slot.ListIndex + step);
  }
}

}  // namespace

// The region is kept beside the places because choosing a place changes it too; no other setting
// is put back.
PositionKeep KeepForCancel(const ProgramState& state) { return PositionKeep{state.places, state.settings.Region}; }

void RestoreKept(ProgramState& state, const PositionKeep& kept) {
  state.places = kept.places;
  state.settings.Region = kept.Region;
}

void RememberRecentPlace(PlaceState& places) {
  const Location& here = places.CurrentLocation;
  auto& slots = places.RecentPlaces;
  // A place already in a slot stays where it is; choosing it again does not move it to the front.
  for (const RecentPlace& slot : slots)
    if (slot.ListIndex == here.ListIndex) return;
  // The ranges overlap and move towards the end, so the copy must run backwards. The last slot's
  // place drops out.
  std::copy_backward(slots.begin(), slots.end() - 1, slots.end());
  // The narrowing loses nothing for table cities: the largest id is 3294 + 8 * 548 = 7678, and
  // positions stay below 550.
  slots[0] = RecentPlace{static_cast<int16_t>(here.ListIndex), static_cast<int16_t>(here.CityId)};
}

void AfterPositionOk(ProgramState& state, PositionEffects& effects) {
  effects.RecomputeDayEvent();
  if (state.run.MoonWindowOpen) effects.RefreshMoonWindow();
  if (state.run.EventsWindowOpen) effects.RefreshEventsWindow();
  effects.RecomputeTodaySun();
  effects.RepaintMainWindow();
  // This comes before the save so that the settings file already holds the new recent place.
  RememberRecentPlace(state.places);
  SaveSettings(state.directory, state.settings, state.places);
}

PositionDialogCore::PositionDialogCore(ProgramState& state, PositionControls& controls, std::string zoneFile)
    : state_(state), c_(controls), zoneFile_(std::move(zoneFile)) {}

// The missing file is reported here, so callers only have to fall back on an empty result.
std::optional<UserPlaceRecord> PositionDialogCore::ReadUserPlace() {
  std::optional<UserPlaceRecord> place = ReadZoneFile(zoneFile_);
  if (!place) c_.ZoneFileMissing();
  return place;
}

void PositionDialogCore::EnablePlaceFields(bool enabled) {
  for (int field : kEditFields) c_.Enable(field, enabled);
  for (int radio : kRadios) c_.Enable(radio, enabled);
}

// The last character of each text decides. All four buttons are cleared first, so a text ending in
// neither letter leaves its pair unchecked.
void PositionDialogCore::CheckHemispheres(const std::string& ns, const std::string& we) {
  for (int radio : kRadios) c_.Check(radio, 0);
  if (!ns.empty() && ns.back() == 'N') c_.Check(id::kNorth, 1);
  if (!ns.empty() && ns.back() == 'S') c_.Check(id::kSouth, 1);
  if (!we.empty() && we.back() == 'W') c_.Check(id::kWest, 1);
  if (!we.empty() && we.back() == 'E') c_.Check(id::kEast, 1);
}

void PositionDialogCore::ShowPlaceTexts(const std::string& latD, const std::string& latM, const std::string& ns,
                                        const std::string& lonD, const std::string& lonM, const std::string& we,
                                        const std::string& zone) {
  c_.SetText(id::kLatitudeDegrees, latD);
  c_.SetText(id::kLatitudeMinutes, latM);
  c_.SetText(id::kLongitudeDegrees, lonD);
  c_.SetText(id::kLongitudeMinutes, lonM);
  c_.SetText(id::kZone, zone);
  // The location is filled from the same texts the fields show, which keeps the two in step.
  // CityId and ListIndex are not touched by it, so the callers set them.
  SetLocationFromTexts(state_.places.CurrentLocation, latD, latM, ns, lonD, lonM, we, zone);
  CheckHemispheres(ns, we);
}

void PositionDialogCore::ShowTableCity(int32_t cityId) {
  Location& here = state_.places.CurrentLocation;
  here.CityId = cityId;
  // An id outside the table has no region, and the region in force then stays.
  if (std::optional<Region> region = RegionOfCity(cityId)) state_.settings.Region = *region;
  if (state_.run.Today.Date.Year() == kDiagnosticYear)
    c_.SetText(id::kDiagnostic, std::to_string(cityId));
  const CityEntryTexts e = CityEntry(cityId);
  // Edit and Delete apply to the user's place alone, so they go off for every table city.
  c_.Enable(id::kEdit, false);
  c_.Enable(id::kDelete, false);
  ShowPlaceTexts(e[CityField::LatitudeDegrees], e[CityField::LatitudeMinutes], e[CityField::NorthSouth],
                 e[CityField::LongitudeDegrees], e[CityField::LongitudeMinutes], e[CityField::WestEast],
                 e[CityField::Zone]);
}

void PositionDialogCore::SetUp() {
  PlaceState& places = state_.places;
  Location& here = places.CurrentLocation;
  editingUserPlace_ = false;
  mode_ = PositionMode::Browsing;
  added_.reset();

  const std::vector<PlaceListItem> table = SortedPlaceList();
  // The table goes in first and in sorted order, so that a control index equals a list position
  // before the user's place is added.
  for (std::size_t i = 0; i < table.size(); ++i) c_.InsertString(id::kPlaceList, static_cast<int>(i), table[i].Text);

  std::optional<UserPlaceRecord> user;
  if (places.HasUserPlace) {
    user = ReadUserPlace();
    // Without the file the program goes on without the user's place: the
    // list offers the table cities and New.
    if (!user) places.HasUserPlace = false;
  }
  if ((here.CityId == kUserPlaceCityId && !user) ||
      (here.CityId != kUserPlaceCityId && !IsTableCityId(here.CityId))) {
    // No place to show for that id: the default place is in effect.
    here.CityId = kLondonCityId;
    // The rest of the location must follow the replaced id; its ListIndex is settled further down
    // by PlaceListPosition.
    LoadCurrentLocation(places);
  }
  if (user) {
    userPlaceName_ = PlaceListName(user->Name);
    // Where the name lands in the list: line 9 of the file says the same
    // unless the file was changed by hand.
    places.UserPlaceIndex = UserPlaceListPosition(user->Name);
    // The index was worked out against the table entries alone, so it is right only because they
    // are all in the control and nothing else is.
    c_.InsertString(id::kPlaceList, places.UserPlaceIndex, userPlaceName_);
    c_.Enable(id::kName, false);
    // There is room for one user's place, so New is off as long as one exists.
    c_.Enable(id::kNew, false);
  }

  // The record can be read without a test here: if the file had given none, the id would already
  // have been replaced by London's.
  if (here.CityId == kUserPlaceCityId) {
    c_.SetText(id::kLatitudeDegrees, user->LatitudeDegrees);
    c_.SetText(id::kLatitudeMinutes, user->LatitudeMinutes);
    c_.SetText(id::kLongitudeDegrees, user->LongitudeDegrees);
    c_.SetText(id::kLongitudeMinutes, user->LongitudeMinutes);
    c_.SetText(id::kZone, user->ZoneText);
    // Here the first letter of lines 7 and 8 decides.
    for (int radio : kRadios) c_.Check(radio, 0);
    const char ns = user->NorthSouth.empty() ? ' ' : user->NorthSouth[0];
    const char we = user->WestEast.empty() ? ' ' : user->WestEast[0];
    if (ns == 'N') c_.Check(id::kNorth, 1);
    if (ns == 'S') c_.Check(id::kSouth, 1);
    if (we == 'W') c_.Check(id::kWest, 1);
    if (we == 'E') c_.Check(id::kEast, 1);
    c_.Enable(id::kAdd, false);
    c_.Enable(id::kNew, false);
    c_.Enable(id::kDelete, false);
  } else {
    const CityEntryTexts e = CityEntry(here.CityId);
    c_.SetText(id::kLatitudeDegrees, e[CityField::LatitudeDegrees]);
    c_.SetText(id::kLatitudeMinutes, e[CityField::LatitudeMinutes]);
    c_.SetText(id::kLongitudeDegrees, e[CityField::LongitudeDegrees]);
    c_.SetText(id::kLongitudeMinutes, e[CityField::LongitudeMinutes]);
    c_.SetText(id::kZone, e[CityField::Zone]);
    CheckHemispheres(e[CityField::NorthSouth], e[CityField::WestEast]);
    c_.Enable(id::kEdit, false);
    c_.Enable(id::kAdd, false);
    c_.Enable(id::kDelete, false);
  }

  // The list shows the place in effect: its position follows from CityId,
  // whatever a damaged settings file says.
  const std::optional<std::string_view> userName =
      user ? std::optional<std::string_view>(user->Name) : std::nullopt;
  if (const int32_t at = PlaceListPosition(here.CityId, userName); at >= 0) here.ListIndex = at;
  // Delete goes back to this entry, and ChooseSelected compares the saved id to decide whether
  // Delete may be offered.
  savedListIndex_ = here.ListIndex;
  savedCityId_ = here.CityId;
  c_.SetSelection(id::kPlaceList, here.ListIndex);
  // The user's place cannot be deleted while it was the one in effect at opening, because Delete
  // would then have no place to return to.
  if (savedCityId_ == kUserPlaceCityId) c_.Enable(id::kDelete, false);

  c_.ShowControl(id::kName, false);

  // Slots that name no place get no item, so item numbers and slot numbers can differ. With slot 1
  // empty and slots 0 and 2 in use this holds 0, 2, and item 1 leads to slot 2.
  recentSlotOfItem_.clear();
  for (int slot = 0; slot < static_cast<int>(places.RecentPlaces.size()); ++slot) {
    RecentPlace& recent = places.RecentPlaces[slot];
    // A slot's list position follows from its CityId too, so that a damaged
    // settings file cannot make an item lead to another city.
    if (recent.CityId >= kUserPlaceCityId)
      if (const int32_t at = PlaceListPosition(recent.CityId, userName); at >= 0)
        recent.ListIndex = static_cast<int16_t>(at);
    std::string text;
    if (IsTableCityId(recent.CityId))
      text = CityEntry(recent.CityId)[CityField::NameEntry];
    else if (recent.CityId == kUserPlaceCityId && user)
      text = userPlaceName_;
    else
      continue;  // an empty slot, or one that names no place
    // The size before the push is the new item's number, which keeps the control and the map
    // aligned.
    c_.InsertString(id::kRecentList, static_cast<int>(recentSlotOfItem_.size()), text);
    recentSlotOfItem_.push_back(slot);
  }
}

void PositionDialogCore::PlaceChosen() { ChooseSelected(); }

void PositionDialogCore::ChooseSelected() {
  PlaceState& places = state_.places;
  Location& here = places.CurrentLocation;
  const int s = c_.GetSelection(id::kPlaceList);
  // Without a selection nothing is changed, neither the controls nor the state.
  if (s < 0) return;
  EnablePlaceFields(false);
  c_.Enable(id::kName, false);
  c_.Enable(id::kAdd, false);
  c_.ShowControl(id::kHint, false);
  // Choosing from the list leaves New or Edit mode, but a dialog that is already closing stays
  // Closed.
  if (mode_ != PositionMode::Closed) mode_ = PositionMode::Browsing;

  if (places.HasUserPlace && s == places.UserPlaceIndex) {
    // The file is read afresh at each choice, so the texts shown are those it holds now.
    std::optional<UserPlaceRecord> user = ReadUserPlace();
    if (!user) {
      // The location has not been changed yet, so its ListIndex still names the previous entry and
      // the selection can go back there.
      c_.SetSelection(id::kPlaceList, here.ListIndex);
      return;
    }
    here.CityId = kUserPlaceCityId;
    // The region chosen for the user's place comes with it.
    state_.settings.Region = user->Region;
    c_.Enable(id::kEdit, true);
    // Offered only when another place was in effect at opening, the one Delete falls back on.
    if (savedCityId_ != kUserPlaceCityId) c_.Enable(id::kDelete, true);
    ShowPlaceTexts(user->LatitudeDegrees, user->LatitudeMinutes, user->NorthSouth, user->LongitudeDegrees,
                   user->LongitudeMinutes, user->WestEast, user->ZoneText);
  } else {
    // The city is found by the number at the end of its text and not by its position, which a
    // user's place may have shifted. A text ending in 237 gives 3294 + 8 * 237 = 5190, London.
    const std::string text = c_.GetString(id::kPlaceList, s).substr(0, kZoneLineLimit);
    ShowTableCity(CityIdOfEntry(CityNumberFromName(text)));
  }
  // Set last, because the early return above needs the old index.
  here.ListIndex = s;
}

void PositionDialogCore::RecentChosen() {
  const int k = c_.GetSelection(id::kRecentList);
  if (k < 0 || k >= static_cast<int>(recentSlotOfItem_.size())) return;
  const int32_t position = state_.places.RecentPlaces[recentSlotOfItem_[k]].ListIndex;
  // The list has 549 entries, or 550 with the user's place; a slot pointing outside that range is
  // ignored.
  const int32_t count = kCityCount + (state_.places.HasUserPlace ? 1 : 0);
  if (position < 0 || position >= count) return;
  c_.SetSelection(id::kPlaceList, position);
  // Setting the selection first lets a recent place take the same path as one picked in the main
  // list.
  ChooseSelected();
}

// Prepares the controls only: the current location stays as it was until Add accepts the texts.
void PositionDialogCore::New() {
  c_.ShowControl(id::kName, true);
  c_.ShowControl(id::kRecentList, false);
  for (int field : kEditFields) {
    c_.Enable(field, true);
    c_.SetText(field, "");
  }
  for (int radio : kRadios) c_.Enable(radio, true);
  c_.Enable(id::kName, true);
  c_.Enable(id::kAdd, true);
  c_.Enable(id::kNew, false);
  // OK is off while a place is being typed; Add closes the dialog itself once the texts pass.
  c_.Enable(id::kOk, false);
  c_.SetText(id::kHint, kPositionHint);
  c_.ShowControl(id::kHint, true);
  c_.SetFocus(id::kLatitudeDegrees);
  mode_ = PositionMode::NewPlace;
}

void PositionDialogCore::Edit() {
  // The flag tells Add to keep the stored name and to insert and shift nothing, since the list
  // already has the entry.
  editingUserPlace_ = true;
  c_.ShowControl(id::kRecentList, false);
  c_.ShowControl(id::kName, true);
  EnablePlaceFields(true);
  c_.Enable(id::kName, false);
  c_.Enable(id::kAdd, true);
  c_.Enable(id::kNew, false);
  c_.Enable(id::kOk, false);
  // The selection must be on the user's place here, as its list text becomes the locked name.
  c_.SetText(id::kName, c_.GetString(id::kPlaceList, c_.GetSelection(id::kPlaceList)));
  c_.Enable(id::kEdit, false);
  c_.Enable(id::kDelete, false);
  c_.SetFocus(id::kLatitudeDegrees);
  mode_ = PositionMode::Editing;
}

void PositionDialogCore::Add() {
  PlaceState& places = state_.places;
  Location& here = places.CurrentLocation;
  UserPlaceRecord record;
  record.Name = c_.GetText(id::kName);
  if (editingUserPlace_) {
    // The name cannot change in Edit; the file keeps it whole even where the
    // list shows it cut.
    if (std::optional<UserPlaceRecord> old = ReadZoneFile(zoneFile_);
        old && PlaceListName(old->Name) == record.Name)
      record.Name = old->Name;
  }
  record.LatitudeDegrees = c_.GetText(id::kLatitudeDegrees);
  record.LatitudeMinutes = c_.GetText(id::kLatitudeMinutes);
  record.LongitudeDegrees = c_.GetText(id::kLongitudeDegrees);
  record.LongitudeMinutes = c_.GetText(id::kLongitudeMinutes);
  record.ZoneText = c_.GetText(id::kZone);
  // A character outside the program's character set would be kept only as
  // "?": the user is asked to write it otherwise.
  for (const PositionField field : {PositionField::Name, PositionField::LatitudeDegrees,
                                    PositionField::LatitudeMinutes, PositionField::LongitudeDegrees,
                                    PositionField::LongitudeMinutes, PositionField::Zone}) {
    // The name is locked in Edit and cannot be retyped, so an error on it would leave the user
    // stuck.
    if (field == PositionField::Name && editingUserPlace_) continue;
    if (c_.TextFitsCharacterSet(FieldId(field))) continue;
    c_.InputError(ForeignCharacterMessage(field));
    c_.SetFocus(FieldId(field));
    return;
  }
  // Up to this point Add has only read, so a rejected text leaves the list and the location
  // untouched and the dialog open at the faulty field.
  if (std::optional<PositionProblem> problem =
          CheckPositionTexts(record.Name, record.LatitudeDegrees, record.LatitudeMinutes, record.LongitudeDegrees,
                             record.LongitudeMinutes, record.ZoneText, !editingUserPlace_)) {
    c_.InputError(problem->Message);
    c_.SetFocus(FieldId(problem->Field));
    return;
  }

  if (!editingUserPlace_) {
    // In Edit the index already is that of the user's place. A new name needs its own, and it must
    // be known before the string is inserted and selected.
    here.ListIndex = UserPlaceListPosition(record.Name);
    c_.InsertString(id::kPlaceList, here.ListIndex, PlaceListName(record.Name));
  }
  c_.SetText(id::kName, "");
  c_.SetFocus(id::kPlaceList);
  c_.SetSelection(id::kPlaceList, here.ListIndex);
  here.CityId = kUserPlaceCityId;
  places.HasUserPlace = true;
  places.UserPlaceIndex = here.ListIndex;
  EnablePlaceFields(false);
  c_.Enable(id::kName, false);
  c_.Enable(id::kAdd, false);
  c_.ShowControl(id::kHint, false);

  // Each pair comes down to one button: whatever is not North is stored as "S", and whatever is
  // not West as "E".
  record.NorthSouth = c_.IsChecked(id::kNorth) ? "N" : "S";
  record.WestEast = c_.IsChecked(id::kWest) ? "W" : "E";
  SetLocationFromTexts(here, record.LatitudeDegrees, record.LatitudeMinutes, record.NorthSouth,
                       record.LongitudeDegrees, record.LongitudeMinutes, record.WestEast, record.ZoneText);
  // The new entry pushes the one at its position and all later ones down by one, so their recent
  // slots follow. An edit leaves every position alone.
  if (!editingUserPlace_) ShiftRecentPlaces(places, here.ListIndex, true, +1);

  record.ListIndex = here.ListIndex;
  // The region in force is stored with the place, and ChooseSelected brings it back from the file
  // when the place is chosen again.
  record.Region = state_.settings.Region;
  // The record is only handed over in added_; the zone file is not written here.
  added_ = AddedPlace{record};
  mode_ = PositionMode::Closed;
  c_.EndDialog(id::kOk);
}

void PositionDialogCore::Delete() {
  PlaceState& places = state_.places;
  Location& here = places.CurrentLocation;
  c_.ShowControl(id::kRecentList, false);
  c_.ShowControl(id::kName, true);
  const int d = c_.GetSelection(id::kPlaceList);
  if (d < 0) return;
  // The slot has to go before the shift below, since position d then belongs to the next entry.
  ForgetRecentPlace(places, d);
  c_.DeleteString(id::kPlaceList, d);
  // Entries behind the deleted one move up: with d at 10, a saved index of 25 becomes 24. Equality
  // does not arise while Delete is off for the place in effect at opening.
  if (savedListIndex_ > d) --savedListIndex_;
  c_.SetSelection(id::kPlaceList, savedListIndex_);
  places.HasUserPlace = false;
  // The text is read after the deletion and with the corrected index, so it is that of the place
  // in effect at opening.
  const std::string text = c_.GetString(id::kPlaceList, savedListIndex_).substr(0, kZoneLineLimit);
  ShowTableCity(CityIdOfEntry(CityNumberFromName(text)));
  // Not inclusive, because the slot at d has already been emptied and only later positions have
  // moved.
  ShiftRecentPlaces(places, d, false, -1);
  // ShowTableCity sets the id, the region and the texts but not the list position, which is
  // completed here.
  here.ListIndex = savedListIndex_;
  mode_ = PositionMode::Closed;
  c_.EndDialog(id::kOk);
}

}  // namespace orbicula
