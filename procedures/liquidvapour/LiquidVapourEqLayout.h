/*
 * Holds, as compile-time constants, the sizes of the scrolling window, its window record and the
 * table of its controls. The helpers in `layout` fill in what controls of one kind share, so a
 * table row gives little more than name, parent, place, tab index and text. Controls refer to
 * their container by name, and a container's row comes before the rows that name it. The size
 * constants feed both the window record and the rows of the panel and the scroll bar, so a change
 * to one of them carries through to both.
 */
#pragma once
// Layout of the liquid-vapour window: its window record and its 53 controls
// in creation order. Every control but the scroll bar lies on the panel
// `Rectangle1` (directly or inside a group box); coordinates are window
// coordinates with the panel at scroll value 0, also inside the group boxes.
// Font sizes are pixel sizes.
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/ScrollPanel.h"

namespace liquidvapour {

// The scrolling panel: 600 x 880 beside a 15-wide bar, in a window 615 wide
// whose height runs from 400 to 880 (700 at opening).
inline constexpr int kPanelWidth = 600;
// Must reach below the lowest control: `Iterations` starts at 840 and is 20 high, so it ends at
// 860 and leaves 20 free. It is also the window's maximum height, where nothing is left to scroll
// (880 - 880 = 0).
inline constexpr int kPanelHeight = 880;
// Counts twice: it widens the window to 600 + 15 = 615, and it shortens the scroll bar, which
// opens 700 - 15 = 685 high.
inline constexpr int kBarWidth = 15;
// Also sets the opening scroll range, 880 - 700 = 180: at value 180 the window shows the panel
// from 180 down to its lower edge at 880.
inline constexpr int kOpeningHeight = 700;
// At this height 880 - 400 = 480 pixels of the panel lie outside the window, the longest way the
// bar has to cover.
inline constexpr int kMinimumHeight = 400;

// Resizeable in height only: the width limits equal the width.
inline constexpr fw::WindowRecord kLiquidVapourRecord = proc::ScrollPanelWindowRecord({
    .className = "LiquidVapourEq",
    .title = "Liquid-Vapour Equilibrium",
    .width = kPanelWidth + kBarWidth,
    .height = kOpeningHeight,
    .minimumHeight = kMinimumHeight,
    .maximumHeight = kPanelHeight,
    .defaultButton = "calculate",
});

namespace layout {

// Must stay equal to the name in the first row of `kLiquidVapourControls`, since the other rows
// give this string as their parent.
inline constexpr const char* kPanel = "Rectangle1";

// `tab` counts within the parent, so labels in a group box start again at 0. An empty `text` is
// allowed: `Answer` begins blank and gets its number later.
constexpr fw::ControlRecord Text(const char* name, const char* parent, int left, int top, int width, int height,
                                 int tab, const char* text, double size) {
  // Designated initializers have to follow the order in which the record declares its members, and
  // a member left out keeps its default. A new property therefore goes in at its declared place,
  // not simply at the end.
  return {.kind = fw::Kind::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
          .parent = parent, .text = text, .fontName = "Arial", .fontSize = size, .tabIndex = tab};
}

// A red, wrapping message line.
constexpr fw::ControlRecord Message(const char* name, int left, int top, int width, int height, int tab,
                                    double size) {
  // The text starts empty, so the line is invisible until a message is set. The width has to fit
  // between the neighbours: `warning` runs from 240 to 520, after the button that ends at 220 and
  // before `Clear` at 535.
  return {.kind = fw::Kind::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
          .parent = kPanel, .text = "", .fontName = "Arial", .fontSize = size, .textColor = 0xFF0000,
          .multiline = true, .tabIndex = tab};
}

constexpr fw::ControlRecord Field(const char* name, const char* parent, int left, int top, int width, int tab) {
  // The fixed height of 25 sets the spacing of the rows: `dataEntryP` covers 245 to 270, which
  // leaves 10 pixels before `dataEntryF` at 280.
  return {.kind = fw::Kind::TextField, .name = name, .left = left, .top = top, .width = width, .height = 25,
          .parent = parent, .text = "", .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = tab};
}

// `italic` comes last with a default so that rows can leave it out; only `Clear` passes true.
constexpr fw::ControlRecord Button(const char* name, int left, int top, int width, int height, int tab,
                                   const char* caption, double size, bool italic = false) {
  return {.kind = fw::Kind::PushButton, .name = name, .left = left, .top = top, .width = width, .height = height,
          .parent = kPanel, .text = caption, .fontName = "Arial", .fontSize = size, .italic = italic,
          .transparent = true, .tabIndex = tab, .isDefault = true};
}

constexpr fw::ControlRecord Group(const char* name, int left, int top, int width, int height, int tab,
                                  const char* caption, double size) {
  // The box does not place its children, so its rectangle must be kept around them by hand.
  // `FirstApproach` covers 20 to 580 across and 210 to 425 down; its lists end at 560 and 415.
  return {.kind = fw::Kind::GroupBox, .name = name, .left = left, .top = top, .width = width, .height = height,
          .parent = kPanel, .text = caption, .fontName = "Arial", .fontSize = size, .italic = true,
          .transparent = true, .tabIndex = tab};
}

// Just one radio of each pair may be passed `on`. The rows choose `Kelvin` and `cm3mol`, in
// agreement with the opening unit labels "Kelvin" and "cm /mol"; changing a preselection means
// changing the label too.
constexpr fw::ControlRecord Radio(const char* name, const char* parent, int left, int top, int tab,
                                  const char* caption, bool on) {
  return {.kind = fw::Kind::RadioButton, .name = name, .left = left, .top = top, .width = 80, .height = 17,
          .parent = parent, .text = caption, .fontName = "Arial", .fontSize = 12, .transparent = true,
          .tabIndex = tab, .value = on ? 1 : 0};
}

// Gas name and value: 40 % and 60 % of the width, italic, room for rows
// below each other.
constexpr fw::ControlRecord TwoColumnList(const char* name, const char* parent, int left, int top, int tab) {
  // The columns come to 76 and 114 pixels of the 190. With a height of 80 a list at 650 ends at
  // 730, just above the next one at 740; fluids with more components than fit are reached by the
  // scroll bar.
  return {.kind = fw::Kind::Listbox, .name = name, .left = left, .top = top, .width = 190, .height = 80,
          .parent = parent, .fontName = "Arial", .fontSize = 14, .italic = true, .transparent = true,
          .tabIndex = tab, .columnCount = 2, .columnWidths = "40% 60%", .gridLinesVerticalStyle = 3,
          .hasVerticalScrollbar = true};
}

// One value of one phase: one column, room for one row.
constexpr fw::ControlRecord OneRowList(const char* name, int left, int top, int tab) {
  // As wide as the two-column lists, so that the results line up under the heads: Phase X from 200
  // to 390, Phase Y from 400 to 590. Without a scroll bar a second row would be out of reach.
  return {.kind = fw::Kind::Listbox, .name = name, .left = left, .top = top, .width = 190, .height = 25,
          .parent = kPanel, .fontName = "Arial", .fontSize = 16, .transparent = true, .tabIndex = tab,
          .columnCount = 1, .hasVerticalScrollbar = false};
}

}  // namespace layout

// The order of the rows is the creation order, so a new control goes after its parent's row. Tab
// indexes are separate from that order and are numbered per parent: the panel and the scroll bar
// have 0 and 1 on the window, while `calculate` has 0 on the panel. Gaps in the numbers are
// harmless, but two children of one parent should not share one. Keep names in step with the
// accessors in the window class.
inline constexpr fw::ControlRecord kLiquidVapourControls[] = {
    // The scrolling panel
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 0, .top = 0, .width = kPanelWidth,
     .height = kPanelHeight, .transparent = true, .tabIndex = 0, .fillColor = 0xFFFFFF, .borderColor = 0x000000,
     .bottomRightColor = 0x000000, .borderThickness = 0},
    layout::Button("calculate", 20, 445, 180, 30, 0, "final calculations", 18),
    layout::Text("MolarVolume", layout::kPanel, 20, 580, 180, 25, 1, "Molar Volume (cm3/mol)", 16),
    layout::Text("Compositions", layout::kPanel, 20, 650, 170, 25, 2, "Composition (fraction)", 16),
    layout::Text("PhaseX1", layout::kPanel, 200, 520, 190, 20, 3, "Phase X", 14),
    layout::Text("PhaseY1", layout::kPanel, 400, 520, 190, 20, 4, "Phase Y", 14),
    layout::Group("FirstApproach", 20, 210, 560, 215, 5, "First Approach", 16),
    // The group "First Approach"
    layout::Text("Pstart", "FirstApproach", 30, 245, 190, 25, 0, "Pressure", 16),
    layout::Field("dataEntryP", "FirstApproach", 275, 245, 100, 1),
    layout::Text("Composition", "FirstApproach", 30, 315, 100, 20, 2, "Composition", 14),
    layout::Text("PhaseX", "FirstApproach", 150, 315, 60, 20, 3, "Liquid", 14),
    layout::Text("PhaseY", "FirstApproach", 370, 315, 60, 20, 4, "Vapour", 14),
    layout::TwoColumnList("ListBoxPhaseX", "FirstApproach", 150, 335, 5),
    layout::TwoColumnList("ListBoxPhaseY", "FirstApproach", 370, 335, 6),
    layout::Text("Dimension", "FirstApproach", 385, 245, 50, 25, 7, "MPa", 16),
    layout::Text("FracStart", "FirstApproach", 30, 280, 230, 25, 8, "Volume fraction of vapour phase", 16),
    layout::Field("dataEntryF", "FirstApproach", 275, 280, 100, 9),
    // The results
    layout::Text("ResultPressure", layout::kPanel, 20, 485, 100, 25, 6, "Pressure", 16),
    layout::Text("Answer", layout::kPanel, 135, 485, 120, 25, 7, "", 16),
    layout::Text("Dimension2", layout::kPanel, 265, 485, 70, 25, 8, "MPa", 16),
    layout::OneRowList("ListBoxVmX", 200, 580, 9),
    layout::OneRowList("ListBoxVmY", 400, 580, 10),
    layout::TwoColumnList("ListBoxPhaseX1", layout::kPanel, 200, 650, 11),
    layout::TwoColumnList("ListBoxPhaseY1", layout::kPanel, 400, 650, 12),
    layout::Text("Fugacity", layout::kPanel, 20, 740, 150, 25, 13, "Fugacity (MPa)", 16),
    layout::TwoColumnList("ListBoxPhaseX2", layout::kPanel, 200, 740, 14),
    layout::TwoColumnList("ListBoxPhaseY2", layout::kPanel, 400, 740, 15),
    // The bulk fluid
    layout::Text("MolarVolume1", layout::kPanel, 20, 84, 140, 25, 16, "Molar Volume", 16),
    layout::Text("Temperature", layout::kPanel, 20, 125, 140, 25, 17, "Temperature", 16),
    layout::Field("dataEntryV", layout::kPanel, 165, 85, 110, 21),
    layout::Field("dataEntryT", layout::kPanel, 165, 125, 110, 22),
    // The blank stands for the superscript that the activation writes.
    layout::Text("StaticText1", layout::kPanel, 285, 85, 80, 25, 23, "cm /mol", 16),
    layout::Text("StaticText3", layout::kPanel, 285, 125, 80, 25, 25, "Kelvin", 16),
    layout::Text("ResultFraction", layout::kPanel, 20, 545, 150, 25, 26, "Volume Fraction", 16),
    layout::OneRowList("ListBoxFracX", 200, 545, 27),
    layout::OneRowList("ListBoxFracY", 400, 545, 28),
    layout::Button("CalFirstApproach", 20, 175, 200, 30, 29, "calculate first approach", 16),
    layout::Text("Density", layout::kPanel, 20, 615, 150, 25, 31, "Density (g/cm3)", 16),
    layout::OneRowList("ListBoxDX", 200, 615, 32),
    layout::OneRowList("ListBoxDY", 400, 615, 33),
    // The footnote under the group, right-aligned
    {.kind = fw::Kind::Label, .name = "StaticText4", .left = 290, .top = 425, .width = 290, .height = 15,
     .parent = layout::kPanel, .text = "* the values in \"First Approach\" can be manually changed",
     .fontName = "Arial", .fontSize = 10, .textAlignment = fw::kAlignRight, .multiline = true, .tabIndex = 34},
    layout::Button("Clear", 535, 180, 50, 20, 35, "clear", 12, true),
    {.kind = fw::Kind::Label, .name = "Label1", .left = 20, .top = 20, .width = 560, .height = 60,
     .parent = layout::kPanel,
     .text = "Calculation of fluid properties within the immiscibility field. A fluid with a bulk composition and "
             "bulk molar volume is separated in a liquid-like fluid (depleted in volatile components) and "
             "vapour-like fluid (enriched in volatile components) below homogenization conditions.",
     .fontName = "Arial", .fontSize = 12, .multiline = true, .tabIndex = 36},
    layout::Message("Iterations", 20, 840, 550, 20, 37, 14),
    layout::Button("PushButton1", 430, 460, 130, 20, 38, "calculation method", 12),
    // The unit pairs
    layout::Group("GroupBox3", 370, 80, 100, 70, 39, "Temp. Unit", 14),
    layout::Radio("Celsius", "GroupBox3", 381, 124, 0, " \u00B0Celsius", false),
    layout::Radio("Kelvin", "GroupBox3", 381, 104, 1, " Kelvin", true),
    layout::Group("GroupBox4", 485, 80, 100, 70, 40, "Vol. Unit", 14),
    layout::Radio("kgm3", "GroupBox4", 496, 124, 0, " g/cm3", false),
    layout::Radio("cm3mol", "GroupBox4", 496, 104, 1, " cm3/mol", true),
    layout::Message("warning", 240, 175, 280, 25, 41, 12),
    // On the window beside the panel; the resize rule keeps its height
    // at the window height minus 15 and its maximum at 880 minus the height.
    {.kind = fw::Kind::ScrollBar, .name = "ScrollBar1", .left = kPanelWidth, .top = 0, .width = kBarWidth,
     .height = kOpeningHeight - kBarWidth, .transparent = true, .tabIndex = 1, .value = 0, .minimumValue = 0,
     .maximumValue = kPanelHeight - kOpeningHeight, .lineStep = 1, .pageStep = 700, .allowLiveScrolling = false,
     .allowFocus = true},
};

}  // namespace liquidvapour
