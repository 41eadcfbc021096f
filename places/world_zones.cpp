/*
 * Holds the fixed table of countries and cities and forms the text of a cell from a row. The rows
 * are constants that live as long as the program, so the span and the pointers in it never go
 * stale. A caller takes the rows from WorldZoneRows and passes each to the cell functions, which
 * add the leading blanks that the table leaves out.
 */
#include "places/world_zones.h"

#include <array>

namespace orbicula {
namespace {

using K = WorldZoneRow::Kind;

// Four columns of 18 rows make 72. With fewer entries the array would still compile, but the rest
// would be rows with column 0 and null texts; with more it would not compile. Order carries
// meaning: cities stand below their heading, and a SameZone row takes its zone from the nearest
// City above, as New York, Philadelphia and Washington take "-05.0" from Detroit.
constexpr std::array<WorldZoneRow, 72> kRows = {{
    {1, "Australia", "", K::Heading},
    {1, "Perth", "+08.0", K::City},
    {1, "Adelaide", "+09.5", K::City},
    {1, "Sydney", "+10.0", K::City},
    {1, "Austria", "+01.0", K::Country},
    {1, "Belgium", "+01.0", K::Country},
    {1, "Brazil", "-03.0", K::Country},
    {1, "Bulgaria", "+02.0", K::Country},
    {1, "Canada", "", K::Heading},
    {1, "Montreal", "-05.0", K::City},
    {1, "Winnipeg", "-06.0", K::City},
    {1, "Calgary", "-07.0", K::City},
    {1, "Vancouver", "-08.0", K::City},
    {1, "China", "+08.0", K::Country},
    {1, "Czech Republic", "+01.0", K::Country},
    {1, "Denmark", "+01.0", K::Country},
    {1, "Egypt", "+02.0", K::Country},
    {1, "Eire", "+00.0", K::Country},
    {2, "Finland", "+02.0", K::Country},
    {2, "France", "+01.0", K::Country},
    {2, "Germany", "+01.0", K::Country},
    {2, "Greece", "+02.0", K::Country},
    {2, "Hong Kong", "+08.0", K::Country},
    {2, "Hungary", "+01.0", K::Country},
    {2, "Iceland", "+00.0", K::Country},
    {2, "India", "+05.5", K::Country},
    {2, "Israel", "+02.0", K::Country},
    {2, "Italy", "+01.0", K::Country},
    {2, "Japan", "+09.0", K::Country},
    {2, "Kenya", "+03.0", K::Country},
    {2, "South Korea", "+09.0", K::Country},
    {2, "Kuwait", "+03.0", K::Country},
    {2, "Luxembourg", "+01.0", K::Country},
    {2, "Malaysia", "+08.0", K::Country},
    {2, "Mexico", "-06.0", K::Country},
    {2, "Netherlands", "+01.0", K::Country},
    {3, "New Zealand", "+12.0", K::Country},
    {3, "Nigeria", "+01.0", K::Country},
    {3, "Norway", "+01.0", K::Country},
    {3, "Pakistan", "+05.0", K::Country},
    {3, "Poland", "+01.0", K::Country},
    {3, "Portugal", "+00.0", K::Country},
    {3, "Romania", "+02.0", K::Country},
    {3, "Russia", "", K::Heading},
    {3, "Moscow", "+03.0", K::City},
    {3, "Tashkent", "+06.0", K::City},
    {3, "Vladivostok", "+10.0", K::City},
    {3, "Saudi Arabia", "+03.0", K::Country},
    {3, "Singapore", "+08.0", K::Country},
    {3, "South Africa", "+02.0", K::Country},
    {3, "Spain", "+01.0", K::Country},
    {3, "Sweden", "+01.0", K::Country},
    {3, "Switzerland", "+01.0", K::Country},
    {3, "Turkey", "+02.0", K::Country},
    {4, "United Kingdom", "+00.0", K::Country},
    {4, "USA", "", K::Heading},
    {4, "Detroit", "-05.0", K::City},
    {4, "New York", "", K::SameZone},
    {4, "Philadelphia", "", K::SameZone},
    {4, "Washington", "", K::SameZone},
    {4, "Chicago", "-06.0", K::City},
    {4, "Dallas", "", K::SameZone},
    {4, "Houston", "", K::SameZone},
    {4, "Colorado", "-07.0", K::City},
    {4, "Phoenix", "", K::SameZone},
    {4, "Santa Fe", "", K::SameZone},
    {4, "Los Angeles", "-08.0", K::City},
    {4, "Portland", "", K::SameZone},
    {4, "S. Francisco", "", K::SameZone},
    {4, "Alaska", "-09.0", K::City},
    {4, "Honolulu", "-10.0", K::City},
    {4, "Venezuela", "-04.0", K::Country},
}};

}  // namespace

std::span<const WorldZoneRow> WorldZoneRows() { return kRows; }

// The name must not be null, since it is joined to the blank as a C string.
std::string WorldZoneNameCell(const WorldZoneRow& row) { return std::string(" ") + row.name; }

// The blank goes into a new string and the row stays as it is: "-03.0" grows to six characters
// while "+08.0" keeps its five. The empty zone of a Heading or SameZone row comes back empty,
// without a blank.
std::string WorldZoneZoneCell(const WorldZoneRow& row) {
  const std::string zone = row.zone;
  return !zone.empty() && zone[0] == '-' ? " " + zone : zone;
}

}  // namespace orbicula
