/*
 * Supplies the window record and control records that the ThermodynamicWindow constructor hands to
 * TPRootWindow. Controls are tied together by name: .parent names a group box listed earlier,
 * .defaultButton names the "calculate" record, and the window classes refer to the controls by
 * these same names. Several texts start empty because results, root choices and warnings are only
 * known at run time. Jmol and Kelvin start selected, so the table first appears per mole and the
 * temperature is first taken in Kelvin.
 */
#pragma once
// Layout of the thermodynamic-properties window: its window record and its
// 32 controls in creation order. Coordinates are window coordinates, also for
// the controls inside the three group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace thermodynamics {

// The controls are stacked by hand inside this size: the lowest, GroupBox3, ends at 600 + 80 = 680
// of 700, and the table ends at 20 + 425 = 445 of 465. The table has five columns because the
// window writes cells 0 to 4, and their widths add up to 28 + 20 + 18 + 20 + 14 = 100%; a new
// column needs a share of that, a heading and a cell in ShowValues. Only the order of the tab
// indices counts, not their gaps: 60 for the list, 63 for the root group, 64 for Clear, and inside
// a group box the count starts again at 0.
inline constexpr fw::WindowRecord kThermodynamicWindowRecord = proc::ProcedureWindowRecord({
    .className = "ThermodynamicWindow",
    .title = "Thermodynamic Properties",
    .width = 465,
    .height = 700,
    .defaultButton = "calculate",
});

// The introduction: the quantities, where their definitions and derivation
// come from, the standard state, and the source of the ideal-gas data.
inline constexpr const char* kIntroduction =
    "Internal Energy (U), Enthalpy (H), Entropy (S), Helmholtz Energy (A), and Gibbs Energy (G) are defined "
    "according to Prausnitz et al. (1986). All of them are obtained from the van der Waals (1873) definition of "
    "pressure, and are explained in detail in Vortamo (2009). The standard state conditions are 298.15 K and "
    "0.1 MPa. Thermodynamic data of an ideal gas mixture between 298.15 K and the selected temperature at "
    "0.1 MPa are obtained from tables of thermodynamic data of the ideal gases (1979).";

// Controls 1 to 30 come first, then the energy-unit pair (31, 32). The tab
// index orders the focus within each container: the list, the root buttons,
// "clear", the temperature unit, "calculate", the temperature field, the
// pressure field, the energy unit (labels, group boxes and the rule take
// none).

