/*
 * Constant data from which the molar-volumes window is built: one record for the window itself and
 * one table row per control. The VolumeWindow constructor hands both to its base TPRootWindow, and
 * from then on code reaches a control through the name in its row, so these strings tie the table
 * to the class. Several rows carry starting text that VolumeWindow replaces at run time:
 * ShowCaptions sets the unit labels and list headings, and ShowResults and EmptyOwnResults write
 * the ideal-mixture and excess lines. The constants are inline, so sources that include the header
 * share one definition of each.
 */
#pragma once
// Layout of the molar-volumes window: its window record and its 33 controls
// in creation order. Coordinates are window coordinates, also for the
// controls inside the two group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace volumes {

// The record is constexpr, so ProcedureWindowRecord has to be computable at compile time from the
// fields given here. These designated fields must stay in the order in which their struct declares
// them, or the initializer does not compile. The default button is given by control name and has
// to match the "calculate" row of the table below; renaming that row means changing this string
// too, since the compiler checks no such link.
inline constexpr fw::WindowRecord kVolumeWindowRecord = proc::ProcedureWindowRecord({
    .className = "VolumeWindow",
    .title = "Molar Volumes",
    .width = 465,
    .height = 585,
    .minimumWidth = 460,
    .maximumWidth = 460,
    .defaultButton = "calculate",
});

// The records from kFirstControlsCount on are the ideal-mixture line
// (Ideals, Label1, Label2, ResultIdeal). Each control's tab index is its
// place in this table, so the focus goes dataEntryP, dataEntryT, calculate,
// the root buttons, clear, the list, Celsius, Kelvin (labels, group boxes and
// the rule take none).
inline constexpr int kFirstControlsCount = 29;

// Names such as StaticText7 or ResultIdeal must equal the FW_CONTROL members of VolumeWindow, and
// StaticText3 is also passed by name as the unit label. Position matters: "warning" is row 28 and
// Ideals row 29, so a row inserted before Ideals raises kFirstControlsCount to 30 and every later
// tabIndex by one. A child's place is not relative to its box: Choice0 at 35, 175 lies 15 right of
// and 30 below the corner of GroupBox2 at 20, 145. Kelvin starts selected, in step with
// StaticText3's text. ListBox1's three columns match the three cells ShowResults puts in each row.
inline constexpr fw::ControlRecord kVolumeWindowControls[] = {
    {.kind = fw::Kind::Label, .name = "Pressure", .left = 20, .top = 20, .width = 100, .height = 25,
     .text = "Pressure", .fontName = "Arial", .fontSize = 16, .tabIndex = 0},
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 20, .top = 60, .width = 100, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .tabIndex = 1},
    {.kind = fw::Kind::TextField, .name = "dataEntryP", .left = 125, .top = 20, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 2},
    {.kind = fw::Kind::TextField, .name = "dataEntryT", .left = 125, .top = 60, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 3},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 105, .width = 105, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 18, .tabIndex = 4, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "StaticText3", .left = 235, .top = 60, .width = 80, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .tabIndex = 5},
    {.kind = fw::Kind::Label, .name = "StaticText4", .left = 235, .top = 20, .width = 80, .height = 25,
     .text = "MPa", .fontName = "Arial", .fontSize = 16, .tabIndex = 6},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox2", .left = 20, .top = 145, .width = 420, .height = 110,
     .text = "Molar Volume: select mathematical solution*", .fontName = "Arial", .fontSize = 14,
     .italic = true, .tabIndex = 7},
    {.kind = fw::Kind::RadioButton, .name = "Choice0", .left = 35, .top = 175, .width = 200, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 8, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice1", .left = 35, .top = 200, .width = 200, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 9, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Choice2", .left = 35, .top = 225, .width = 200, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 10, .value = 0},
    {.kind = fw::Kind::Label, .name = "Slope", .left = 255, .top = 175, .width = 170, .height = 70,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 12, .italic = true,
     .textColor = 0xFF2600, .multiline = true, .tabIndex = 11},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 385, .top = 20, .width = 50, .height = 20,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 12, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "StaticText1", .left = 70, .top = 255, .width = 370, .height = 20,
     .text = "* cubic equatons have three solutions, of which two may be complex numbers", .fontName = "Arial",
     .fontSize = 10, .italic = true, .tabIndex = 13},
    {.kind = fw::Kind::Label, .name = "StaticText10", .left = 325, .top = 425, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .tabIndex = 14},
    {.kind = fw::Kind::Label, .name = "ExcessVol", .left = 215, .top = 425, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 15},
    {.kind = fw::Kind::Label, .name = "ExcessMolarVolume", .left = 20, .top = 425, .width = 180, .height = 25,
     .text = "Excess Molar Volume", .fontName = "Arial", .fontSize = 16, .tabIndex = 16},
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 20, .top = 300, .width = 135, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .tabIndex = 17},
    {.kind = fw::Kind::Label, .name = "StaticText7", .left = 285, .top = 300, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .tabIndex = 18},
    {.kind = fw::Kind::Label, .name = "Result", .left = 175, .top = 300, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 19},
    {.kind = fw::Kind::Label, .name = "Density", .left = 20, .top = 330, .width = 135, .height = 25,
     .text = "Density", .fontName = "Arial", .fontSize = 16, .tabIndex = 20},
    {.kind = fw::Kind::Label, .name = "DensityResult", .left = 175, .top = 330, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 21},
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 30, .top = 465, .width = 400, .height = 100,
     .text = "", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 22, .columnCount = 3,
     .columnWidths = "20%, 39%, 41%", .hasHeader = true, .initialValue = "", .headingIndex = -1,
     .defaultRowHeight = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 3,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false, .allowAutoHideScrollbars = true,
     .rowSelectionType = 0, .requiresSelection = false},
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 20, .top = 286, .width = 420, .height = 2,
     .tabIndex = 23, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    {.kind = fw::Kind::Label, .name = "StaticText12", .left = 285, .top = 330, .width = 55, .height = 25,
     .text = "g/cm3", .fontName = "Arial", .fontSize = 16, .tabIndex = 24},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 345, .top = 59, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .tabIndex = 25},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 356, .top = 103, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12,
     .tabIndex = 26, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 356, .top = 83, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .tabIndex = 27, .value = 1},
    {.kind = fw::Kind::Label, .name = "warning", .left = 140, .top = 100, .width = 190, .height = 40,
     .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .multiline = true, .tabIndex = 28},
    {.kind = fw::Kind::Label, .name = "Ideals", .left = 140, .top = 390, .width = 310, .height = 30,
     .text = "", .fontName = "Arial", .fontSize = 12, .italic = true, .textColor = 0xFF2600, .multiline = true, .tabIndex = 29},
    {.kind = fw::Kind::Label, .name = "Label1", .left = 20, .top = 365, .width = 135, .height = 25,
     .text = "Ideal mixture (Vm)", .fontName = "Arial", .fontSize = 16, .tabIndex = 30},
    {.kind = fw::Kind::Label, .name = "Label2", .left = 285, .top = 365, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .tabIndex = 31},
    {.kind = fw::Kind::Label, .name = "ResultIdeal", .left = 175, .top = 365, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 32},
};

}  // namespace volumes
