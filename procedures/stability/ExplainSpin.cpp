/*
 * Lays out a fixed page of explanatory texts and formula pictures from constant tables, which the
 * constructor passes to the base window.
 */
#include "procedures/stability/ExplainSpin.h"

#include "framework/Records.h"
#include "procedures/common/ExplanationRecords.h"
#include "procedures/common/ProcedureWindow.h"

namespace {

constexpr fw::WindowRecord kRecord = proc::ProcedureWindowRecord({
    .className = "ExplainSpin",
    .title = "Spinodal calculation",
    .width = 490,
    .height = 510,
    .defaultLocation = 0,
});

// The adjacent literals are joined into one string without separators, so each piece but the last
// must end in a space.
constexpr const char* kDefinition =
    "The stability limit is defined by the spinodal line, i.e. the locus of points on the surface of the "
    "Helmholtz energy or Gibbs energy functions that are inflection points. The partial derivatives of the "
    "Helmholtz energy with respect to volume (V) and amount of substance (n) of each component can be arranged "
    "in a matrix that has a determinant equal to zero at specific temperature and pressure conditions at the "
    "spinodal curve.";

// For n components q is 1 + (n - 1) = n: one component gives a single element, two give a 2 by 2
// matrix, the two cases shown in the last rows.
constexpr const char* kMatrixSize =
    "The size of the matrix depends on the number of components in the fluid system. The matrix is square and "
    "contains q columns, where q is the number of differentiation variable, i.e. volume and number of "
    "components minus 1.";

constexpr auto Text = proc::ExplanationText;

constexpr auto Formula = proc::FormulaCanvas;

// Label1 ends at 20 + 110 = 130, exactly where the first formula begins, so a longer definition
// means moving the rows below it.
constexpr fw::ControlRecord kControls[] = {
    Text("Label1", 20, 20, 450, 110, 0, kDefinition),
    Formula("Canvas1", 40, 130, 146, 55, 1, "AVV"),
    Formula("Canvas2", 40, 190, 148, 55, 2, "AVn"),
    Formula("Canvas3", 40, 250, 165, 55, 3, "Ann"),
    Text("Label2", 20, 317, 450, 70, 4, kMatrixSize),
    Text("Label3", 20, 400, 100, 20, 5, "unary system:"),
    Text("Label4", 20, 462, 100, 20, 6, "binary system:"),
    Formula("Canvas4", 140, 395, 172, 25, 7, "detA1"),
    Formula("Canvas5", 140, 450, 289, 35, 8, "detA2"),
};

}  // namespace

ExplainSpin::ExplainSpin() : fw::Window(kRecord, kControls) {}
