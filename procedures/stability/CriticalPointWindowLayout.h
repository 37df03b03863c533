/*
 * Describes the critical-point window as compile-time data: one window record, and one table of
 * control records whose rows are either written out or built by three small helpers. The helpers
 * fix what a group of rows has in common, such as font, parent or left edge, so that a row states
 * only what differs. Rows refer to their group box by name, and each group box stands in the table
 * before the rows that name it as parent. In both radio pairs the second row starts with value 1,
 * which makes cm3/mol and Kelvin the starting units.
 */
#pragma once
// Layout of the critical-point window: its window record and its controls
// in creation order. Coordinates are window coordinates, also for the
// controls inside the group boxes; font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace stability {

// The default button is given by name and repeats the text of the "calculate" row below; the
// compiler does not compare the two strings, so rename them together. The size leaves a margin
// around the lowest and widest control: GroupBox2 ends at 279 + 350 = 629 of 645 down and at 20 +
// 410 = 430 of 450 across. A control added below it needs a greater height here.
inline constexpr fw::WindowRecord kCriticalPointWindowRecord = proc::ProcedureWindowRecord({
    .className = "CriticalPointWindow",
    .title = "Critical Point",
    .width = 450,
    .height = 645,
    .defaultButton = "calculate",
});

namespace critical_layout {

// Builds a transparent Arial label. An empty parent puts the label directly in the window. The
// parent is the last parameter, after multiline, so a label in a group box has to spell out
// "false" for multiline to reach it. Left and top go into the record unchanged, whatever the
// parent: "firstguess" at left 35 in GroupBox2, which starts at 20, therefore stands 15 pixels
// inside the box. Moving a group box means moving its rows by the same amount.
constexpr fw::ControlRecord Text(const char* name, int left, int top, int width, int height, const char* text,
                                 double size, bool multiline = false, const char* parent = "") {
  // Fields not named here keep the defaults of ControlRecord, among them the tab index and the
  // alignment; a label that needs another font, colour or slant is written out in the table
  // instead, as "warning" and "brackets" are. The initializers must follow the order in which the
  // record declares its fields, or the code does not compile.
  return {.kind = fw::Kind::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
          .parent = parent, .text = text, .fontName = "Arial", .fontSize = size, .multiline = multiline,
          .transparent = true};
}

// A result: right-aligned, in the group box.
constexpr fw::ControlRecord Result(const char* name, int top, const char* font) {
  // The label runs from 155 to 255, so right-aligned numbers of the three rows end on one edge, 15
  // pixels before the units at 270. The captions run from 30 to 160 and overlap it by 5 pixels;
  // both are transparent, so neither box paints over the other's text. With tops of 440, 470 and
  // 500 and a height of 25, 5 pixels remain between rows. The font is a parameter because the
  // volume row uses "System", like its unit, and the other two use Arial.
  return {.kind = fw::Kind::Label, .name = name, .left = 155, .top = top, .width = 100, .height = 25,
          .parent = "GroupBox2", .text = "", .fontName = font, .fontSize = 16, .textAlignment = fw::kAlignRight,
          .transparent = true};
}

// Builds an entry field for one bracketing volume. The tab index counts within GroupBox2, where
// the two fields take 0 and 1, "calculate" 2 and "Analysis" 3; a further field needs a free number
// there, and the later ones shift. As GroupBox2 itself has index 0 in the window, the focus starts
// in dataEntry1.
constexpr fw::ControlRecord Bracket(const char* name, int top, int tab) {
  // The field fills the space between its neighbours: "up" or "low" runs from 215 to 240, the
  // field from 240 to 350, and the units start at 355 and 354. The second field ends at 345 + 25 =
  // 370, just above the hint at 375. Both start empty, so the layout itself supplies no bracket.
  return {.kind = fw::Kind::TextField, .name = name, .left = 240, .top = top, .width = 110, .height = 25,
          .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 14, .tabIndex = tab};
}

}  // namespace critical_layout

