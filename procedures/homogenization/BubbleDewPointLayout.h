#pragma once
// Layout of the bubble/dew-point window: its window record and its 52
// controls in creation order. Every control but the scroll bar stands on the
// panel `Rectangle1` (directly or in a group box), which the bar moves; the
// coordinates are window coordinates with the panel at scroll value 0, also
// inside the group boxes. Font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ScrollPanel.h"

namespace homogenization {

// The panel is 940 pixels high; the window opens 700 high and may be made
// 400 to 940 high, never wider or narrower than 635.
inline constexpr int kPanelHeight = 940;

inline constexpr fw::WindowRecord kBubbleDewPointRecord = proc::ScrollPanelWindowRecord({
    .className = "BubbleDewPoint",
    .title = "Bubble-Dew point",
    .width = 635,
    .height = 700,
    .minimumHeight = 400,
    .maximumHeight = kPanelHeight,
    .defaultButton = "calculate",
});

inline constexpr const char* kIntroduction =
    "The bubble point and dew point curve separates the fluid immiscibility field (liquid and vapour) from a "
    "homogenous fluid (liquid or vapour, super-critical fluid). It corresponds to homogenization conditions in a "
    "heated fluid inclusion. A homogenization temperature measured in fluid inclusions can be used to calculated "
    "bulk fluid properties, such as density. Alternatively, homogenization pressures can also be used to "
    "calculate these homogenization conditions.";

inline constexpr fw::ControlRecord kBubbleDewPointControls[] = {
    // The scrolling panel
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 0, .top = 0, .width = 620, .height = kPanelHeight,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 0, .fillColor = 0xFFFFFF,
     .borderColor = 0x000000, .bottomRightColor = 0x000000, .borderThickness = 0},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox6", .left = 20, .top = 130, .width = 430, .height = 130,
     .parent = "Rectangle1", .text = "Select homogenization parameter", .fontName = "Arial", .fontSize = 16,
     .italic = true, .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 0},
    {.kind = fw::Kind::RadioButton, .name = "RadioButtonTh", .left = 30, .top = 165, .width = 115, .height = 25,
     .parent = "GroupBox6", .text = " Temperature", .fontName = "Arial", .fontSize = 16, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 0, .value = 1},
    {.kind = fw::Kind::TextField, .name = "dataEntryTh", .left = 155, .top = 165, .width = 100, .height = 25,
     .parent = "GroupBox6", .fontName = "Arial", .fontSize = 16, .transparent = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 1},
    {.kind = fw::Kind::Label, .name = "StaticText3", .left = 265, .top = 165, .width = 70, .height = 25,
     .parent = "GroupBox6", .text = "Kelvin", .fontName = "Arial", .fontSize = 16, .lockLeft = false,
     .lockTop = false, .tabIndex = 2},
    {.kind = fw::Kind::RadioButton, .name = "RadioButtonPh", .left = 30, .top = 215, .width = 115, .height = 25,
     .parent = "GroupBox6", .text = " Pressure", .fontName = "Arial", .fontSize = 16, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 3, .value = 0},
    {.kind = fw::Kind::TextField, .name = "dataEntryPh", .left = 155, .top = 215, .width = 100, .height = 25,
     .parent = "GroupBox6", .fontName = "Arial", .fontSize = 16, .transparent = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 4},
    {.kind = fw::Kind::Label, .name = "StaticText4", .left = 268, .top = 215, .width = 40, .height = 25,
     .parent = "GroupBox6", .text = "MPa", .fontName = "Arial", .fontSize = 16, .lockLeft = false,
     .lockTop = false, .tabIndex = 5},
    // The temperature unit
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 340, .top = 165, .width = 100, .height = 70,
     .parent = "GroupBox6", .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 6},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 351, .top = 209, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " \u00B0Celsius", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 351, .top = 189, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 530, .width = 180, .height = 30,
     .parent = "Rectangle1", .text = "final calculation", .fontName = "Arial", .fontSize = 18,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 1, .isDefault = true},
    // The mode
    {.kind = fw::Kind::GroupBox, .name = "GroupBox7", .left = 460, .top = 130, .width = 140, .height = 130,
     .parent = "Rectangle1", .text = "Mode", .fontName = "Arial", .fontSize = 16, .italic = true,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 5},
    {.kind = fw::Kind::RadioButton, .name = "VapourMode", .left = 469, .top = 155, .width = 110, .height = 25,
     .parent = "GroupBox7", .text = " Vapour", .fontName = "Arial", .fontSize = 16, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "LiquidMode", .left = 470, .top = 180, .width = 110, .height = 25,
     .parent = "GroupBox7", .text = " Liquid", .fontName = "Arial", .fontSize = 16, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 1, .value = 0},
    // The dew-point sketch
    {.kind = fw::Kind::Canvas, .name = "CanvasVapour", .left = 470, .top = 210, .width = 118, .height = 43,
     .parent = "GroupBox7", .visible = false, .transparent = true, .tabIndex = 2, .allowTabs = false,
     .picture = "Vapour", .allowFocus = false},
    {.kind = fw::Kind::PushButton, .name = "FirstApproach", .left = 20, .top = 275, .width = 200, .height = 30,
     .parent = "Rectangle1", .text = "calculate first approach", .fontName = "Arial", .fontSize = 16,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 6, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "MolarVolume", .left = 20, .top = 626, .width = 180, .height = 25,
     .parent = "Rectangle1", .text = "Molar Volume (cm3/mol)", .fontName = "Arial", .fontSize = 16,
     .lockLeft = false, .lockTop = false, .tabIndex = 7},
    {.kind = fw::Kind::Label, .name = "Compositions", .left = 20, .top = 706, .width = 173, .height = 25,
     .parent = "Rectangle1", .text = "Composition (fraction)", .fontName = "Arial", .fontSize = 16,
     .lockLeft = false, .lockTop = false, .tabIndex = 8},
    {.kind = fw::Kind::Label, .name = "PhaseX1", .left = 205, .top = 601, .width = 190, .height = 20,
     .parent = "Rectangle1", .text = "Phase X", .fontName = "Arial", .fontSize = 14, .lockLeft = false,
     .lockTop = false, .tabIndex = 9},
    {.kind = fw::Kind::Label, .name = "PhaseY1", .left = 410, .top = 601, .width = 190, .height = 20,
     .parent = "Rectangle1", .text = "Phase Y", .fontName = "Arial", .fontSize = 14, .lockLeft = false,
     .lockTop = false, .tabIndex = 10},
    // The First Approach
    {.kind = fw::Kind::GroupBox, .name = "GroupBox5", .left = 20, .top = 320, .width = 560, .height = 190,
     .parent = "Rectangle1", .text = "First Approach", .fontName = "Arial", .fontSize = 16, .italic = true,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 11},
    {.kind = fw::Kind::Label, .name = "Homogen", .left = 30, .top = 355, .width = 210, .height = 25,
     .parent = "GroupBox5", .text = "Homogenization Pressure", .fontName = "Arial", .fontSize = 16,
     .lockLeft = false, .lockTop = false, .tabIndex = 0},
    // The estimate
    {.kind = fw::Kind::TextField, .name = "dataEntry2", .left = 250, .top = 355, .width = 120, .height = 25,
     .parent = "GroupBox5", .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignCenter,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 1},
    {.kind = fw::Kind::Label, .name = "Composition", .left = 30, .top = 395, .width = 90, .height = 20,
     .parent = "GroupBox5", .text = "Composition", .fontName = "Arial", .fontSize = 14, .lockLeft = false,
     .lockTop = false, .tabIndex = 2},
    {.kind = fw::Kind::Label, .name = "PhaseX", .left = 150, .top = 395, .width = 60, .height = 20,
     .parent = "GroupBox5", .text = "Liquid", .fontName = "Arial", .fontSize = 14, .lockLeft = false,
     .lockTop = false, .tabIndex = 3},
    {.kind = fw::Kind::Label, .name = "PhaseY", .left = 370, .top = 395, .width = 60, .height = 20,
     .parent = "GroupBox5", .text = "Vapour", .fontName = "Arial", .fontSize = 14, .lockLeft = false,
     .lockTop = false, .tabIndex = 4},
    // The editable Phase X composition
    {.kind = fw::Kind::Listbox, .name = "ListBoxPhaseX", .left = 150, .top = 415, .width = 190, .height = 80,
     .parent = "GroupBox5", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 5, .columnCount = 2, .columnWidths = "40% 60%",
     .gridLinesVerticalStyle = 3, .hasVerticalScrollbar = true},
    // The editable Phase Y composition
    {.kind = fw::Kind::Listbox, .name = "ListBoxPhaseY", .left = 370, .top = 415, .width = 190, .height = 80,
     .parent = "GroupBox5", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 6, .columnCount = 2, .columnWidths = "40% 60%",
     .gridLinesVerticalStyle = 3, .hasVerticalScrollbar = true},
    {.kind = fw::Kind::Label, .name = "Dimension", .left = 380, .top = 355, .width = 60, .height = 25,
     .parent = "GroupBox5", .text = "MPa", .fontName = "Arial", .fontSize = 16, .lockLeft = false,
     .lockTop = false, .tabIndex = 7},
    {.kind = fw::Kind::PushButton, .name = "Explanations", .left = 500, .top = 350, .width = 70, .height = 20,
     .parent = "GroupBox5", .text = "explain", .fontName = "Arial", .fontSize = 12, .italic = true,
     .transparent = true, .tabIndex = 8, .isDefault = true},
    // The result line
    {.kind = fw::Kind::Label, .name = "Homogen2", .left = 20, .top = 566, .width = 240, .height = 25,
     .parent = "Rectangle1", .text = "Homogenization Pressure", .fontName = "Arial", .fontSize = 16,
     .lockLeft = false, .lockTop = false, .tabIndex = 12},
    {.kind = fw::Kind::Label, .name = "Answer", .left = 270, .top = 566, .width = 120, .height = 25,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 16, .lockLeft = false, .lockTop = false,
     .tabIndex = 13},
    {.kind = fw::Kind::Label, .name = "Dimension2", .left = 400, .top = 566, .width = 70, .height = 25,
     .parent = "Rectangle1", .text = "MPa", .fontName = "Arial", .fontSize = 16, .lockLeft = false,
     .lockTop = false, .tabIndex = 14},
    // The phases' molar volumes
    {.kind = fw::Kind::Listbox, .name = "ListBoxVmX", .left = 205, .top = 626, .width = 190, .height = 25,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 16, .transparent = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 15, .columnCount = 1, .hasVerticalScrollbar = false},
    {.kind = fw::Kind::Listbox, .name = "ListBoxVmY", .left = 410, .top = 626, .width = 190, .height = 25,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 16, .transparent = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 16, .columnCount = 1, .hasVerticalScrollbar = false},
    // The phases' compositions
    {.kind = fw::Kind::Listbox, .name = "ListBoxPhaseX1", .left = 205, .top = 706, .width = 190, .height = 80,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 17, .columnCount = 2, .columnWidths = "40% 60%",
     .gridLinesVerticalStyle = 3, .hasVerticalScrollbar = true},
    {.kind = fw::Kind::Listbox, .name = "ListBoxPhaseY1", .left = 410, .top = 706, .width = 190, .height = 80,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 18, .columnCount = 2, .columnWidths = "40% 60%",
     .gridLinesVerticalStyle = 3, .hasVerticalScrollbar = true},
    {.kind = fw::Kind::Label, .name = "Density", .left = 20, .top = 666, .width = 120, .height = 25,
     .parent = "Rectangle1", .text = "Density (g/cm3)", .fontName = "Arial", .fontSize = 16, .lockLeft = false,
     .lockTop = false, .tabIndex = 23},
    // The phases' densities
    {.kind = fw::Kind::Listbox, .name = "ListBoxDX", .left = 205, .top = 666, .width = 190, .height = 25,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 16, .transparent = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 24, .columnCount = 1, .hasVerticalScrollbar = false},
    {.kind = fw::Kind::Listbox, .name = "ListBoxDY", .left = 410, .top = 666, .width = 190, .height = 25,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 16, .transparent = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 25, .columnCount = 1, .hasVerticalScrollbar = false},
    {.kind = fw::Kind::Label, .name = "StaticText1", .left = 290, .top = 510, .width = 290, .height = 15,
     .parent = "Rectangle1", .text = "* the values in \"First Approach\" can be manually changed",
     .fontName = "Arial", .fontSize = 10, .textAlignment = fw::kAlignRight, .multiline = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 26},
    {.kind = fw::Kind::PushButton, .name = "Clear", .left = 550, .top = 275, .width = 50, .height = 20,
     .parent = "Rectangle1", .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 27, .isDefault = true},
    // The introduction
    {.kind = fw::Kind::Label, .name = "Label1", .left = 20, .top = 20, .width = 570, .height = 100,
     .parent = "Rectangle1", .text = kIntroduction, .fontName = "Arial", .fontSize = 12, .multiline = true,
     .tabIndex = 28},
    // The bubble-point sketch
    {.kind = fw::Kind::Canvas, .name = "CanvasLiquid", .left = 470, .top = 210, .width = 118, .height = 43,
     .parent = "Rectangle1", .visible = false, .transparent = true, .tabIndex = 29, .allowTabs = false,
     .picture = "Liquid", .allowFocus = false},
    {.kind = fw::Kind::Label, .name = "Fugacity", .left = 20, .top = 796, .width = 125, .height = 25,
     .parent = "Rectangle1", .text = "Fugacity (MPa)", .fontName = "Arial", .fontSize = 16, .lockLeft = false,
     .lockTop = false, .tabIndex = 30},
    // The phases' fugacities
    {.kind = fw::Kind::Listbox, .name = "ListBoxPhaseX2", .left = 205, .top = 796, .width = 190, .height = 80,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 31, .columnCount = 2, .columnWidths = "40% 60%",
     .gridLinesVerticalStyle = 3, .hasVerticalScrollbar = true},
    {.kind = fw::Kind::Listbox, .name = "ListBoxPhaseY2", .left = 410, .top = 796, .width = 190, .height = 80,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 32, .columnCount = 2, .columnWidths = "40% 60%",
     .gridLinesVerticalStyle = 3, .hasVerticalScrollbar = true},
    // The comment line of the final calculation
    {.kind = fw::Kind::Label, .name = "Iterations", .left = 170, .top = 890, .width = 430, .height = 20,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 14, .textColor = 0xFF0000, .multiline = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 33},
    {.kind = fw::Kind::Label, .name = "Label2", .left = 20, .top = 890, .width = 150, .height = 20,
     .parent = "Rectangle1", .text = "Comments to result:", .fontName = "Arial", .fontSize = 14,
     .textColor = 0xFF0000, .multiline = true, .tabIndex = 34},
    // The messages of the first approach
    {.kind = fw::Kind::Label, .name = "warning", .left = 250, .top = 275, .width = 260, .height = 30,
     .parent = "Rectangle1", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .multiline = true,
     .tabIndex = 35},
    // The bar that moves the panel
    {.kind = fw::Kind::ScrollBar, .name = "ScrollBar1", .left = 620, .top = 0, .width = 15, .height = 685,
     .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 1, .value = 0, .minimumValue = 0,
     .maximumValue = kPanelHeight - 700, .lineStep = 1, .pageStep = 700, .allowLiveScrolling = false,
     .allowFocus = true},
};

}  // namespace homogenization
