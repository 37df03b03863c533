/*
 * Sets out a fixed page of texts and formula pictures as constant tables and hands them to the
 * base window, whose constructor is the only thing run here.
 */
#include "procedures/stability/Explain.h"

#include "framework/Records.h"
#include "procedures/common/ExplanationRecords.h"
#include "procedures/common/ProcedureWindow.h"

namespace {

constexpr fw::WindowRecord kRecord = proc::ProcedureWindowRecord({
    .className = "Explain",
    .title = "pseudo-critical point",
    .width = 430,
    .height = 385,
    .defaultLocation = 0,
});

// Takes the tab index as a required argument, so each text has an explicit place among the
// pictures.
constexpr fw::ControlRecord Text(const char* name, int left, int top, int width, int height, int tab,
                                 const char* text, const char* font, double size, bool multiline) {
  return {.kind = fw::Kind::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
          .text = text, .fontName = font, .fontSize = size, .multiline = multiline, .tabIndex = tab};
}

constexpr auto Formula = proc::FormulaCanvas;

// The tab indices 0 to 10 equal the row positions, so a row inserted in between means renumbering
// those after it. Each picture name ends in the width passed for it, as in 255 for "dpdv_255"; a
// picture of another width needs both changed.
constexpr fw::ControlRecord kControls[] = {
    Text("StaticText1", 20, 20, 230, 25, 0, "Pseudo-critical conditions", "Arial", 18, false),
    Text("StaticText3", 40, 180, 220, 20, 1, "The solution of these two equations:", "Arial", 12, true),
    Text("StaticText4", 20, 290, 396, 20, 2, "a and b values for pure gases are obtained from critical properties:",
         "Arial", 12, true),
    Formula("Canvas1", 40, 50, 255, 60, 3, "dpdv_255"),
    Formula("Canvas2", 40, 110, 239, 60, 4, "dpdv2_239"),
    Formula("Canvas3", 55, 200, 99, 30, 5, "vc_99"),
    Formula("Canvas4", 105, 230, 130, 50, 6, "pc_130"),
    Formula("Canvas5", 265, 230, 122, 50, 7, "Tc_122"),
    Text("StaticText5", 60, 235, 33, 15, 8, "and:", "System", 12, true),
    Formula("Canvas6", 40, 315, 127, 50, 9, "ac_127"),
    Formula("Canvas7", 240, 315, 116, 50, 10, "bc_116"),
};

}  // namespace

Explain::Explain() : fw::Window(kRecord, kControls) {}
