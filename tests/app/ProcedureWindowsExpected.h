#pragma once
// The thirteen procedure windows as the user meets them, written out here by
// hand rather than taken from the registration list, so that a window left
// out of the list, a radio button without its window or a window of the
// wrong class fails the tests.
#include <cstring>

#include "app/Procedures.h"

struct ExpectedWindow {
  const char* radio;        // the fluid window's radio button, in the order "next" tests them
  const char* caption;      // its caption
  const char* windowClass;  // the window it opens
  const char* title;        // that window's title
  const char* firstField;   // where the focus stands when the window first opens
};

inline constexpr ExpectedWindow kExpectedWindows[] = {
    {"MolarVolumes", " Molar Volumes", "VolumeWindow", "Molar Volumes", "dataEntryP"},
    // The Tab chain begins on "˚Celsius".
    {"Pressures", " Pressures", "PressureWindow", "Pressures", "dataEntryV"},
    // Built hidden, shown by "next".
    {"Temperatures", " Temperatures", "TemperatureWindow", "Temperatures", "dataEntryP"},
    // The Tab chain's first field is the correction's.
    {"Isochores", " Isochores", "IsochoreWindow", "Isochore", "dataEntryV"},
    {"Isotherms", " Isotherms", "IsothermWindow", "Isotherm", "dataEntryT"},
    {"Fugacities", " Fugacities", "FugacityWindow", "Fugacities", "dataEntryP"},
    // Its Tab chain begins in the standard-state box.
    {"Activities", " Activities", "ActivityWindow", "Activities", "dataEntryPref1"},
    {"Homogenisation", " Homogenization conditions", "BubbleDewPoint", "Bubble-Dew point", "dataEntryTh"},
    // The first field of its panel's Tab chain.
    {"LiquidVapour", " Liquid-Vapour equilibria", "LiquidVapourEq", "Liquid-Vapour Equilibrium", "dataEntryP"},
    {"Spinodal", " Spinodal", "SpinodalWindow", "Spinodal", "dataEntry"},
    {"CriticalPoint", " Critical Point", "CriticalPointWindow", "Critical Point", "dataEntry1"},
    {"Thermodynamics", " Thermodynamic Properties", "ThermodynamicWindow", "Thermodynamic Properties", "dataEntryT"},
    {"ChemicalPotentials", " Chemical potentials", "ChemPotWindow", "Chemical Potentials", "dataEntryT"},
};

// The registered procedure of a radio button; nullptr when the registration
// list has none.
inline const ProcedureChoice* RegisteredProcedure(const char* radio) {
  for (const ProcedureChoice& choice : kProcedureTestOrder)
    if (std::strcmp(choice.radio, radio) == 0) return &choice;
  return nullptr;
}
