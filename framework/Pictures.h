#pragma once
// The picture catalogue: the named pictures that canvases show, each loaded
// by bare file name from the resource folder beside the executable on first
// use and kept for the rest of the run. The table of pictures belongs to the
// program, which hands it over at start-up (SetPictureCatalogue). A missing or unreadable file
// gives no picture (an empty canvas) and is tried again at the next use.

#include <QPixmap>
#include <QString>
#include <span>

namespace fw {

struct PictureInfo {
  const char* name;    // catalogue name, e.g. "detA1"
  const char* file;    // bare file name, e.g. "detA1.jpg"
  int width;           // size of the canvas that shows it
  int height;
  const char* window;  // window class that shows it
  const char* canvas;  // name of that canvas
};

// Installs the program's table of pictures (kept by reference: a static
// table) and forgets whatever was loaded before.
void SetPictureCatalogue(std::span<const PictureInfo> catalogue);
// The installed pictures, in catalogue order; empty until installed.
std::span<const PictureInfo> PictureList();
// The entry of `name`, or nullptr for a name not in the catalogue.
const PictureInfo* FindPicture(const QString& name);

// The picture named `name`: the cached one, or loaded now; a null pixmap if
// the file cannot be read (or the name is not in the catalogue).
QPixmap Picture(const QString& name);
bool IsPictureLoaded(const QString& name);

// The folder the files are read from: by default
// QCoreApplication::applicationDirPath() + "/resources". Tests may point it
// elsewhere; an empty folder restores the default.
QString PictureFolder();
void SetPictureFolder(const QString& folder);
// Empties every cache slot (tests only; the program never reloads).
void ForgetLoadedPictures();


}  // namespace fw
