// What the desktop notifications have announced on one day, kept in a small
// file of the user's state so that a restart on the same day announces
// nothing again. The settings file is per folder; this record is per user,
// as the notifications are.
#ifndef ORBICULA_BASE_NOTICE_RECORD_H
#define ORBICULA_BASE_NOTICE_RECORD_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/civil_date.h"

namespace orbicula {

struct NoticeRecord {
  CivilDate Date;
  // One key per notice sent that day ("event", "phase 2").
  std::vector<std::string> Keys;

  bool Has(std::string_view key) const;
  friend bool operator==(const NoticeRecord&, const NoticeRecord&) = default;
};

// $XDG_STATE_HOME/orbicula/notified, else ~/.local/state/orbicula/notified
// (an XDG_STATE_HOME that is not absolute is ignored, as the XDG rules
// say); empty when neither names a folder.
std::string NoticeRecordPath();

// The file's text: the date as "1995-03-26" on the first line, then one key
// a line, each ended with CR LF.
std::string NoticeRecordText(const NoticeRecord& record);
// The record of such a text; a text whose first line is no date gives an
// empty record (nothing announced), as a missing file does.
NoticeRecord ParseNoticeRecord(std::string_view text);

NoticeRecord ReadNoticeRecord(const std::string& path);
// Replaces the file whole, making its folder when needed. False when it
// could not be written; the program then keeps the record in memory only.
bool WriteNoticeRecord(const std::string& path, const NoticeRecord& record);

}  // namespace orbicula

#endif
