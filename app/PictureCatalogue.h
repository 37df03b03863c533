#pragma once
// The program's 43 pictures: formulas, gas labels, phases and the logo, each
// with its file, the size of the canvas that shows it and where it is shown;
// listed once, in resources/CMakeLists.txt.
// The application hands the table to the window layer at start-up.
#include <QPixmap>
#include <QString>
#include <span>

#include "framework/Pictures.h"
#include "resources/Pictures.inc"

namespace app {

std::span<const fw::PictureInfo> ProgramPictures();

// Installs ProgramPictures() as the window layer's catalogue.
void InstallProgramPictures();

}  // namespace app

namespace fw {
// One accessor per picture, named like it.
namespace pictures {
#define FW_PICTURE(name, file, width, height, window, canvas) \
  inline QPixmap name() { return Picture(QStringLiteral(#name)); }
TAMSEL_PICTURES(FW_PICTURE)
#undef FW_PICTURE
}  // namespace pictures
}  // namespace fw
