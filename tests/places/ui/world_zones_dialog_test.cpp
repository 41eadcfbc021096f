// The World Time Zones template built from the table: four framed columns
// of bordered cells under their headings, the Ok button and the line below.
#include "places/ui/world_zones_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "winsys/dialog.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
using winsys::ControlTemplate;

TEST(WorldZonesTemplate, ColumnsOfCellsUnderTheirHeadings) {
  const winsys::DialogTemplate t = WorldZonesTemplate();
  EXPECT_EQ(t.caption, "World Time Zones");
  EXPECT_EQ(t.cx, 347);
  EXPECT_EQ(t.cy, 224);
  std::map<int, std::vector<const ControlTemplate*>> columns;  // by the column's x
  // With frames 77 wide the last column ends at 262 + 77 = 339, inside the dialog's 347.
  const int starts[] = {8, 94, 178, 262};
  int frames = 0;
  for (const ControlTemplate& c : t.controls) {
    EXPECT_LE(c.x + c.cx, t.cx);
    EXPECT_LE(c.y + c.cy, t.cy);
    if (c.kind == ControlKind::BlackFrame) {
      // Each frame takes the next start, so the frames must come from left to right in the
      // template.
      EXPECT_EQ(c.x, starts[frames++]);
      EXPECT_EQ(c.cx, 77);
      continue;
    }
    if (c.kind != ControlKind::Static || !(c.style & winsys::ctl::kBorder)) continue;
    // The cell belongs to the last column that starts at or before its x, which keeps indented
    // cells in theirs: x = 150 passes 94 but not 178 and gives column 1. The bound of 3 keeps
    // starts[column + 1] inside the array.
    int column = 0;
    while (column < 3 && c.x >= starts[column + 1]) ++column;
    // Cells keep their template order within a column, so the text comparison further down checks
    // the order too.
    columns[column].push_back(&c);
    EXPECT_TRUE(c.cy == 9 || c.cy == 10 || c.text.empty()) << c.text;
    // A zone cell ends flush with the frame, as 56 + 21 = 77.
    if (c.cx == 21) {
      EXPECT_EQ(c.x, starts[column] + 56) << c.text;  // zone cells on the right
    }
  }
  EXPECT_EQ(frames, 4);
  ASSERT_EQ(columns.size(), 4u);
  for (auto& [column, cells] : columns) {
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0]->text, " Country");
    EXPECT_EQ(cells[1]->text, " Zone");
    EXPECT_EQ(cells[0]->y, 8);
    EXPECT_LE(cells.back()->y + cells.back()->cy, 195) << "above the Ok button";
  }
  // Column 4: USA's cities, one blank zone cell over New York to Washington.
  std::vector<std::string> texts;
  for (const ControlTemplate* c : columns[3]) texts.push_back(c->text);
  const std::vector<std::string> head = {" Country", " Zone", " United Kingdom", "+00.0", " USA",
                                         " Detroit", " -05.0", " New York", "", " Philadelphia", " Washington"};
  ASSERT_GE(texts.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + head.size()), head);
  // The blank cell comes right after the first city it covers, so its height is the sum of cells
  // 7, 9 and 10, without itself. The size check above makes these indexes valid.
  const ControlTemplate* blank = columns[3][8];
  EXPECT_EQ(blank->cy, columns[3][7]->cy + columns[3][9]->cy + columns[3][10]->cy);
  EXPECT_EQ(columns[3][4]->cx, 77) << "a heading spans the column";
  EXPECT_GT(columns[3][5]->x, 262) << "its cities are indented";

  const ControlTemplate& ok = t.controls[t.controls.size() - 2];
  EXPECT_EQ(ok.id, winsys::kIdOk);
  EXPECT_EQ(ok.kind, ControlKind::DefPushButton);
  EXPECT_EQ(ok.text, "O&k");
  EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.cx, ok.cy}), (std::vector<int>{152, 195, 43, 14}));
  const ControlTemplate& line = t.controls.back();
  EXPECT_EQ(line.text, "All time zones are shown in hours relative to Greenwich Mean Time (GMT).");
  // The line ends at 9 + 330 = 339, level with the last column's right edge.
  EXPECT_EQ((std::vector<int>{line.x, line.y, line.cx, line.cy}), (std::vector<int>{9, 213, 330, 8}));
}

}  // namespace
}  // namespace orbicula
