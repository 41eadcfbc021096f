// Picture files (PDF, SVG, PNG) drawn on a surface. The surfaces that write
// them live in a plug-in, orbicula-pictures.so, loaded only by the commands
// that draw a picture, so that every other command starts without the
// drawing libraries behind it.
#ifndef ORBICULA_PICTURES_PICTURE_FILE_H
#define ORBICULA_PICTURES_PICTURE_FILE_H

#include <memory>
#include <string>

#include "platform/surface.h"

namespace orbicula::pictures {

enum class PictureFormat : int { Pdf = 1, Svg = 2, Png = 3 };

// A file being drawn: one page at a time (PDF may have several), then its
// bytes.
class PictureFile {
 public:
  virtual ~PictureFile() = default;
  virtual winsys::Surface& Page() = 0;
  // Ends the page and starts the next one (PDF only).
  virtual void NextPage() = 0;
  // Ends the file; false, with `error` saying why, when it could not be made.
  virtual bool Finish(std::string& bytes, std::string& error) = 0;
};

struct PictureFileRequest {
  PictureFormat Format = PictureFormat::Png;
  winsys::Size Device;    // the drawing's size in device units
  double OutputPerUnit = 1;  // points (PDF, SVG) or pixels (PNG) per device unit
  const char* Title = "";   // UTF-8, for the PDF's document information
};

inline constexpr const char* kPictureLibrary = "orbicula-pictures.so";
inline constexpr const char* kOpenPictureFileExport = "OrbiculaOpenPictureFile";
using OpenPictureFileFn = PictureFile* (*)(const PictureFileRequest* request);

// Loads the plug-in from the program's directory and opens a file; null,
// with `error` saying why, when the plug-in cannot be loaded.
std::unique_ptr<PictureFile> OpenPictureFile(const PictureFileRequest& request, std::string& error);

}  // namespace orbicula::pictures

#endif
