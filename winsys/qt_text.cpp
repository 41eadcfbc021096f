#include "winsys/qt_text.h"

#include "platform/cp1252.h"

namespace orbicula::winsys {

QString FromCp1252(std::string_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char ch : text)
    out.append(QChar(static_cast<char16_t>(cp1252::ToUnicode(static_cast<unsigned char>(ch)))));
  return out;
}

std::string ToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // UTF-16 unit by unit: a character beyond the Basic Multilingual Plane is
  // two surrogates, and so two substitutes.
  for (QChar qc : text) out.push_back(cp1252::FromUnicodeOrSubstitute(qc.unicode()));
  return out;
}

bool FitsCp1252(const QString& text) {
  for (QChar qc : text)
    if (!cp1252::FromUnicode(qc.unicode())) return false;
  return true;
}

}  // namespace orbicula::winsys
