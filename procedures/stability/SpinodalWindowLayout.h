/*
 * Describes the spinodal window as compile-time data: one record for the window itself and one
 * array of records for its controls. The pieces refer to each other by name strings, so
 * .defaultButton has to match a control's .name and each .parent has to match a group box, which
 * in this array comes before its children. A control without a .parent belongs to the window's own
 * tab sequence even where it is drawn over a group box. The initial state is part of the data too:
 * Kelvin and cm3mol start selected, and the result, hint and warning texts are plain labels beside
 * the inputs.
 */
#pragma once
// Layout of the spinodal window: its window record and its controls in
// creation order. Coordinates are window coordinates, also for the controls
// inside the group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace stability {

// The size has to enclose the control rectangles, which are placed by hand: the lowest,
// "iterations" and "ResultIter", end at 525 + 25 = 550 of 560, and the rightmost, GroupBox4, ends
// at 352 + 100 = 452 of 470. Moving a group box does not change the numbers of its children, so
// both need the same shift: Celsius at 361 sits 11 to the right of GroupBox3 at 350. "warning" is
// fitted just as tightly, ending at 150 + 232 = 382 before Clear at 390, and at 386 + 36 = 422
// above the rule at 426. Designated initializers must keep the member order of the record type.
inline constexpr fw::WindowRecord kSpinodalWindowRecord = proc::ProcedureWindowRecord({
    .className = "SpinodalWindow",
    .title = "Spinodal",
    .width = 470,
    .height = 560,
    .defaultButton = "calculate",
});

// Tab order: dataEntry, calculate, Clear, PushButton1, Celsius, Kelvin,
// kgm3, cm3mol, Analysis, Listbox1, ListBox2. Tab follows the tab indices
// within each container, so a group box carries the index of the place
// where the focus enters it.
inline constexpr fw::ControlRecord kSpinodalWindowControls[] = {
    {.kind = fw::Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 100, .height = 50,
     .text = "Spinodal\rdefinition", .fontName = "Arial", .fontSize = 18, .multiline = true, .transparent = true},
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 20, .top = 170, .width = 110, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::TextField, .name = "dataEntry", .left = 140, .top = 170, .width = 120, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 0},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 386, .width = 120, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 18, .tabIndex = 1, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "StaticText6", .left = 270, .top = 170, .width = 80, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::Label, .name = "StaticText9", .left = 60, .top = 130, .width = 390, .height = 20,
     .text = "where A is the Helmholtz Energy, subscripts refer to partial derivatives", .fontName = "Arial",
     .fontSize = 12, .multiline = true, .transparent = true},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 390, .top = 396, .width = 50, .height = 20,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 2, .isDefault = true},
    {.kind = fw::Kind::Canvas, .name = "Canvas1", .left = 140, .top = 20, .width = 288, .height = 100,
     .transparent = true, .allowTabs = false, .picture = "spinodal_288", .allowFocus = false},
    {.kind = fw::Kind::PushButton, .name = "PushButton1", .left = 20, .top = 75, .width = 70, .height = 25,
     .text = "explain", .fontName = "Arial", .fontSize = 12, .tabIndex = 3, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "ResultT", .left = 145, .top = 437, .width = 100, .height = 25, .text = "",
     .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .transparent = true},
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 30, .top = 437, .width = 100, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::Label, .name = "StaticText8", .left = 260, .top = 437, .width = 80, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::Label, .name = "ResultP", .left = 145, .top = 486, .width = 100, .height = 25, .text = "",
     .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight, .transparent = true},
    {.kind = fw::Kind::Label, .name = "Pressure", .left = 30, .top = 486, .width = 100, .height = 25,
     .text = "Pressure", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::Label, .name = "StaticText5", .left = 260, .top = 486, .width = 80, .height = 25,
     .text = "MPa", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 350, .top = 436, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 4},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 361, .top = 480, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " \u00B0Celsius", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 361, .top = 460, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox4", .left = 352, .top = 158, .width = 100, .height = 70,
     .text = "Vol. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 5},
    {.kind = fw::Kind::RadioButton, .name = "kgm3", .left = 363, .top = 202, .width = 80, .height = 17,
     .parent = "GroupBox4", .text = " g/cm3", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "cm3mol", .left = 363, .top = 182, .width = 80, .height = 17,
     .parent = "GroupBox4", .text = " cm3/mol", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    // The rule between inputs and results
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 19, .top = 426, .width = 430, .height = 2,
     .tabStop = false, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    // The live hint
    {.kind = fw::Kind::Label, .name = "Label1", .left = 30, .top = 200, .width = 300, .height = 20,
     .text = "corresponding density", .fontName = "Arial", .fontSize = 12, .transparent = true},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox1", .left = 20, .top = 235, .width = 430, .height = 140,
     .text = "Mathematical Analysis Spinodal", .fontName = "Arial", .fontSize = 14, .italic = true,
     .transparent = true, .tabIndex = 6},
    {.kind = fw::Kind::PushButton, .name = "Analysis", .left = 25, .top = 260, .width = 60, .height = 25,
     .parent = "GroupBox1", .text = "check", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 0,
     .isDefault = true},
    // The determinant table
    {.kind = fw::Kind::Listbox, .name = "Listbox1", .left = 210, .top = 260, .width = 230, .height = 105,
     .parent = "GroupBox1", .fontName = "Arial", .fontSize = 12, .tabIndex = 1, .columnCount = 2,
     .columnWidths = "40% 60%", .hasHeader = true, .hasVerticalScrollbar = true},
    {.kind = fw::Kind::Label, .name = "Label2", .left = 97, .top = 260, .width = 110, .height = 50,
     .parent = "GroupBox1", .text = "determinant values of the spinodal in a range of temperatures",
     .fontName = "Arial", .fontSize = 10, .italic = true, .multiline = true, .transparent = true},
    {.kind = fw::Kind::Label, .name = "iterations", .left = 30, .top = 525, .width = 160, .height = 25,
     .text = "number of iterations:", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::Label, .name = "ResultIter", .left = 190, .top = 525, .width = 40, .height = 25, .text = "",
     .fontName = "Arial", .fontSize = 16, .transparent = true},
    // The components, over the group box without belonging to it
    {.kind = fw::Kind::Listbox, .name = "ListBox2", .left = 35, .top = 305, .width = 160, .height = 60,
     .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 7, .columnCount = 2,
     .columnWidths = "40% 60%", .hasHeader = false, .hasVerticalScrollbar = true},
    // What the window refuses to compute (an empty fluid, a molar volume
    // at or below b), beside "calculate"; the short messages go into ResultT
    {.kind = fw::Kind::Label, .name = "warning", .left = 150, .top = 386, .width = 232, .height = 36, .text = "",
     .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .multiline = true, .transparent = true},
};

}  // namespace stability
