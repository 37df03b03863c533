#pragma once
// The program's 43 pictures: formulas, gas labels, phases and the logo, each
// with its file, the size of the canvas that shows it and where it is shown.
// The application hands the table to the window layer at start-up.
#include <QPixmap>
#include <QString>
#include <span>

#include "framework/Pictures.h"

namespace app {

std::span<const fw::PictureInfo> ProgramPictures();

// Installs ProgramPictures() as the window layer's catalogue.
void InstallProgramPictures();

}  // namespace app

namespace fw {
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
