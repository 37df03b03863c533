#include "app/PictureCatalogue.h"

#include <iterator>

namespace app {

namespace {

constexpr fw::PictureInfo kPictures[] = {
    {"Logo", "Logo.tif", 354, 74, "Start1", "Canvas5"},
    {"EoS_152", "EoS_152.tif", 152, 50, "Start1", "Canvas1"},
    {"amix_162", "amix_162.tif", 162, 50, "Start1", "Canvas2"},
    {"bmix_127", "bmix_127.tif", 127, 50, "Start1", "Canvas3"},
    {"gases_488", "gases_488.tif", 488, 30, "Start1", "Canvas4"},
    {"H2O_39", "H2O_39.tif", 39, 25, "Start2", "Canvas2"},
    {"CO2_40", "CO2_40.tif", 40, 25, "Start2", "Canvas1"},
    {"N2_27", "N2_27.tif", 27, 25, "Start2", "Canvas3"},
    {"H2S_37", "H2S_37.tif", 37, 25, "Start2", "Canvas4"},
    {"NH3_38", "NH3_38.tif", 38, 25, "Start2", "Canvas5"},
    {"H2_27", "H2_27.tif", 27, 25, "Start2", "Canvas6"},
    {"O2_29", "O2_29.tif", 29, 25, "Start2", "Canvas7"},
    {"CO_33", "CO_33.tif", 33, 25, "Start2", "Canvas8"},
    {"Ar_30", "Ar_30.tif", 30, 25, "Start2", "Canvas9"},
    {"CH4_39", "CH4_39.tif", 39, 25, "Start2", "Canvas10"},
    {"C2H6_45", "C2H6_45.tif", 45, 25, "Start2", "Canvas11"},
    {"Vapour", "Vapour.jpg", 118, 43, "BubbleDewPoint", "CanvasVapour"},
    {"Liquid", "Liquid.jpg", 118, 43, "BubbleDewPoint", "CanvasLiquid"},
    {"Raoult", "Raoult.jpg", 135, 27, "ExplainFirst", "Canvas1"},
    {"Dalton", "Dalton.jpg", 113, 50, "ExplainFirst", "Canvas2"},
    {"Quenta1", "Quenta1.jpg", 177, 20, "ExplainSecond", "Canvas1"},
    {"Quenta2", "Quenta2.jpg", 235, 50, "ExplainSecond", "Canvas2"},
    {"Quenta3", "Quenta3.jpg", 156, 48, "ExplainSecond", "Canvas3"},
    {"Quenta4", "Quenta4.jpg", 110, 40, "ExplainSecond", "Canvas4"},
    {"Quenta5", "Quenta5.jpg", 139, 25, "ExplainSecond", "Canvas5"},
    {"Quenta6", "Quenta6.jpg", 235, 70, "ExplainSecond", "Canvas6"},
    {"Quenta7", "Quenta7.jpg", 233, 90, "ExplainSecond", "Canvas7"},
    {"Quenta8", "Quenta8.jpg", 110, 50, "ExplainSecond", "Canvas8"},
    {"Vcorrection", "Vcorrection.jpg", 500, 307, "ExplainQtz", "Canvas1"},
    {"spinodal_288", "spinodal_288.tif", 288, 100, "SpinodalWindow", "Canvas1"},
    {"AVV", "AVV.jpg", 146, 55, "ExplainSpin", "Canvas1"},
    {"AVn", "AVn.jpg", 148, 55, "ExplainSpin", "Canvas2"},
    {"Ann", "Ann.jpg", 165, 55, "ExplainSpin", "Canvas3"},
    {"detA1", "detA1.jpg", 172, 25, "ExplainSpin", "Canvas4"},
    {"detA2", "detA2.jpg", 289, 35, "ExplainSpin", "Canvas5"},
    {"dpdv_255", "dpdv_255.tif", 255, 60, "Explain", "Canvas1"},
    {"dpdv2_239", "dpdv2_239.tif", 239, 60, "Explain", "Canvas2"},
    {"vc_99", "vc_99.tif", 99, 30, "Explain", "Canvas3"},
    {"pc_130", "pc_130.tif", 130, 50, "Explain", "Canvas4"},
    {"Tc_122", "Tc_122.tif", 122, 50, "Explain", "Canvas5"},
    {"ac_127", "ac_127.tif", 127, 50, "Explain", "Canvas6"},
    {"bc_116", "bc_116.tif", 116, 50, "Explain", "Canvas7"},
    {"chem_125", "chem_125.tif", 125, 60, "ChemPotWindow", "Canvas1"},
};
static_assert(std::size(kPictures) == 43);

}  // namespace

std::span<const fw::PictureInfo> ProgramPictures() { return kPictures; }

void InstallProgramPictures() { fw::SetPictureCatalogue(kPictures); }

}  // namespace app
