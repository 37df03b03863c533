/*
 * Holds the fugacities window as constant data, which the FugacityWindow constructor hands to
 * GasListWindow and so on to TPRootWindow. The window classes bind their controls by name, so a
 * name changed here must change in their FW_CONTROL lines too, and a `parent` must repeat the name
 * of a group box in the table. The texts are starting values: the window code later sets the
 * list's headings and the captions of Label4 and Label01. The list's three columns must match the
 * "gas" heading plus the two the constructor passes, and the three cells ShowResults adds to a
 * row.
 */
#pragma once
// Layout of the fugacities window: its window record and its 27 controls in
// creation order. Coordinates are window coordinates, also for the controls
// inside the two group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace fugacities {

// `defaultButton` repeats the name of a button in the table below, so the two change together. The
// size has to hold the lowest and widest controls: the list ends at 390 + 140 = 530, which leaves
// 20 of the 550 pixels under it, and the solution group ends at 20 + 420 = 440 of 460. The warning
// fits a gap, from 140 to 330 across, between the calculate button ending at 125 and the unit
// group starting at 345. Kelvin starts switched on and Label1 starts as "Kelvin"; keep them in
// step. Designated fields must stay in the order the record type declares them, or the table does
// not compile.
inline constexpr fw::WindowRecord kFugacityWindowRecord = proc::ProcedureWindowRecord({
    .className = "FugacityWindow",
    .title = "Fugacities",
    .width = 460,
    .height = 550,
    .defaultButton = "calculate",
});

// Each control's tab index is its place in this table, so the focus goes
// the list, dataEntryP, dataEntryT, calculate, the root buttons, clear,
// Celsius, Kelvin (labels, group boxes and the rule take none).
inline constexpr fw::ControlRecord kFugacityWindowControls[] = {
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 30, .top = 390, .width = 400, .height = 140,
     .text = "", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 0, .columnCount = 3,
     .columnWidths = "30%, 35%, 35%", .hasHeader = true, .initialValue = "", .headingIndex = -1,
     .defaultRowHeight = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 3,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false, .allowAutoHideScrollbars = true,
     .rowSelectionType = 0, .requiresSelection = false},
    {.kind = fw::Kind::Label, .name = "Fugacities", .left = 30, .top = 355, .width = 140, .height = 25,
     .text = "Fugacities:", .fontName = "Arial", .fontSize = 16, .tabIndex = 1},
    {.kind = fw::Kind::Label, .name = "Pressure", .left = 20, .top = 20, .width = 100, .height = 25,
     .text = "Pressure", .fontName = "Arial", .fontSize = 16, .tabIndex = 2},
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 20, .top = 60, .width = 100, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .tabIndex = 3},
    {.kind = fw::Kind::TextField, .name = "dataEntryP", .left = 125, .top = 20, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 4},
    {.kind = fw::Kind::TextField, .name = "dataEntryT", .left = 125, .top = 60, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 5},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 100, .width = 105, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 18, .tabIndex = 6, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "Label1", .left = 235, .top = 60, .width = 80, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .tabIndex = 7},
    {.kind = fw::Kind::Label, .name = "Label2", .left = 235, .top = 20, .width = 80, .height = 25,
     .text = "MPa", .fontName = "Arial", .fontSize = 16, .tabIndex = 8},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 20, .top = 145, .width = 420, .height = 110,
     .text = "Molar Volume: select mathematical solution*", .fontName = "Arial", .fontSize = 14,
     .italic = true, .tabIndex = 9},
    {.kind = fw::Kind::RadioButton, .name = "Choice0", .left = 35, .top = 175, .width = 200, .height = 20,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 10, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice1", .left = 35, .top = 200, .width = 200, .height = 20,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 11, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice2", .left = 35, .top = 225, .width = 200, .height = 20,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 12, .value = 0},
    {.kind = fw::Kind::Label, .name = "Slope", .left = 265, .top = 175, .width = 160, .height = 70,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 12, .italic = true,
     .textColor = 0xFF2600, .multiline = true, .tabIndex = 13},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 385, .top = 20, .width = 50, .height = 20,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 14, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "Label3", .left = 70, .top = 255, .width = 370, .height = 20,
     .text = "* cubic equatons have three solutions, of which two may be complex numbers", .fontName = "Arial",
     .fontSize = 10, .italic = true, .tabIndex = 15},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox4", .left = 345, .top = 59, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .tabIndex = 16},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 356, .top = 103, .width = 80, .height = 17,
     .parent = "GroupBox4", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12,
     .tabIndex = 17, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 356, .top = 83, .width = 80, .height = 17,
     .parent = "GroupBox4", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .tabIndex = 18, .value = 1},
    {.kind = fw::Kind::Label, .name = "warning", .left = 140, .top = 100, .width = 190, .height = 40,
     .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .multiline = true, .tabIndex = 19},
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 30, .top = 295, .width = 150, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .tabIndex = 20},
    {.kind = fw::Kind::Label, .name = "Label4", .left = 295, .top = 295, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .tabIndex = 21},
    {.kind = fw::Kind::Label, .name = "Result", .left = 185, .top = 295, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 22},
    {.kind = fw::Kind::Label, .name = "Density", .left = 30, .top = 325, .width = 150, .height = 25,
     .text = "Density", .fontName = "Arial", .fontSize = 16, .tabIndex = 23},
    {.kind = fw::Kind::Label, .name = "DensityResult", .left = 185, .top = 325, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 24},
    {.kind = fw::Kind::Label, .name = "Label01", .left = 295, .top = 325, .width = 55, .height = 25,
     .text = "g/cm3", .fontName = "Arial", .fontSize = 16, .tabIndex = 25},
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 20, .top = 285, .width = 420, .height = 2,
     .tabIndex = 26, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
};

}  // namespace fugacities
