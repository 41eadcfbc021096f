/*
 * Turns a font request into an installed family name. The face is trimmed and lower-cased, then
 * compared with fixed lists; the family and pitch bits decide when no list has it.
 */
#include "platform/font_family.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orbicula::winsys {

const char* FontFamilyOf(const FontRequest& request) {
  std::string face = request.face;
  face.erase(face.begin(), std::find_if(face.begin(), face.end(), [](unsigned char c) { return !std::isspace(c); }));
  // base() of the reverse iterator is one past the last non-space, so the erase takes just the
  // trailing spaces. A blank face is empty by now and matches no list.
  face.erase(std::find_if(face.rbegin(), face.rend(), [](unsigned char c) { return !std::isspace(c); }).base(),
             face.end());
  for (char& c : face) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* serif[] = {"times", "times new roman", "tms rmn", "roman", "serif", "liberation serif"};
  static const char* sans[] = {"helv",      "helvetica",   "ms sans serif",   "arial",      "system",
                               "ms shell dlg", "small fonts", "sans serif", "liberation sans"};
  static const char* mono[] = {"courier", "courier new", "fixedsys", "terminal", "modern", "liberation mono"};
  for (const char* f : serif)
    if (face == f) return kSerifFamily;
  for (const char* f : sans)
    if (face == f) return kSansFamily;
  for (const char* f : mono)
    if (face == f) return kMonoFamily;
  // Family is tested before pitch: a fixed-pitch request with the Roman family still gets the
  // serif family.
  const int family = request.pitchAndFamily & 0xF0;
  const int pitch = request.pitchAndFamily & 0x03;
  if (family == font::kFamilyRoman) return kSerifFamily;
  if (family == font::kFamilySwiss) return kSansFamily;
  if (family == font::kFamilyModern || pitch == font::kFixedPitch) return kMonoFamily;
  return kSansFamily;
}

}  // namespace orbicula::winsys
