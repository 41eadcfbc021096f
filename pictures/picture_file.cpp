/*
 * Loads the drawing plug-in on first use and has its exported function make the file object, which
 * the caller then owns.
 */
#include "pictures/picture_file.h"

#include "platform/library.h"

namespace orbicula::pictures {

std::unique_ptr<PictureFile> OpenPictureFile(const PictureFileRequest& request, std::string& error) {
  // Loaded once and kept: the files it makes must not outlive their code.
  static const winsys::LibraryHandle library = winsys::LoadLibrary(kPictureLibrary);
  // The static is filled by the first call only, so a failed load is not tried again and later
  // calls return null here too.
  if (library < 32) {
    error = "cannot load " + std::string(kPictureLibrary) + ": " + winsys::LastLibraryError();
    return nullptr;
  }
  auto open = reinterpret_cast<OpenPictureFileFn>(winsys::GetProcAddress(library, kOpenPictureFileExport));
  if (!open) {
    error = std::string(kPictureLibrary) + " has no export " + kOpenPictureFileExport;
    return nullptr;
  }
  std::unique_ptr<PictureFile> file(open(&request));
  if (!file) error = "the picture surface could not be made";
  return file;
}

}  // namespace orbicula::pictures
