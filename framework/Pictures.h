#pragma once
// The picture catalogue: the 43 named pictures that canvases show, each
// loaded by bare file name from the resource folder beside the executable on
// first use and kept for the rest of the run. A missing or unreadable file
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

// The 43 pictures, in catalogue order.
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

// One accessor per picture, named like it.
namespace pictures {
#define FW_PICTURE(n) inline QPixmap n() { return Picture(QStringLiteral(#n)); }
FW_PICTURE(Logo) FW_PICTURE(EoS_152) FW_PICTURE(amix_162) FW_PICTURE(bmix_127)
FW_PICTURE(gases_488) FW_PICTURE(H2O_39) FW_PICTURE(CO2_40) FW_PICTURE(N2_27)
FW_PICTURE(H2S_37) FW_PICTURE(NH3_38) FW_PICTURE(H2_27) FW_PICTURE(O2_29)
FW_PICTURE(CO_33) FW_PICTURE(Ar_30) FW_PICTURE(CH4_39) FW_PICTURE(C2H6_45)
FW_PICTURE(Vapour) FW_PICTURE(Liquid) FW_PICTURE(Raoult) FW_PICTURE(Dalton)
FW_PICTURE(Quenta1) FW_PICTURE(Quenta2) FW_PICTURE(Quenta3) FW_PICTURE(Quenta4)
FW_PICTURE(Quenta5) FW_PICTURE(Quenta6) FW_PICTURE(Quenta7) FW_PICTURE(Quenta8)
FW_PICTURE(Vcorrection) FW_PICTURE(spinodal_288) FW_PICTURE(AVV) FW_PICTURE(AVn)
FW_PICTURE(Ann) FW_PICTURE(detA1) FW_PICTURE(detA2) FW_PICTURE(dpdv_255)
FW_PICTURE(dpdv2_239) FW_PICTURE(vc_99) FW_PICTURE(pc_130) FW_PICTURE(Tc_122)
FW_PICTURE(ac_127) FW_PICTURE(bc_116) FW_PICTURE(chem_125)
#undef FW_PICTURE
}  // namespace pictures

}  // namespace fw
