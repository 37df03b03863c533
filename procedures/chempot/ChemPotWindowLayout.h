/*
 * Holds the chemical-potentials window as constant data, which the ChemPotWindow constructor
 * passes to its base class. Controls are tied together by text: a .parent repeats the .name of a
 * group box, and names such as "Label5" or "ListBox1" are the members the window code uses, so a
 * rename must be made in each place. Each group box stands before its children in the table.
 * Moving a box means moving its children too: Choice0 at (35, 255) lies 15 right of and 30 below
 * the corner of GroupBox4 at (20, 225), and neither value is relative.
 */
#pragma once
// Layout of the chemical-potentials window: its window record and its 31
// controls in creation order. Coordinates are window coordinates, also for
// the controls inside the two group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace chempot {

// The size has to leave room for the outermost controls, as their positions are fixed numbers. The
// list ends at 445 + 140 = 585, which leaves 20 of the 605 pixels of height below it; GroupBox5
// reaches furthest right, to 345 + 100 = 445 of 460. A taller list therefore needs a larger height
// here, and a control placed further down does too. The defaultButton text repeats the .name of
// the "calculate" push button at the end of the control table, so both must change together.
inline constexpr fw::WindowRecord kChemPotWindowRecord = proc::ProcedureWindowRecord({
    .className = "ChemPotWindow",
    .title = "Chemical Potentials",
    .width = 460,
    .height = 605,
    .defaultButton = "calculate",
});

// Where the definition and the derivation come from.
inline constexpr const char* kReferenceNote = "see Prausnitz et al. (1986) and Vortamo (2009)";

// The standard state, and the source of the ideal-gas data.
inline constexpr const char* kStandardStateNote =
    "The standard state conditions are 298.15 K and 0.1 MPa. Thermodynamic data of an ideal gas mixture between "
    "298.15 K and the selected temperature at 0.1 MPa are obtained from tables of thermodynamic data of the ideal "
    "gases (1979).";

// The tab index orders the focus within each container: the list, the root
// buttons, "clear", the temperature unit, the temperature field, the
// pressure field, "calculate" (labels, group boxes, the picture and the rule
// take none).
inline constexpr fw::ControlRecord kChemPotWindowControls[] = {
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 215, .top = 445, .width = 220, .height = 140,
     .text = "", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 0, .columnCount = 3,
     .columnWidths = "22%, 39%, 39%", .hasHeader = true, .initialValue = "", .headingIndex = -1,
     .defaultRowHeight = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 1,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false, .allowAutoHideScrollbars = true,
     .rowSelectionType = 0, .requiresSelection = false},
    {.kind = fw::Kind::Label, .name = "ChemPot", .left = 20, .top = 445, .width = 160, .height = 25,
     .text = "Chemical Potentials:", .fontName = "Arial", .fontSize = 16, .tabIndex = 7},
    {.kind = fw::Kind::Label, .name = "StaticText0", .left = 20, .top = 20, .width = 100, .height = 25,
     .text = "Definition:", .fontName = "System", .fontSize = 18, .tabIndex = 8},
    {.kind = fw::Kind::Label, .name = "StaticText2", .left = 310, .top = 50, .width = 130, .height = 30,
     .text = kReferenceNote, .fontName = "Arial", .fontSize = 10, .italic = true, .multiline = true,
     .tabIndex = 9},
    {.kind = fw::Kind::Canvas, .name = "Canvas1", .left = 130, .top = 20, .width = 125, .height = 60,
     .transparent = true, .tabIndex = 10, .picture = "chem_125"},
    {.kind = fw::Kind::Label, .name = "Label1", .left = 20, .top = 500, .width = 180, .height = 85,
     .text = kStandardStateNote, .fontName = "Arial", .fontSize = 10, .italic = true, .multiline = true,
     .tabIndex = 11},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox4", .left = 20, .top = 225, .width = 420, .height = 110,
     .text = "Molar Volume: select mathematical solution*", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 1},
    {.kind = fw::Kind::RadioButton, .name = "Choice0", .left = 35, .top = 255, .width = 200, .height = 20,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true, .tabIndex = 0,
     .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice1", .left = 35, .top = 280, .width = 200, .height = 20,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true, .tabIndex = 1,
     .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice2", .left = 35, .top = 305, .width = 200, .height = 20,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true, .tabIndex = 2,
     .value = 0},
    {.kind = fw::Kind::Label, .name = "Slope", .left = 265, .top = 255, .width = 160, .height = 70,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 12, .italic = true,
     .textColor = 0xFF2600, .multiline = true, .tabIndex = 3},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 385, .top = 100, .width = 50, .height = 20,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 2, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "Label3", .left = 70, .top = 335, .width = 370, .height = 20,
     .text = "* cubic equatons have three solutions, of which two may be complex numbers", .fontName = "Arial",
     .fontSize = 10, .italic = true, .tabIndex = 12},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox5", .left = 345, .top = 139, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .tabIndex = 3},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 356, .top = 183, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12, .tabIndex = 0,
     .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 356, .top = 163, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::Label, .name = "warning", .left = 140, .top = 180, .width = 190, .height = 40,
     .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .multiline = true, .tabIndex = 13},
    {.kind = fw::Kind::Label, .name = "Label2", .left = 235, .top = 100, .width = 80, .height = 25,
     .text = "MPa", .fontName = "Arial", .fontSize = 16, .tabIndex = 14},
    {.kind = fw::Kind::Label, .name = "Label4", .left = 235, .top = 140, .width = 80, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .tabIndex = 15},
    {.kind = fw::Kind::TextField, .name = "dataEntryT", .left = 125, .top = 140, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 4},
    {.kind = fw::Kind::TextField, .name = "dataEntryP", .left = 125, .top = 100, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 5},
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 20, .top = 140, .width = 100, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .tabIndex = 16},
    {.kind = fw::Kind::Label, .name = "Pressure", .left = 20, .top = 100, .width = 100, .height = 25,
     .text = "Pressure", .fontName = "Arial", .fontSize = 16, .tabIndex = 17},
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 20, .top = 357, .width = 420, .height = 2,
     .tabIndex = 18, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    {.kind = fw::Kind::Label, .name = "Density", .left = 59, .top = 400, .width = 150, .height = 25,
     .text = "Density", .fontName = "Arial", .fontSize = 16, .tabIndex = 19},
    {.kind = fw::Kind::Label, .name = "Result", .left = 210, .top = 370, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 20},
    {.kind = fw::Kind::Label, .name = "Label5", .left = 324, .top = 370, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .tabIndex = 21},
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 59, .top = 370, .width = 150, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .tabIndex = 22},
    {.kind = fw::Kind::Label, .name = "DensityResult", .left = 210, .top = 400, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 23},
    {.kind = fw::Kind::Label, .name = "Label01", .left = 324, .top = 400, .width = 55, .height = 25,
     .text = "g/cm3", .fontName = "Arial", .fontSize = 16, .tabIndex = 24},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 180, .width = 105, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 18, .tabIndex = 6, .isDefault = true},
};

}  // namespace chempot
