/*
 * Draws the 1995 list for England on a surface that records its calls, then compares each recorded
 * call with the list entry it came from. The list and the flags for the next events run in
 * parallel, so one index serves both. Each call carries the font and colour in force when it was
 * made, which lets the test check them after drawing has ended.
 */
#include "calendar/events_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "base/settings.h"
#include "calendar/calendar_arithmetic.h"
#include "platform/recording_surface.h"
#include "tests/support/fake_seasons.h"

namespace orbicula {
namespace {

using winsys::DrawCall;
using winsys::RecordingSurface;

EventList England1995() {
  testing::FakeSeasons seasons;
  return BuildEventList(1995, Region::England, JanuaryFirstWeekday(1995), 0.0, seasons);
}

TEST(DrawEventList, FontPositionsAndNextEventsInBlue) {
  const EventList list = England1995();
  const auto next = NextEvents(
      list, 1995, CivilDate{Year{1995}, Month{3}, Day{22}});  // Mother's Day and BST Begins
  RecordingSurface window;
  DrawEventList(list, window, next);
  const std::vector<DrawCall> calls = window.CallsNamed("TextOut");
  // Every row makes two calls, label then date, so row i owns calls 2i and 2i + 1; row 6 stands at
  // y 13 x 6 + 5 = 83.
  ASSERT_EQ(calls.size(), 2u * kEventListSize);
  for (int i = 0; i < kEventListSize; ++i) {
    const DrawCall& label = calls[2 * i];
    const DrawCall& date = calls[2 * i + 1];
    const EventEntry& e = list.Entries[i];
    EXPECT_EQ(label.args[0], e.LabelX);
    EXPECT_EQ(label.args[1], 13 * i + 5);
    EXPECT_EQ(label.text, e.Label);
    EXPECT_EQ(date.args[0], 166);
    EXPECT_EQ(date.args[1], 13 * i + 5);
    EXPECT_EQ(date.text, e.DateText);
    const winsys::Color expected = next[i] ? winsys::Rgb(0, 0, 255) : winsys::kBlack;
    EXPECT_EQ(label.state.textColor, expected) << i;
    EXPECT_EQ(date.state.textColor, expected) << i;
    EXPECT_EQ(label.state.font.face, "Helv");
    EXPECT_EQ(label.state.font.height, 12);
    EXPECT_EQ(label.state.font.weight, 400);
    EXPECT_EQ(label.state.font.pitchAndFamily, 50);
    EXPECT_EQ(label.state.font.quality, winsys::font::kProofQuality);
  }
  EXPECT_EQ(calls[0].args[0], 14);  // New Year's Day
  // Both events fall on 26 March, so two rows are flagged, not one.
  EXPECT_TRUE(next[5] && next[6]);
  // The surface's font and colour are put back.
  EXPECT_EQ(window.State().font, winsys::FontRequest{});
  EXPECT_EQ(window.State().textColor, winsys::kBlack);
}

}  // namespace
}  // namespace orbicula