// Tab order: dataEntry1, dataEntry2, calculate, Analysis, pseudo, kgm3,
// cm3mol, Celsius, Kelvin. Tab follows the tab indices within each
// container, so a group box carries the index of the place where the focus
// enters it.
inline constexpr fw::ControlRecord kCriticalPointWindowControls[] = {
    critical_layout::Text("StaticText1", 140, 20, 270, 75,
                          "Determinant of matrices with elements of the derivatives of the Helmholtz Energy as a "
                          "function of volume (V), temperature (T) and amount of substance (n)",
                          12, true),
    critical_layout::Text("StaticText2", 20, 20, 100, 20, "Definition", 18),
    critical_layout::Text("StaticText10", 20, 105, 210, 25, "pseudo-critical conditions", 18, true),
    // The pseudo-critical rows
    critical_layout::Text("PseudoV", 18, 140, 100, 25, "Molar Volume", 14, true),
    critical_layout::Text("PseudoT", 20, 165, 100, 25, "Temperature", 14, true),
    critical_layout::Text("PseudoP", 20, 190, 100, 25, "Pressure", 14, true),
    critical_layout::Text("VcmText", 215, 140, 60, 25, "cm3/mol", 14),
    critical_layout::Text("KelvinText", 215, 165, 60, 25, "Kelvin", 14),
    critical_layout::Text("MPaText", 215, 190, 60, 25, "MPa", 14),
    critical_layout::Text("ResultPseudoV", 130, 140, 70, 25, "", 14),
    critical_layout::Text("ResultPseudoT", 130, 165, 70, 25, "", 14),
    critical_layout::Text("ResultPseudoP", 130, 190, 70, 25, "", 14),
    {.kind = fw::Kind::GroupBox, .name = "GroupBox2", .left = 20, .top = 279, .width = 410, .height = 350,
     .text = "numerical approximation (sectant method)", .fontName = "Arial", .fontSize = 16, .italic = true,
     .transparent = true, .tabIndex = 0},
    // The bracket rows
    critical_layout::Text("firstguess", 35, 315, 175, 25, "bracketing molar volumes", 14, false, "GroupBox2"),
    critical_layout::Text("Homogen1", 215, 345, 25, 25, "low", 14, false, "GroupBox2"),
    critical_layout::Text("VcmText1", 355, 315, 60, 25, "cm3/mol", 14, false, "GroupBox2"),
    critical_layout::Text("VcmText2", 354, 345, 60, 25, "cm3/mol", 14, false, "GroupBox2"),
    // The bracketing volumes, beside "up" and beside "low"
    critical_layout::Bracket("dataEntry1", 315, 0),
    critical_layout::Bracket("dataEntry2", 345, 1),
    critical_layout::Text("MolarVolume", 30, 440, 130, 25, "Molar Volume", 16, false, "GroupBox2"),
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 30, .top = 399, .width = 120, .height = 30,
     .parent = "GroupBox2", .text = "calculate", .fontName = "Arial", .fontSize = 18, .tabIndex = 2,
     .isDefault = true},
    critical_layout::Text("Temperature", 30, 470, 130, 25, "Temperature", 16, false, "GroupBox2"),
    critical_layout::Text("StaticText3", 270, 500, 80, 25, "MPa", 16, false, "GroupBox2"),
    critical_layout::Text("Pressure", 30, 500, 130, 25, "Pressure", 16, false, "GroupBox2"),
    critical_layout::Result("ResultV", 440, "System"),
    {.kind = fw::Kind::Label, .name = "StaticText4", .left = 270, .top = 440, .width = 80, .height = 25,
     .parent = "GroupBox2", .text = "cm3/mol", .fontName = "System", .fontSize = 16, .transparent = true},
    critical_layout::Text("StaticText6", 270, 470, 80, 25, "Kelvin", 16, false, "GroupBox2"),
    critical_layout::Result("ResultT", 470, "Arial"),
    critical_layout::Result("ResultP", 500, "Arial"),
    critical_layout::Text("Homogen11", 215, 315, 25, 25, "up", 14, false, "GroupBox2"),
    critical_layout::Text("Label1", 40, 560, 365, 30,
                          "check in the \"Mathematical Analysis\" the possibility of multiple solution if pressure "
                          "is negative. Adjust \"bracketing\" conditions to obtain different solutions.",
                          10, true, "GroupBox2"),
    critical_layout::Text("StaticText9", 60, 595, 180, 20, "In case of a curious solution:", 12, false,
                          "GroupBox2"),
    {.kind = fw::Kind::PushButton, .name = "Analysis", .left = 230, .top = 595, .width = 170, .height = 25,
     .parent = "GroupBox2", .text = "Mathematical Analysis", .fontName = "Arial", .fontSize = 12, .tabIndex = 3,
     .isDefault = true},
    critical_layout::Text("iterations", 30, 530, 160, 25, "number of iterations:", 16, false, "GroupBox2"),
    critical_layout::Text("ResultIter", 189, 530, 40, 25, "", 16, false, "GroupBox2"),
    {.kind = fw::Kind::PushButton, .name = "pseudo", .left = 235, .top = 105, .width = 70, .height = 25,
     .text = "Explain", .fontName = "Arial", .fontSize = 12, .tabIndex = 1, .isDefault = true},
    critical_layout::Text("StaticText101", 20, 244, 250, 25, "critical point calculation", 18, true),
    {.kind = fw::Kind::GroupBox, .name = "GroupBox4", .left = 330, .top = 90, .width = 100, .height = 70,
     .text = "Vol. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 2},
    {.kind = fw::Kind::RadioButton, .name = "kgm3", .left = 341, .top = 134, .width = 80, .height = 17,
     .parent = "GroupBox4", .text = " g/cm3", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "cm3mol", .left = 341, .top = 114, .width = 80, .height = 17,
     .parent = "GroupBox4", .text = " cm3/mol", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox3", .left = 330, .top = 170, .width = 100, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
     .tabIndex = 3},
    {.kind = fw::Kind::RadioButton, .name = "Celsius", .left = 341, .top = 214, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " \u00B0Celsius", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 0, .value = 0},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin", .left = 341, .top = 194, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .transparent = true,
     .tabIndex = 1, .value = 1},
    {.kind = fw::Kind::Label, .name = "brackets", .left = 220, .top = 375, .width = 200, .height = 15,
     .text = "the values can be manually changed", .fontName = "System", .fontSize = 10, .italic = true,
     .multiline = true, .transparent = true},
    // An empty fluid (after "clear" in the fluid window) has no
    // pseudo-critical point and no critical point
    {.kind = fw::Kind::Label, .name = "warning", .left = 20, .top = 217, .width = 300, .height = 22, .text = "",
     .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .transparent = true},
};

}  // namespace stability
