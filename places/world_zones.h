// The world time-zone reference table: countries and cities with their
// standard time zones, in four columns, as the World Time Zones dialog
// shows them.
#ifndef ORBICULA_PLACES_WORLD_ZONES_H
#define ORBICULA_PLACES_WORLD_ZONES_H

#include <span>
#include <string>

namespace orbicula {

struct WorldZoneRow {
  enum class Kind {
    Country,  // a country with its zone
    Heading,  // a country of several zones: a wide cell, its cities beneath
    City,     // a city under its heading, with its zone
    SameZone, // a city under the one above: the zone cell left blank, one cell
              // over the run of such rows
  };
  int column;        // 1 to 4
  const char* name;  // without the leading blank of the cell
  const char* zone;  // "+08.0", "-03.0"; empty for Heading and SameZone
  Kind kind;
};

// Column by column, top to bottom.
std::span<const WorldZoneRow> WorldZoneRows();

// A cell's text: a name and a negative zone begin with a blank (" Australia",
// " -03.0"), a positive zone does not ("+08.0").
std::string WorldZoneNameCell(const WorldZoneRow& row);
std::string WorldZoneZoneCell(const WorldZoneRow& row);

}  // namespace orbicula

#endif
