/*
 * Describes the isochore window as constant data: one record for the window and one table for its
 * controls, with no behaviour of its own. The table goes from the results rectangle to the quartz
 * correction group, then to the volume entry with its unit group, and ends with the temperature
 * range. Controls refer to each other by name, so a container's name ties its children to it, and
 * the window record points at its default button in the same way. The IsochoreWindow constructor
 * and its accessors depend on these names, which makes a rename here a change in the window class
 * too.
 */
#pragma once
// Layout of the isochore window: its window record and its 37 controls in
// creation order. Coordinates are window coordinates, also for the controls
// inside the rectangle and the two group boxes; font sizes are pixel sizes.
// Tab goes through the rectangle first, then the quartz group, then the
// unit group, then the window's own fields (the range from the step up).
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace isochores {

// The default button is given by name and has to match the .name of control 3. The size leaves a
// small margin around the outermost controls: Rectangle2 ends at 460 + 178 = 638 of the 655 pixels
// in height, and GroupBox5 at 335 + 100 = 435 of the 450 in width. A control moved or enlarged
// past these edges needs a larger window here.
inline constexpr fw::WindowRecord kIsochoreWindowRecord = proc::ProcedureWindowRecord({
    .className = "IsochoreWindow",
    .title = "Isochore",
    .width = 450,
    .height = 655,
    .defaultButton = "calculate",
});

// A container stands before its children, and .parent must repeat its name exactly. Tab indices
// count from 0 inside each container, apart from the window's own 0 to 18, so a new control needs
// the next index of its own container only. Positions do not restart: Export at 300, 510 lies 280
// right of and 50 below the corner of Rectangle2 at 20, 460, so moving a container means moving
// its children by the same amount. Each radio pair starts with one button on, " no" and "
// cm3/mol", and Label1 starts with the unit that matches.
inline constexpr fw::ControlRecord kIsochoreWindowControls[] = {
    // 1
    {.kind = fw::Kind::Rectangle, .name = "Rectangle2", .left = 20, .top = 460, .width = 405, .height = 178,
     .tabIndex = 0, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    // 2
    {.kind = fw::Kind::PushButton, .name = "Export", .left = 300, .top = 510, .width = 85, .height = 25,
     .parent = "Rectangle2", .text = "export file", .fontName = "Arial", .fontSize = 12, .italic = true,
     .tabIndex = 0, .isDefault = true},
    // 3
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 30, .top = 465, .width = 90, .height = 30,
     .parent = "Rectangle2", .text = "calculate", .fontName = "Arial", .fontSize = 16, .tabIndex = 1,
     .isDefault = true},
    // 4
    {.kind = fw::Kind::Label, .name = "warning", .left = 135, .top = 470, .width = 275, .height = 30,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000,
     .multiline = true, .transparent = true, .tabIndex = 2},
    // 5
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 30, .top = 510, .width = 235, .height = 110,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .tabIndex = 3, .columnCount = 2,
     .columnWidths = "50%, 50%", .hasHeader = true, .initialValue = "", .headingIndex = -1,
     .defaultRowHeight = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 3,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false, .allowAutoHideScrollbars = true,
     .rowSelectionType = 0, .requiresSelection = false},
    // 6
    {.kind = fw::Kind::Label, .name = "filename1", .left = 275, .top = 550, .width = 140, .height = 20,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .textAlignment = fw::kAlignCenter,
     .transparent = true, .tabIndex = 4},
    // 7
    {.kind = fw::Kind::Label, .name = "filename2", .left = 275, .top = 575, .width = 140, .height = 20,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .textAlignment = fw::kAlignCenter,
     .transparent = true, .tabIndex = 5},
    // 8
    {.kind = fw::Kind::GroupBox, .name = "GroupBox2", .left = 20, .top = 280, .width = 405, .height = 170,
     .text = "Fluid Inclusions: Isochore Correction", .fontName = "Arial", .fontSize = 14, .italic = true,
     .transparent = true, .tabIndex = 1},
    // 9
    {.kind = fw::Kind::RadioButton, .name = "RadioButtonYes", .left = 250, .top = 330, .width = 50, .height = 20,
     .parent = "GroupBox2", .text = " yes", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    // 10
    {.kind = fw::Kind::RadioButton, .name = "RadioButtonNo", .left = 250, .top = 305, .width = 50, .height = 20,
     .parent = "GroupBox2", .text = " no", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    // 11
    {.kind = fw::Kind::PushButton, .name = "ExplanationV", .left = 312, .top = 316, .width = 90, .height = 25,
     .parent = "GroupBox2", .text = "explanation", .fontName = "Arial", .fontSize = 12, .italic = true,
     .tabIndex = 2, .isDefault = true},
    // 12
    {.kind = fw::Kind::Label, .name = "correction", .left = 30, .top = 305, .width = 196, .height = 55,
     .parent = "GroupBox2",
     .text = "density correction for fluids\rentrapped in inclusons in quartz\r(expansivity and compressibility)",
     .fontName = "Arial", .fontSize = 12, .multiline = true, .transparent = true, .tabIndex = 3},
    // 13
    {.kind = fw::Kind::Label, .name = "starting1", .left = 30, .top = 365, .width = 200, .height = 20,
     .parent = "GroupBox2", .text = "if yes: molar volume is defined at:", .fontName = "Arial", .fontSize = 12,
     .multiline = true, .transparent = true, .tabIndex = 4},
    // 14
    {.kind = fw::Kind::Label, .name = "StaticText18", .left = 210, .top = 390, .width = 30, .height = 20,
     .parent = "GroupBox2", .text = "\u02DAC", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 5},
    // 15
    {.kind = fw::Kind::Label, .name = "tempStart", .left = 45, .top = 390, .width = 80, .height = 20,
     .parent = "GroupBox2", .text = "temperature", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 6},
    // 16
    {.kind = fw::Kind::TextField, .name = "Tstart", .left = 130, .top = 390, .width = 70, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 12, .tabIndex = 7,
     .backgroundColor = 0xC0C0C0},
    // 17
    {.kind = fw::Kind::Label, .name = "presStart", .left = 45, .top = 420, .width = 230, .height = 20,
     .parent = "GroupBox2", .text = "corresponding pressure:", .fontName = "Arial", .fontSize = 12,
     .transparent = true, .tabIndex = 8},
    // 18
    {.kind = fw::Kind::Label, .name = "Pstart", .left = 200, .top = 415, .width = 100, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 12, .transparent = true, .tabIndex = 9},
    // 19
    {.kind = fw::Kind::Label, .name = "Density", .left = 20, .top = 57, .width = 300, .height = 20,
     .text = "corresponding density", .fontName = "Arial", .fontSize = 12, .transparent = true, .tabIndex = 2},
    // 20
    {.kind = fw::Kind::Label, .name = "Label1", .left = 250, .top = 22, .width = 65, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 3},
    // 21
    {.kind = fw::Kind::GroupBox, .name = "GroupBox5", .left = 335, .top = 20, .width = 100, .height = 70,
     .text = "Vol. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 4},
    // 22
    {.kind = fw::Kind::RadioButton, .name = "kgm3", .left = 346, .top = 64, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " g/cm3", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    // 23
    {.kind = fw::Kind::RadioButton, .name = "cm3mol", .left = 346, .top = 44, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " cm3/mol", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    // 24
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 20, .top = 22, .width = 110, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 5},
    // 25
    {.kind = fw::Kind::TextField, .name = "dataEntryV", .left = 140, .top = 22, .width = 100, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 6},
    // 26
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 360, .top = 130, .width = 55, .height = 25,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 7, .isDefault = true},
    // 27
    {.kind = fw::Kind::Label, .name = "LowerT", .left = 20, .top = 165, .width = 140, .height = 25,
     .text = "lower temperature", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 8},
    // 28
    {.kind = fw::Kind::Label, .name = "HigherT", .left = 20, .top = 200, .width = 140, .height = 25,
     .text = "upper temperature", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 9},
    // 29
    {.kind = fw::Kind::Label, .name = "LowerT1", .left = 20, .top = 235, .width = 140, .height = 25,
     .text = "temperature interval", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 10},
    // 30
    {.kind = fw::Kind::Label, .name = "correction1", .left = 20, .top = 100, .width = 140, .height = 20,
     .text = "Isochore definition", .fontName = "Arial", .fontSize = 16, .multiline = true, .transparent = true,
     .tabIndex = 11},
    // 31
    {.kind = fw::Kind::Label, .name = "correction2", .left = 20, .top = 124, .width = 240, .height = 35,
     .text = "pressure calculation between lower and upper temperature limits", .fontName = "Arial",
     .fontSize = 12, .multiline = true, .transparent = true, .tabIndex = 12},
    // 32
    {.kind = fw::Kind::TextField, .name = "interval", .left = 170, .top = 235, .width = 90, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 13},
    // 33
    {.kind = fw::Kind::TextField, .name = "maximum", .left = 170, .top = 200, .width = 90, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 14},
    // 34
    {.kind = fw::Kind::TextField, .name = "minimum", .left = 170, .top = 165, .width = 90, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 15},
    // 35
    {.kind = fw::Kind::Label, .name = "StaticText14", .left = 270, .top = 200, .width = 30, .height = 25,
     .text = "\u02DAC", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 16},
    // 36
    {.kind = fw::Kind::Label, .name = "StaticText13", .left = 270, .top = 165, .width = 30, .height = 25,
     .text = "\u02DAC", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 17},
    // 37
    {.kind = fw::Kind::Label, .name = "StaticText15", .left = 270, .top = 235, .width = 50, .height = 25,
     .text = "degree", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 18},
};

}  // namespace isochores
