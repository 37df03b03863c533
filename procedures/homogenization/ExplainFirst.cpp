#include "procedures/homogenization/ExplainFirst.h"

#include "framework/Records.h"
#include "procedures/common/ExplanationRecords.h"
#include "procedures/common/ProcedureWindow.h"

namespace {

constexpr fw::WindowRecord kRecord = proc::ProcedureWindowRecord({
    .className = "ExplainFirst",
    .title = "First Approach",
    .width = 440,
    .height = 490,
    .defaultLocation = 0,
});

// The 1993 article behind the distribution coefficients is named only as far
// as it is known here; the 1980 textbook is that of Prausnitz and co-workers.
constexpr const char* kFirstGuess =
    "The mathematical complexity of calculation of homogenisation conditions requires a first guess, which must "
    "be close to the final solution. The first guess is obtained from a combination of Raoult's law and Dalton's "
    "law, in addition to distribution coefficients between liquid and vapour according to Wilson approximation "
    "(as given in a 1993 journal article on liquid-vapour distribution coefficients).";

constexpr const char* kMethod =
    "Subsequently, phase equilibrium between liquid and vapour is calculated with the method of Prausnitz J.M. "
    "et al. (1980): \"Computer calculations for multicomponent vapor-liquid and liquid-liquid equilibria\".";

constexpr const char* kHints =
    "1. reduce first pressure estimate if both molar volumes are liquid-like (relative low values).\r\r"
    "2. increase first pressure estimate if both molar volumes are vapour-like (relative high values).\r\r"
    "3. adjust \"mole\" fractions of corresponding phase";

constexpr auto Text = proc::ExplanationText;

constexpr auto Formula = proc::FormulaCanvas;

constexpr fw::ControlRecord kControls[] = {
    Text("Label1", 20, 20, 400, 115, 0, kFirstGuess),
    Formula("Canvas1", 40, 135, 135, 27, 1, "Raoult"),
    Formula("Canvas2", 40, 180, 113, 50, 2, "Dalton"),
    Text("Label2", 220, 180, 190, 60, 3, "where pi is the partial vapour pressure of component i in gas mixture"),
    Text("Label3", 20, 250, 400, 70, 4, kMethod),
    Text("Label4", 20, 330, 320, 20, 5, "If the calculated properties of both phases are similar:"),
    Text("Label5", 40, 360, 340, 110, 6, kHints),
};

}  // namespace

ExplainFirst::ExplainFirst() : fw::Window(kRecord, kControls) {}
