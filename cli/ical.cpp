#include "cli/ical.h"

#include "clock/clock_time.h"

namespace orbicula::cli {

using clock::IcsUtcText;
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    // No other control character may stand in a text value.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
    // A C1 control (U+0080..U+009F, two bytes in UTF-8) is shown as the
    // replacement character, as on the terminal.
    if (c == '\xC2' && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

// A content line folded into pieces of at most 75 octets, never inside a
// UTF-8 character; each continuation starts with a blank.
void AddLine(std::string& out, const std::string& line) {
  std::size_t start = 0, limit = 75;
  while (line.size() - start > limit) {
    std::size_t end = start + limit;
    while (end > start && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    out += line.substr(start, end - start) + "\r\n ";
    start = end;
    // The leading blank counts towards the 75 octets, which leaves 74 for the text.
    limit = 74;
  }
  out += line.substr(start) + "\r\n";
}

}  // namespace

std::string CalendarText(const std::string& name, const std::vector<CalendarEvent>& events,
                         std::chrono::sys_seconds stamp) {
  std::string out;
  AddLine(out, "BEGIN:VCALENDAR");
  AddLine(out, "VERSION:2.0");
  AddLine(out, "PRODID:-//Orbicula//orbicula-cli//EN");
  AddLine(out, "CALSCALE:GREGORIAN");
  AddLine(out, "X-WR-CALNAME:" + Escaped(name));
  const std::string stampText = IcsUtcText(stamp);
  for (const CalendarEvent& e : events) {
    AddLine(out, "BEGIN:VEVENT");
    AddLine(out, "UID:" + e.Uid);
    AddLine(out, "DTSTAMP:" + stampText);
    if (e.At) {
      AddLine(out, "DTSTART:" + IcsUtcText(*e.At));
      // An instant: without a length some calendars give it a day or an hour.
      AddLine(out, "DURATION:PT0S");
    } else {
      AddLine(out, "DTSTART;VALUE=DATE:" + e.Date);
      AddLine(out, "DTEND;VALUE=DATE:" + e.NextDate);
    }
    AddLine(out, "SUMMARY:" + Escaped(e.Summary));
    if (!e.Description.empty()) AddLine(out, "DESCRIPTION:" + Escaped(e.Description));
    AddLine(out, "TRANSP:TRANSPARENT");
    AddLine(out, "END:VEVENT");
  }
  AddLine(out, "END:VCALENDAR");
  return out;
}

}  // namespace orbicula::cli
