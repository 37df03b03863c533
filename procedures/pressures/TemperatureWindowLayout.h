#pragma once
// Layout of the temperatures window: its window record and its 20 controls
// in creation order. Coordinates are window coordinates, also for the
// controls inside the group boxes and the result box; font sizes are pixel
// sizes. The window is built hidden: the fluid window's "next" shows it.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace pressures {

inline constexpr fw::WindowRecord kTemperatureWindowRecord = proc::ProcedureWindowRecord({
    .className = "TemperatureWindow",
    .title = "Temperatures",
    .width = 495,
    .height = 280,
    .defaultButton = "calculate",
    .visible = false,
});

// Tab order: dataEntryP, kgm3, cm3mol, dataEntryV, calculate, Celsius,
// Kelvin, Clear (the pressure entry before the volume entry above it). Tab
// follows the tab indices within each container, so the group boxes and the
// result box carry the index of the place where the focus enters them.
inline constexpr fw::ControlRecord kTemperatureWindowControls[] = {
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 20, .top = 20, .width = 130, .height = 25,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::Label, .name = "DensityResult", .left = 20, .top = 50, .width = 316, .height = 20,
     .text = "corresponding density", .fontName = "Arial", .fontSize = 12, .transparent = true},
    {.kind = fw::Kind::Label, .name = "StaticText10", .left = 20, .top = 85, .width = 130, .height = 25,
     .text = "Pressure", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::TextField, .name = "dataEntryP", .left = 155, .top = 85, .width = 120, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 0},
    {.kind = fw::Kind::Label, .name = "StaticText3", .left = 285, .top = 85, .width = 80, .height = 25,
     .text = "MPa", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox5", .left = 375, .top = 20, .width = 100, .height = 70,
     .text = "Vol. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 1},
    {.kind = fw::Kind::RadioButton, .name = "kgm3", .left = 386, .top = 64, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " g/cm3", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "cm3mol", .left = 386, .top = 44, .width = 80, .height = 17,
     .parent = "GroupBox5", .text = " cm3/mol", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 2, .value = 1},
    {.kind = fw::Kind::Label, .name = "StaticText2", .left = 285, .top = 20, .width = 80, .height = 25,
     .text = "cm3/mol", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::TextField, .name = "dataEntryV", .left = 155, .top = 20, .width = 120, .height = 25,
     .text = "", .fontName = "Arial", .fontSize = 16, .tabIndex = 3},
    // The frame of the calculation, its result and the unit of the result
    {.kind = fw::Kind::Rectangle, .name = "Rectangle4", .left = 20, .top = 130, .width = 455, .height = 131,
     .tabIndex = 4, .tabStop = false, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 30, .top = 140, .width = 100, .height = 30,
     .parent = "Rectangle4", .text = "calculate", .fontName = "Arial", .fontSize = 16, .tabIndex = 4,
     .isDefault = true},
    {.kind = fw::Kind::Label, .name = "Label1", .left = 279, .top = 180, .width = 80, .height = 25,
     .parent = "Rectangle4", .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::Label, .name = "ResultT", .left = 180, .top = 180, .width = 90, .height = 25,
     .parent = "Rectangle4", .text = "", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight,
     .transparent = true},
    {.kind = fw::Kind::Label, .name = "Temperature", .left = 70, .top = 180, .width = 90, .height = 25,
     .parent = "Rectangle4", .text = "Temperature", .fontName = "Arial", .fontSize = 16, .transparent = true},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox6", .left = 365, .top = 180, .width = 100, .height = 70,
     .parent = "Rectangle4", .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true,
     .transparent = true, .tabIndex = 5},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 376, .top = 224, .width = 80, .height = 17,
     .parent = "GroupBox6", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 5, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 376, .top = 204, .width = 80, .height = 17,
     .parent = "GroupBox6", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 6, .value = 1},
    {.kind = fw::Kind::Label, .name = "warning", .left = 140, .top = 140, .width = 320, .height = 35,
     .parent = "Rectangle4", .text = "", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000,
     .multiline = true, .transparent = true},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 395, .top = 95, .width = 55, .height = 25,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .tabIndex = 7, .isDefault = true},
};

}  // namespace pressures
