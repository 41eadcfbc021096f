// Windows-1252 texts of the program to and from Qt's Unicode strings. The
// only place where the program's bytes meet Unicode.
#ifndef ORBICULA_WINSYS_QT_TEXT_H
#define ORBICULA_WINSYS_QT_TEXT_H

#include <QString>
#include <string>
#include <string_view>

namespace orbicula::winsys {

QString FromCp1252(std::string_view text);
// Characters without a Windows-1252 code become cp1252::kSubstitute (one
// for each UTF-16 unit).
std::string ToCp1252(const QString& text);
// Whether ToCp1252 gives every character of `text` without a substitute.
bool FitsCp1252(const QString& text);

}  // namespace orbicula::winsys

#endif