inline constexpr fw::ControlRecord kThermodynamicWindowControls[] = {
    {.kind = fw::Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 425, .height = 125,
     .text = kIntroduction, .fontName = "Arial", .fontSize = 12, .multiline = true, .tabIndex = 16},
    {.kind = fw::Kind::Label, .name = "StaticText15", .left = 20, .top = 595, .width = 270, .height = 30,
     .text = "* based on the highest Vm value of pure gases in case of multiple solutions for gas mixtures",
     .fontName = "Arial", .fontSize = 10, .italic = true, .multiline = true, .tabIndex = 47},
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 20, .top = 490, .width = 425, .height = 100,
     .text = "", .fontName = "Arial", .fontSize = 12, .italic = true, .transparent = true, .tabIndex = 60,
     .columnCount = 5, .columnWidths = "28%, 20%, 18%, 20%, 14%", .hasHeader = true, .initialValue = "",
     .headingIndex = -1, .defaultRowHeight = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 3,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false, .allowAutoHideScrollbars = true,
     .rowSelectionType = 0, .requiresSelection = false},
    {.kind = fw::Kind::Label, .name = "StaticText2", .left = 20, .top = 635, .width = 270, .height = 30,
     .text = "Note: enthalpy and entropy of vaporization or condensation are not included in the calculations.",
     .fontName = "Arial", .fontSize = 10, .italic = true, .multiline = true, .tabIndex = 62},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox4", .left = 20, .top = 280, .width = 420, .height = 110,
     .text = "Molar Volume: select mathematical solution*", .fontName = "Arial", .fontSize = 14, .italic = true,
     .transparent = true, .tabIndex = 63},
    {.kind = fw::Kind::RadioButton, .name = "Choice0", .left = 35, .top = 310, .width = 200, .height = 20,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice1", .left = 35, .top = 335, .width = 200, .height = 20,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 1, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice2", .left = 35, .top = 360, .width = 200, .height = 20,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 2, .value = 0},
    {.kind = fw::Kind::Label, .name = "Slope", .left = 265, .top = 310, .width = 160, .height = 70,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 12, .italic = true,
     .textColor = 0xFF2600, .multiline = true, .tabIndex = 3},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 385, .top = 160, .width = 50, .height = 20,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .transparent = true, .tabIndex = 64,
     .isDefault = true},
    {.kind = fw::Kind::Label, .name = "Label3", .left = 70, .top = 390, .width = 370, .height = 20,
     .text = "* cubic equatons have three solutions, of which two may be complex numbers", .fontName = "Arial",
     .fontSize = 10, .italic = true, .tabIndex = 65},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox5", .left = 345, .top = 199, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 66},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 356, .top = 243, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 356, .top = 223, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::Label, .name = "warning", .left = 140, .top = 240, .width = 190, .height = 40,
     .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .multiline = true,
     .transparent = true, .tabIndex = 67},
    {.kind = fw::Kind::Label, .name = "Label2", .left = 235, .top = 160, .width = 80, .height = 25,
     .text = "MPa", .fontName = "Arial", .fontSize = 16, .tabIndex = 68},
    {.kind = fw::Kind::Label, .name = "Label1", .left = 235, .top = 200, .width = 80, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .tabIndex = 69},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 240, .width = 105, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 18, .transparent = true, .tabIndex = 70,
     .isDefault = true},
    {.kind = fw::Kind::TextField, .name = "dataEntryT", .left = 125, .top = 200, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 71},
    {.kind = fw::Kind::TextField, .name = "dataEntryP", .left = 125, .top = 160, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 72},
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 20, .top = 200, .width = 100, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .tabIndex = 73},
    {.kind = fw::Kind::Label, .name = "Pressure", .left = 20, .top = 160, .width = 100, .height = 25,
     .text = "Pressure", .fontName = "Arial", .fontSize = 16, .tabIndex = 74},
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 20, .top = 415, .width = 420, .height = 2,
     .tabIndex = 75, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    {.kind = fw::Kind::Label, .name = "Label01", .left = 324, .top = 455, .width = 55, .height = 25,
     .text = "g/cm3", .fontName = "Arial", .fontSize = 16, .tabIndex = 76},
    {.kind = fw::Kind::Label, .name = "DensityResult", .left = 210, .top = 455, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 77},
    {.kind = fw::Kind::Label, .name = "Density1", .left = 59, .top = 455, .width = 150, .height = 25,
     .text = "Density", .fontName = "Arial", .fontSize = 16, .tabIndex = 78},
    {.kind = fw::Kind::Label, .name = "Result", .left = 210, .top = 425, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 79},
    {.kind = fw::Kind::Label, .name = "Label4", .left = 324, .top = 425, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .tabIndex = 80},
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 59, .top = 425, .width = 150, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .tabIndex = 81},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 342, .top = 600, .width = 100, .height = 80,
     .text = "Energy Units", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 82},
    {.kind = fw::Kind::RadioButton, .name = "Jmol", .left = 352, .top = 627, .width = 75, .height = 20,
     .parent = "GroupBox3", .text = " in J/mol", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 1},
    {.kind = fw::Kind::RadioButton, .name = "kJkg", .left = 352, .top = 652, .width = 75, .height = 20,
     .parent = "GroupBox3", .text = " in J/g", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 0},
};

}  // namespace thermodynamics
