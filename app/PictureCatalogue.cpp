#include "app/PictureCatalogue.h"

#include "resources/Pictures.inc"

namespace app {

namespace {

// From the picture list in resources/CMakeLists.txt, which also renders each
// file at its canvas size.
constexpr fw::PictureInfo kPictures[] = {
#define TAMSEL_PICTURE_INFO(name, file, width, height, window, canvas) {#name, file, width, height, window, canvas},
    TAMSEL_PICTURES(TAMSEL_PICTURE_INFO)
#undef TAMSEL_PICTURE_INFO
};

}  // namespace

std::span<const fw::PictureInfo> ProgramPictures() { return kPictures; }

void InstallProgramPictures() { fw::SetPictureCatalogue(kPictures); }

}  // namespace app
