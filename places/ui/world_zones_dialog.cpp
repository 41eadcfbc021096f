/*
 * Lays out the zone table as bordered static cells in four columns and shows it in a modal dialog.
 * WorldZonesTemplate works out each cell's place from the order and kind of the rows. The plain
 * Dialog class runs the result, since nothing in it reacts beyond the Ok button.
 */
#include "places/ui/world_zones_dialog.h"

#include "places/world_zones.h"
#include "winsys/dialog.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
namespace ctl = winsys::ctl;
using Kind = WorldZoneRow::Kind;

constexpr int kColumnX[4] = {8, 94, 178, 262};
constexpr int kColumnWidth = 77;
constexpr int kZoneWidth = 21;
// The name cell takes what the zone cell leaves, 77 - 21 = 56 units, so a pair fills the column
// exactly.
constexpr int kNameWidth = kColumnWidth - kZoneWidth;
constexpr int kCityIndent = 6;
constexpr int kTop = 8;

// Rows alternate 10 and 9 units, the heading row first.
int RowHeight(int row) { return row % 2 == 0 ? 10 : 9; }

void AddCell(winsys::DialogTemplate& t, const std::string& text, int x, int y, int cx, int cy) {
  t.controls.push_back({-1, ControlKind::Static, text, x, y, cx, cy, ctl::kBorder | ctl::kNoWordWrap});
}

}  // namespace

winsys::DialogTemplate WorldZonesTemplate() {
  winsys::DialogTemplate t;
  t.name = kWorldZonesTemplate;
  t.caption = "World Time Zones";
  t.cx = 347;
  t.cy = 224;
  const auto rows = WorldZoneRows();
  for (int column = 1; column <= 4; ++column) {
    const int x = kColumnX[column - 1];
    int y = kTop;
    AddCell(t, " Country", x, y, kNameWidth, RowHeight(0));
    AddCell(t, " Zone", x + kNameWidth, y, kZoneWidth, RowHeight(0));
    y += RowHeight(0);
    // Counts the rows of this column alone, while i runs over the whole table. Row 0 was the
    // heading, so y goes 8, 18, 27, 37.
    int row = 1;
    for (size_t i = 0; i < rows.size(); ++i) {
      const WorldZoneRow& r = rows[i];
      if (r.column != column) continue;
      const int h = RowHeight(row);
      const std::string name = WorldZoneNameCell(r);
      switch (r.kind) {
        case Kind::Heading:
          AddCell(t, name, x, y, kColumnWidth, h);
          break;
        case Kind::Country:
          AddCell(t, name, x, y, kNameWidth, h);
          AddCell(t, WorldZoneZoneCell(r), x + kNameWidth, y, kZoneWidth, h);
          break;
        case Kind::City:
        case Kind::SameZone:
          AddCell(t, name, x + kCityIndent, y, kNameWidth - kCityIndent, h);
          if (r.kind == Kind::City) {
            AddCell(t, WorldZoneZoneCell(r), x + kNameWidth, y, kZoneWidth, h);
          } else if (i == 0 || rows[i - 1].kind != Kind::SameZone) {
            // One blank cell over this row and the SameZone rows after it.
            int span = 0;
            // k carries the row number on so that the alternating heights add up. New York is row
            // 4 of its column with two such rows after it, so its blank cell is 10 + 9 + 10 = 29
            // units high.
            for (size_t j = i, k = static_cast<size_t>(row); j < rows.size() && rows[j].kind == Kind::SameZone;
                 ++j, ++k)
              span += RowHeight(static_cast<int>(k));
            AddCell(t, "", x + kNameWidth, y, kZoneWidth, span);
          }
          break;
      }
      y += h;
      ++row;
    }
    // By now y is the bottom of the last row. With 18 rows under the heading the frame is 181
    // units high and ends at 189; one more row would reach 198 and run into the button at 195.
    t.controls.push_back({-1, ControlKind::BlackFrame, "", x, kTop, kColumnWidth, y - kTop});
  }
  t.controls.push_back(
      {winsys::kIdOk, ControlKind::DefPushButton, "O&k", 152, 195, 43, 14, ctl::kGroup | ctl::kTabStop});
  t.controls.push_back({-1, ControlKind::Static,
                        "All time zones are shown in hours relative to Greenwich Mean Time (GMT).", 9, 213, 330, 8,
                        ctl::kCenter | ctl::kNoWordWrap});
  return t;
}

void RegisterWorldZonesTemplate() {
  if (!winsys::FindDialogTemplate(kWorldZonesTemplate)) winsys::RegisterDialogTemplate(WorldZonesTemplate());
}

void RunWorldZonesCommand(winsys::Window* parent) {
  RegisterWorldZonesTemplate();
  winsys::Dialog dialog(kWorldZonesTemplate, parent);
  dialog.Execute();
}

}  // namespace orbicula
