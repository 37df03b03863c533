/*
 * Runs the critical-point analysis over a range of molar volumes and lists the outcome in a
 * four-column table. Activation prepares the empty table and its headings; a press of the button
 * then checks the fluid, obtains an upper temperature, has the engine compute the rows and appends
 * them one at a time. The fluid is read from the shared engine state at each press, so the window
 * keeps no copy of it.
 */
#include "procedures/stability/MathAnal.h"

#include "engine/Core.h"
#include "engine/Stability.h"
#include "engine/Yield.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "framework/Listbox.h"
#include "framework/Records.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/RootPicker.h"

namespace {

constexpr fw::WindowRecord kRecord = proc::ProcedureWindowRecord({
    .className = "MathAnal",
    .title = "Mathematical Analysis Critical Point",
    .width = 460,
    .height = 315,
    .defaultButton = "calculate",
    .defaultLocation = 0,
});

constexpr fw::ControlRecord kControls[] = {
    // 1: the table, headings set at every activation
    {.kind = fw::Kind::Listbox, .name = "ListBox1", .left = 20, .top = 80, .width = 420, .height = 200,
     .fontName = "Arial", .fontSize = 10, .tabIndex = 1, .columnCount = 4, .columnWidths = "25% 25% 25% 25%",
     .hasHeader = true, .headingIndex = -1, .gridLinesHorizontalStyle = 0, .gridLinesVerticalStyle = 3,
     .hasVerticalScrollbar = true, .hasHorizontalScrollbar = false},
    // 2
    {.kind = fw::Kind::PushButton, .name = "calculate", .left = 20, .top = 20, .width = 120, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 18, .tabIndex = 0, .isDefault = true},
    // 3
    {.kind = fw::Kind::Label, .name = "StaticText2", .left = 110, .top = 285, .width = 340, .height = 15,
     .text = "note: calculation time may be extensive for multi-component fluid systems", .fontName = "Arial",
     .fontSize = 10, .italic = true, .transparent = true},
    // 4
    {.kind = fw::Kind::Label, .name = "Label1", .left = 160, .top = 20, .width = 275, .height = 55,
     .text = "calculation of the spinodal temperature, pressure and a \"zero function\" for a range of molar "
             "volumes. The correct solutions are obtain from zero function = 0.0",
     .fontName = "Arial", .fontSize = 11, .multiline = true, .transparent = true},
    // 5: an empty fluid (after "clear" in the fluid window) has no table
    {.kind = fw::Kind::Label, .name = "warning", .left = 20, .top = 52, .width = 138, .height = 27, .text = "",
     .fontName = "Arial", .fontSize = 10, .textColor = 0xFF0000, .multiline = true, .transparent = true},
};

// The array position is the column number, so the order must match the cells in calculate_Action:
// V, T, P, zero.
const QString kHeadings[] = {QStringLiteral("Molar Volume"), QStringLiteral("Temp. Spinodal (K)"),
                             QStringLiteral("Pressure (MPa)"), QStringLiteral("Zero Funktion")};

}  // namespace

MathAnal::MathAnal() : fw::Window(kRecord, kControls) {}

// Adds "Activate", which this class handles itself, to the events the base class reports; the
// comparison is case-sensitive.
bool MathAnal::IsEventImplemented(const QString& name) const {
  return name == QLatin1String("Activate") || fw::Window::IsEventImplemented(name);
}

void MathAnal::AttachHandlers() {
  calculate->OnAction([this] { calculate_Action(); });
}

void MathAnal::Event_Activate() {
  ListBox1->DeleteAllRows();
  // The 4 is also the size of kHeadings, the columnCount of the list and the number of cells in
  // each added row; change them together.
  for (int column = 0; column < 4; ++column) ListBox1->SetHeading(column, kHeadings[column]);
  warning->SetText(QString());
}

// Each press appends its 300 rows below those already there.
void MathAnal::calculate_Action() {
  // Removes the refusal of an earlier press, which would otherwise stay beside new rows.
  warning->SetText(QString());
  // A refused fluid ends the press here, before anything is added, so rows of earlier presses
  // stay.
  if (!proc::CheckFluidComposition(warning)) return;
  const double Tmax = Globals::SpinodalBracketTop(Globals::number);
  // The engine call is evaluated once, before the first row is added. A volume without a solution
  // still gets its row, with dashes, so gaps in the range remain visible.
  for (const Globals::CriticalRow& row : Globals::CriticalAnalysisTable(Globals::number, Globals::composition, Tmax)) {
    // The zero function is shown as computed: the determinant routine's cut
    // would show 0, a false solution, wherever it is merely small (far from
    // b the whole function is).
    if (row.solved)
      ListBox1->AddRow({fw::NumberToText(row.V), proc::ResultText(row.T), proc::ResultText(row.P),
                        proc::ResultText(row.zero)});
    else
      ListBox1->AddRow({fw::NumberToText(row.V), stability::kNoRowValue, stability::kNoRowValue,
                        stability::kNoRowValue});
    // Stands outside the if and else, so it runs after solved and unsolved rows alike.
    Globals::Yield();
  }
}
