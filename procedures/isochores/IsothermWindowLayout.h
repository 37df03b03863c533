/*
 * Describes the isotherm window as constant data that the IsothermWindow constructor passes to its
 * base class. The controls run from the temperature entry with its unit group through the range
 * fields to the results rectangle, and end with the volume unit group. Parents and the default
 * button are given by name, and the accessors of the window class use the same names. The
 * captions, unit labels and list headings of the range are only starting texts, since the window
 * rewrites them at activation and at each change of the volume unit.
 */
#pragma once
// Layout of the isotherm window: its window record and its 28 controls in
// creation order. Coordinates are window coordinates, also for the controls
// inside the rectangle and the two group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace isochores {

// Fixed at 475 x 495; the record's own limits never come into play.
inline constexpr fw::WindowRecord kIsothermWindowRecord = proc::ProcedureWindowRecord({
    .className = "IsothermWindow",
    .title = "Isotherm",
    .width = 475,
    .height = 495,
    .minimumWidth = 64,
    .minimumHeight = 64,
    .maximumWidth = 32000,
    .maximumHeight = 32000,
    .defaultButton = "calculate",
});

// The window's own controls use tab indices 38 to 55 without a gap, and those inside a container
// count from 0 again, so GroupBox3 at 55 comes after the results. Both unit pairs start with one
// button on, " Kelvin" and " cm3/mol", and the captions match them. The list has two columns of
// 50%, 160 of its 320 pixels each, although the stored table has three: it shows the range value
// and the pressure. filename1 is aligned right and ends at 140 + 130 = 270, and filename2 starts
// at 275, so the two read as one line.
inline constexpr fw::ControlRecord kIsothermWindowControls[] = {
    // 1
    {.kind = fw::Kind::GroupBox, .name = "GroupBox2", .left = 355, .top = 20, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 38},
    // 2
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 366, .top = 64, .width = 80, .height = 17,
     .parent = "GroupBox2", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    // 3
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 366, .top = 44, .width = 80, .height = 17,
     .parent = "GroupBox2", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    // 4
    {.kind = fw::Kind::Label, .name = "Label1", .left = 276, .top = 20, .width = 70, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 39},
    // 5
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 20, .top = 20, .width = 120, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 40},
    // 6
    {.kind = fw::Kind::TextField, .name = "dataEntryT", .left = 146, .top = 20, .width = 120, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 41},
    // 7
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 380, .top = 110, .width = 55, .height = 25,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 42, .isDefault = true},
    // 8
    {.kind = fw::Kind::Label, .name = "LowerV", .left = 20, .top = 150, .width = 140, .height = 25,
     .text = "lower molar volume", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 43},
    // 9
    {.kind = fw::Kind::Label, .name = "HigherV", .left = 20, .top = 185, .width = 140, .height = 25,
     .text = "upper molar volume", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 44},
    // 10
    {.kind = fw::Kind::Label, .name = "IntervalV", .left = 20, .top = 220, .width = 140, .height = 25,
     .text = "molar volume interval", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 45},
    // 11
    {.kind = fw::Kind::Label, .name = "textIso1", .left = 20, .top = 85, .width = 140, .height = 20,
     .text = "Isotherm definition", .fontName = "Arial", .fontSize = 16, .multiline = true, .transparent = true,
     .tabIndex = 46},
    // 12
    {.kind = fw::Kind::Label, .name = "textIso2", .left = 20, .top = 109, .width = 240, .height = 35,
     .text = "pressure calculation between lower and upper molar volume (or density) limits", .fontName = "Arial",
     .fontSize = 12, .multiline = true, .transparent = true, .tabIndex = 47},
    // 13
    {.kind = fw::Kind::TextField, .name = "interval", .left = 170, .top = 220, .width = 90, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 48},
    // 14
    {.kind = fw::Kind::TextField, .name = "maximum", .left = 170, .top = 185, .width = 90, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 49},
    // 15
    {.kind = fw::Kind::TextField, .name = "minimum", .left = 170, .top = 150, .width = 90, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = 50},
    // 16
    {.kind = fw::Kind::Label, .name = "StaticText14", .left = 270, .top = 185, .width = 70, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 51},
    // 17
    {.kind = fw::Kind::Label, .name = "StaticText13", .left = 270, .top = 150, .width = 70, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 52},
    // 18
    {.kind = fw::Kind::Label, .name = "StaticText15", .left = 270, .top = 220, .width = 70, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 14, .transparent = true, .tabIndex = 53},
    // 19
    {.kind = fw::Kind::Rectangle, .name = "Rectangle2", .left = 29, .top = 265, .width = 405, .height = 210,
     .tabIndex = 54, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    // 20
    {.kind = fw::Kind::PushButton, .name = "Export", .left = 45, .top = 437, .width = 85, .height = 25,
     .parent = "Rectangle2", .text = "export file", .fontName = "Arial", .fontSize = 12, .italic = true,
     .tabIndex = 0, .isDefault = true},
    // 21
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 39, .top = 270, .width = 90, .height = 30,
     .parent = "Rectangle2", .text = "calculate", .fontName = "Arial", .fontSize = 16, .tabIndex = 1,
     .isDefault = true},
    // 22
    {.kind = fw::Kind::Label, .name = "warning", .left = 145, .top = 275, .width = 275, .height = 30,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000,
     .multiline = true, .transparent = true, .tabIndex = 2},
    // 23
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 65, .top = 315, .width = 320, .height = 110,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .tabIndex = 3, .columnCount = 2,
     .columnWidths = "50%, 50%", .hasHeader = true, .initialValue = "", .headingIndex = -1,
     .defaultRowHeight = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 3,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false, .allowAutoHideScrollbars = true,
     .rowSelectionType = 0, .requiresSelection = false},
    // 24
    {.kind = fw::Kind::Label, .name = "filename1", .left = 140, .top = 440, .width = 130, .height = 20,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .textAlignment = fw::kAlignRight,
     .transparent = true, .tabIndex = 4},
    // 25
    {.kind = fw::Kind::Label, .name = "filename2", .left = 275, .top = 440, .width = 140, .height = 20,
     .parent = "Rectangle2", .text = "", .fontName = "Arial", .fontSize = 12, .transparent = true, .tabIndex = 5},
    // 26
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 355, .top = 160, .width = 100, .height = 70,
     .text = "Vol. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 55},
    // 27
    {.kind = fw::Kind::RadioButton, .name = "kgm3", .left = 366, .top = 204, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " g/cm3", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    // 28
    {.kind = fw::Kind::RadioButton, .name = "cm3mol", .left = 366, .top = 184, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " cm3/mol", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
};

}  // namespace isochores
