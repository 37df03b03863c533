/*
 * Describes a static help window wholly by constant records: one for the window itself and a table
 * of captions and formula pictures, both handed to the base class by the constructor. Two small
 * builders fill in the settings that are alike, so a table row gives only its name, place, size
 * and text or picture.
 */
#include "procedures/liquidvapour/ExplainSecond.h"

#include "framework/Controls.h"
#include "framework/Records.h"
#include "procedures/common/ProcedureWindow.h"

namespace {

constexpr fw::WindowRecord kExplainSecondRecord = proc::ProcedureWindowRecord({
    .className = "ExplainSecond",
    .title = "Liquid - Vapour Calculation Method",
    .width = 440,
    .height = 685,
    .defaultLocation = 0,
});

// Being constexpr, this builder and the next let the whole control table be a compile-time
// constant.
constexpr fw::ControlRecord Caption(const char* name, int left, int top, int width, int height, const char* text) {
  return {.kind = fw::Kind::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
          .text = text, .fontName = "Arial", .fontSize = 12, .multiline = true};
}

// A formula picture of the catalogue as the canvas's backdrop.
constexpr fw::ControlRecord Formula(const char* name, int left, int top, int width, int height,
                                    const char* picture) {
  return {.kind = fw::Kind::Canvas, .name = name, .left = left, .top = top, .width = width, .height = height,
          .transparent = true, .picture = picture, .allowFocus = false};
}

// The names must match the controls declared in the class. Rows follow the order of those
// declarations, not the order on screen: Label4 at top 440 comes before Canvas1 at top 100. Label5
// and Canvas8 share a line, both centred at height 400 (390 + 20 / 2 and 375 + 50 / 2). The lowest
// picture ends at 575 + 90 = 665, inside the window's height of 685.
constexpr fw::ControlRecord kExplainSecondControls[] = {
    Caption("Label3", 20, 20, 400, 70,
            "Phase equilibrium between liquid and vapour is calculated with the method of Prausnitz J.M. et al. "
            "(1980): \"Computer calculations for multicomponent vapor-liquid and liquid-liquid equilibria\", "
            "chapter 7, 110-129."),
    Caption("Label4", 20, 440, 188, 20, "resulting in a general solution:"),
    Formula("Canvas1", 40, 100, 177, 20, "Quenta1"),
    Formula("Canvas2", 40, 165, 235, 50, "Quenta2"),
    Caption("Label6", 20, 135, 114, 20, "corresponding to:"),
    Formula("Canvas3", 40, 230, 156, 48, "Quenta3"),
    Formula("Canvas4", 40, 290, 110, 40, "Quenta4"),
    Formula("Canvas5", 40, 345, 139, 25, "Quenta5"),
    Formula("Canvas6", 40, 470, 235, 70, "Quenta6"),
    Caption("Label7", 20, 552, 303, 20, "zero function to be solved by the sectant method:"),
    Formula("Canvas7", 40, 575, 233, 90, "Quenta7"),
    Formula("Canvas8", 180, 375, 110, 50, "Quenta8"),
    Caption("Label5", 20, 390, 130, 20, "fugacity coefficient:"),
};

}  // namespace

ExplainSecond::ExplainSecond() : fw::Window(kExplainSecondRecord, kExplainSecondControls) {}
