/*
 * Prints a command's lines at once to standard output or, while the shared JsonOutput is active,
 * gathers them in one JSON document. Callers set Active first; Print, JsonField and the place, sun
 * and phase helpers then follow that flag. PrintJsonDocument comes last: it adds the gathered
 * lines, ends the JSON mode and writes the whole text in one piece.
 */
#include "cli/output.h"

#include <algorithm>
#include <cstdio>

#include "cli/terminal_text.h"
#include "platform/cp1252.h"

namespace orbicula::cli {

std::string JsonWithoutRawControls(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  const auto escape = [&out](unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", code);
    out += text;
  };
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto c = static_cast<unsigned char>(json[i]);
    // Zero at the end of the text fails the range test below, so a final C2 is copied unchanged.
    const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0u;
    if (c == 0x7F) {
      escape(c);
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      escape(next);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

JsonOutput& Json() {
  static JsonOutput output;
  return output;
}

void Print(std::string_view bytes) {
  if (Json().Active) {
    Json().Lines.push_back(cp1252::ToUtf8(bytes));
    return;
  }
  const std::string text = TerminalTextFromCp1252(bytes) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintJsonDocument() {
  Json().Document["lines"] = std::move(Json().Lines);
  Json().Active = false;
  const std::string text = JsonWithoutRawControls(Json().Document.dump(2)) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void JsonField(const char* name, nlohmann::ordered_json value) {
  if (Json().Active) Json().Document[name] = std::move(value);
}

nlohmann::ordered_json PhaseJson(const Almanac& a, AstroLibrary& library, const Phase& p,
                                 const std::string& text) {
  // The clamp keeps the index within 0..3: a kind of 5 takes name 3, a kind of -1 name 0.
  return {{"phase", kPhaseNames[std::clamp(p.Kind, 0, 3)]},
          {"time", IsoText(AlmanacClock(a, library, p.Date, p.Hour, p.Minute))},
          {"text", cp1252::ToUtf8(text)}};
}

void PrintPlace(const Almanac& a) {
  if (!Json().Active) {
    Print(PlaceLine(a));
    if (a.Clock)
      Print("Clock: " + a.Clock->Name() + " (time-zone database " + clock::DatabaseVersion() + ")");
    return;
  }
  if (a.Clock) {
    JsonField("clock", {{"zone", a.Clock->Name()}, {"database", clock::DatabaseVersion()}});
  } else {
    JsonField("clock", "almanac");
  }
  const Location& place = a.places.CurrentLocation;
  // The stored longitude counts west as positive, so its sign is turned: 0.5 becomes -0.5. Zero is
  // handled apart because negating it would put -0.0 in the document. substr(7) drops the first
  // seven bytes of the place line and throws if the line is shorter.
  nlohmann::ordered_json json = {
      {"name", cp1252::ToUtf8(PlaceNameOf(a))},
      {"text", cp1252::ToUtf8(PlaceLine(a).substr(7))},
      // North and east positive, as maps count them.
      {"latitude", place.Latitude},
      {"longitude", place.Longitude == 0 ? 0.0 : -place.Longitude},
      {"zone", place.ZoneText},
      {"zoneHours", place.ZoneHours}};
  if (!a.OwnPlace) json["cityId"] = place.CityId;
  JsonField("place", std::move(json));
  JsonField("region", RegionName(a.settings.Region));
}

void SunJson(const Almanac& a, AstroLibrary& library, const CivilDate& d, const DaySun& sun) {
  if (!Json().Active) return;
  // Both times are null here, and sunAlwaysUp tells a day of constant sun from one without any; on
  // other days that field is absent.
  if (sun.NoRiseOrSet) {
    JsonField("sunrise", nullptr);
    JsonField("sunset", nullptr);
    JsonField("sunAlwaysUp", sun.SunAlwaysUp);
    return;
  }
  JsonField("sunrise", IsoText(AlmanacClock(a, library, d, sun.RiseHour, sun.RiseMinute)));
  JsonField("sunset", IsoText(AlmanacClock(a, library, d, sun.SetHour, sun.SetMinute)));
}

void PrintPhaseRow(int32_t kind, int32_t day, int32_t month, int32_t year,
                   const std::string& time) {
  Print(PhaseRowText(kind, day, month, year, time));
}

}  // namespace orbicula::cli
