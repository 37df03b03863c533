#pragma once
// Layout of the activities window: its window record and its 35 controls in
// creation order. Coordinates are window coordinates, also for the controls
// inside the three group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace activities {

// Return presses "calculate" until a stable root is chosen, then
// "calculate activities" (the window switches it).
inline constexpr fw::WindowRecord kActivityWindowRecord = proc::ProcedureWindowRecord({
    .className = "ActivityWindow",
    .title = "Activities",
    .width = 460,
    .height = 700,
    .defaultButton = "calculate",
});

// Each control's tab index is its place in this table, so the focus goes
// "calculate activities", the standard states (the bottom row before the
// middle one), the two reference pressures, the list, dataEntryP,
// dataEntryT, calculate, the root buttons, clear, Celsius, Kelvin.

inline constexpr fw::ControlRecord kActivityWindowControls[] = {
    // 1
    {.kind = fw::Kind::PushButton, .name = "PushButton1", .left = 20, .top = 515, .width = 200, .height = 30,
     .text = "calculate activities", .fontName = "Arial", .fontSize = 18, .tabIndex = 0, .isDefault = true},
    // 2
    {.kind = fw::Kind::GroupBox, .name = "GroupBox4", .left = 20, .top = 360, .width = 420, .height = 140,
     .text = "select standard state conditions", .fontName = "Arial", .fontSize = 16, .italic = true,
     .tabIndex = 1},
    // 3
    {.kind = fw::Kind::RadioButton, .name = "StandardChoice0", .left = 35, .top = 390, .width = 320, .height = 25,
     .parent = "GroupBox4", .text = " Pure real gases at selected T and P", .fontName = "Arial", .fontSize = 12,
     .italic = true, .tabIndex = 2, .value = 0},
    // 4
    {.kind = fw::Kind::RadioButton, .name = "StandardChoice2", .left = 35, .top = 460, .width = 255, .height = 25,
     .parent = "GroupBox4", .text = " Pure ideal gases at selected T and P(ref):", .fontName = "Arial",
     .fontSize = 12, .italic = true, .tabIndex = 3, .value = 0},
    // 5
    {.kind = fw::Kind::RadioButton, .name = "StandardChoice1", .left = 35, .top = 425, .width = 250, .height = 25,
     .parent = "GroupBox4", .text = " Pure real gases at selected T and P(ref):", .fontName = "Arial",
     .fontSize = 12, .italic = true, .tabIndex = 4, .value = 0},
    // 6
    {.kind = fw::Kind::TextField, .name = "dataEntryPref1", .left = 300, .top = 425, .width = 100, .height = 25,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 5},
    // 7
    {.kind = fw::Kind::TextField, .name = "dataEntryPref2", .left = 300, .top = 460, .width = 100, .height = 25,
     .parent = "GroupBox4", .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 6},
    // 8
    {.kind = fw::Kind::Label, .name = "StaticText9", .left = 405, .top = 425, .width = 30, .height = 25,
     .parent = "GroupBox4", .text = "MPa", .fontName = "Arial", .fontSize = 12, .tabIndex = 7},
    // 9
    {.kind = fw::Kind::Label, .name = "StaticText91", .left = 405, .top = 460, .width = 30, .height = 25,
     .parent = "GroupBox4", .text = "MPa", .fontName = "Arial", .fontSize = 12, .tabIndex = 8},
    // 10
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 30, .top = 555, .width = 400, .height = 120,
     .text = "", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 9, .columnCount = 4,
     .columnWidths = "19%, 27%,27%, 27%", .hasHeader = true, .initialValue = "", .headingIndex = -1,
     .defaultRowHeight = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 3,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false, .allowAutoHideScrollbars = true,
     .rowSelectionType = 0, .requiresSelection = false},
    // 11
    {.kind = fw::Kind::Label, .name = "warning", .left = 240, .top = 515, .width = 190, .height = 25,
     .text = "", .fontName = "System", .fontSize = 10, .italic = true, .textColor = 0xFF0000, .multiline = true,
     .tabIndex = 10},
    // 12
    {.kind = fw::Kind::Label, .name = "Pressure", .left = 20, .top = 20, .width = 100, .height = 25,
     .text = "Pressure", .fontName = "Arial", .fontSize = 16, .tabIndex = 11},
    // 13
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 20, .top = 60, .width = 100, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .tabIndex = 12},
    // 14
    {.kind = fw::Kind::TextField, .name = "dataEntryP", .left = 125, .top = 20, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 13},
    // 15
    {.kind = fw::Kind::TextField, .name = "dataEntryT", .left = 125, .top = 60, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 14},
    // 16
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 100, .width = 105, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 18, .tabIndex = 15, .isDefault = true},
    // 17
    {.kind = fw::Kind::Label, .name = "Label1", .left = 235, .top = 60, .width = 80, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .tabIndex = 16},
    // 18
    {.kind = fw::Kind::Label, .name = "Label2", .left = 235, .top = 20, .width = 80, .height = 25,
     .text = "MPa", .fontName = "Arial", .fontSize = 16, .tabIndex = 17},
    // 19
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 20, .top = 145, .width = 420, .height = 110,
     .text = "Molar Volume: select mathematical solution*", .fontName = "Arial", .fontSize = 14,
     .italic = true, .tabIndex = 18},
    // 20
    {.kind = fw::Kind::RadioButton, .name = "Choice0", .left = 35, .top = 175, .width = 200, .height = 20,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 19, .value = 0},
    // 21
    {.kind = fw::Kind::RadioButton, .name = "Choice1", .left = 35, .top = 200, .width = 200, .height = 20,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 20, .value = 0},
    // 22
    {.kind = fw::Kind::RadioButton, .name = "Choice2", .left = 35, .top = 225, .width = 200, .height = 20,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true,
     .tabIndex = 21, .value = 0},
    // 23
    {.kind = fw::Kind::Label, .name = "Slope", .left = 265, .top = 175, .width = 160, .height = 70,
     .parent = "GroupBox3", .text = "", .fontName = "Arial", .fontSize = 12, .italic = true,
     .textColor = 0xFF2600, .multiline = true, .tabIndex = 22},
    // 24
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 385, .top = 20, .width = 50, .height = 20,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 23, .isDefault = true},
    // 25
    {.kind = fw::Kind::Label, .name = "Label3", .left = 70, .top = 255, .width = 370, .height = 20,
     .text = "* cubic equatons have three solutions, of which two may be complex numbers", .fontName = "Arial",
     .fontSize = 10, .italic = true, .tabIndex = 24},
    // 26
    {.kind = fw::Kind::GroupBox, .name = "GroupBox6", .left = 345, .top = 59, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .tabIndex = 25},
    // 27
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 356, .top = 103, .width = 80, .height = 17,
     .parent = "GroupBox6", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12,
     .tabIndex = 26, .value = 0},
    // 28
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 356, .top = 83, .width = 80, .height = 17,
     .parent = "GroupBox6", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .tabIndex = 27, .value = 1},
    // 29
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 30, .top = 296, .width = 150, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .tabIndex = 28},
    // 30
    {.kind = fw::Kind::Label, .name = "Label4", .left = 295, .top = 296, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .tabIndex = 29},
    // 31
    {.kind = fw::Kind::Label, .name = "Result", .left = 185, .top = 296, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 30},
    // 32
    {.kind = fw::Kind::Label, .name = "Density", .left = 30, .top = 326, .width = 150, .height = 25,
     .text = "Density", .fontName = "Arial", .fontSize = 16, .tabIndex = 31},
    // 33
    {.kind = fw::Kind::Label, .name = "DensityResult", .left = 185, .top = 326, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .tabIndex = 32},
    // 34
    {.kind = fw::Kind::Label, .name = "Label01", .left = 295, .top = 326, .width = 55, .height = 25,
     .text = "g/cm3", .fontName = "Arial", .fontSize = 16, .tabIndex = 33},
    // 35
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 20, .top = 285, .width = 420, .height = 2,
     .tabIndex = 34, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
};

}  // namespace activities
