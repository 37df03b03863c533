/*
 * Describes one window purely as compile-time data: a record for the window itself and a table for
 * what stands in it. The two are tied together by name strings, as the record names its default
 * button and a child names its container in .parent, so renaming a control means changing each
 * string that refers to it. The table also sets the starting state, with empty entries and result,
 * molar volume in cm3/mol and temperature in kelvin. Both tables are inline constexpr, so several
 * source files can include them and still share one definition.
 */
#pragma once
// Layout of the pressures window: its window record and its 20 controls in
// creation order. Coordinates are window coordinates, also for the controls
// inside the two group boxes and the rectangle; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace pressures {

// The size has to leave room for the outermost control, since positions count from the window and
// not from a container. Rectangle4 reaches 20 + 450 = 470 across and 175 + 85 = 260 down, which
// leaves margins of 15 and 20 pixels inside 485 by 280. The default button must be spelled like
// the .name of its row in the control table.
inline constexpr fw::WindowRecord kPressureWindowRecord = proc::ProcedureWindowRecord({
    .className = "PressureWindow",
    .title = "Pressures",
    .width = 485,
    .height = 280,
    .defaultButton = "calculate",
});

// Each container stands before the rows that name it as .parent. Moving a container does not move
// its children's numbers: Celsius at 376, 139 lies 11 right of and 44 below GroupBox2 at 365, 95,
// so both must be shifted alike. Tab indices count per container, running from 19 to 29 at window
// level and starting again at 0 inside each box. Kelvin and cm3mol start with value 1, and Label1
// and Label2 start with the matching unit words, so a changed default needs both edits. The button
// named kgm3 is captioned g/cm3.
inline constexpr fw::ControlRecord kPressureWindowControls[] = {
    {.kind = fw::Kind::GroupBox, .name = "GroupBox2", .left = 365, .top = 95, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 19},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 376, .top = 139, .width = 80, .height = 17,
     .parent = "GroupBox2", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 376, .top = 119, .width = 80, .height = 17,
     .parent = "GroupBox2", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 189, .top = 132, .width = 55, .height = 25,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .transparent = true, .tabIndex = 20,
     .isDefault = true},
    {.kind = fw::Kind::Label, .name = "Label1", .left = 285, .top = 95, .width = 70, .height = 25,
     .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 21},
    {.kind = fw::Kind::Label, .name = "DensityResult", .left = 40, .top = 57, .width = 300, .height = 20,
     .text = "corresponding density", .fontName = "Arial", .fontSize = 12, .transparent = true, .tabIndex = 22},
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 20, .top = 20, .width = 130, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 23},
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 20, .top = 95, .width = 130, .height = 25,
     .text = "Temperature", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 24},
    {.kind = fw::Kind::TextField, .name = "dataEntryV", .left = 155, .top = 20, .width = 120, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 25},
    {.kind = fw::Kind::TextField, .name = "dataEntryT", .left = 155, .top = 95, .width = 120, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 26},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 364, .top = 20, .width = 100, .height = 70,
     .text = "Vol. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 27},
    {.kind = fw::Kind::RadioButton, .name = "kgm3", .left = 375, .top = 64, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " g/cm3", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "cm3mol", .left = 375, .top = 44, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " cm3/mol", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::Label, .name = "Label2", .left = 285, .top = 20, .width = 75, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = 28},
    // The frame of the calculation and its result
    {.kind = fw::Kind::Rectangle, .name = "Rectangle4", .left = 20, .top = 175, .width = 450, .height = 85,
     .tabIndex = 29, .fillColor = 0xFFFFFF, .borderColor = 0x000000,
     .bottomRightColor = 0x000000, .borderThickness = 1.0},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 30, .top = 185, .width = 90, .height = 30,
     .parent = "Rectangle4", .text = "calculate", .fontName = "Arial", .fontSize = 16, .transparent = true,
     .tabIndex = 0, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "StaticText5", .left = 340, .top = 185, .width = 45, .height = 25,
     .parent = "Rectangle4", .text = "MPa", .fontName = "Arial", .fontSize = 16, .transparent = true,
     .tabIndex = 1},
    {.kind = fw::Kind::Label, .name = "Result", .left = 230, .top = 185, .width = 100, .height = 25,
     .parent = "Rectangle4", .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight,
     .transparent = true, .tabIndex = 2},
    {.kind = fw::Kind::Label, .name = "PressureText", .left = 150, .top = 185, .width = 70, .height = 25,
     .parent = "Rectangle4", .text = "Pressure", .fontName = "Arial", .fontSize = 16, .transparent = true,
     .tabIndex = 3},
    {.kind = fw::Kind::Label, .name = "warning", .left = 60, .top = 225, .width = 380, .height = 30,
     .parent = "Rectangle4", .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000,
     .multiline = true, .transparent = true, .tabIndex = 4},
};

}  // namespace pressures
