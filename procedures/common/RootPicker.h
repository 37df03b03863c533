#pragma once
// The choice among the roots of the van der Waals volume cubic, shared by
// every window that offers one (molar volumes, fugacities, activities,
// thermodynamic properties, chemical potentials).
//
// "calculate" solves the cubic and offers its three roots as the captions of
// three radio buttons (column k of the root table on button k); choosing a
// button tests the slope dP/dV of the isotherm at that root, and only a
// stable real root goes on to the window's results.
//
// The root-window base (TPRootWindow.h) keeps one RootPicker as a member
// and uses it like this:
//
//   // calculate
//   picker_.Forget(); proc::ResetSharedRoots();
//   ...read and check T and P...
//   if (!picker_.Offer(Globals::Molar_Volume(a, b, T, P), RootButtons())) ...no solution...
//
//   // ChoiceN_Action
//   std::optional<double> vm = picker_.Root(N, ChoiceN);
//   if (!vm) return;                         // no root of this window's own
//   ...gate: button on, T > 0...
//   proc::SlopeTest test = proc::JudgeRoot(*vm, *vm > 0, a, b, T);
//   Slope->SetText(test.text);
//   if (!test.Stable()) { ...write "---"...; return; }
//
// The roots a window acts on are the ones it computed itself since its last
// reset: `Vm_mix` is written for compatibility but is one array for all of
// these windows, so another window's "calculate" must not become this
// window's choice. A button whose caption is empty offers no root.
#include <QString>
#include <array>
#include <optional>

#include "engine/Core.h"
#include "procedures/common/Mixture.h"

namespace fw {
class RadioButton;
}  // namespace fw

namespace proc {

// The verdict for a complex root (or for a button whose stored root is 0).
inline const QString kComplexRootVerdict =
    QStringLiteral("complex number (with imaginary part). Choose a real solution");

// What a window says when the cubic gave no roots to offer.
inline const QString kNoSolutionWarning =
    QStringLiteral("warning: the cubic equation has no solution at these conditions");

// What a result label shows for a root that is not stable, and for a value
// that cannot be shown (not finite).
inline const QString kNoResult = QStringLiteral("---");

// The half-width of the central difference of the slope test, cm3/mol.
inline constexpr double kSlopeStep = 0.0001;

// Caption of the root button of one column of a root table: a blank and the
// real part, " 24595.32", for a real root (imaginary part exactly 0);
// " Re and Im·i" (middle dot U+00B7, Im with its sign) for a complex one.
QString RootCaption(double re, double im);

// dP/dV of the isotherm at the molar volume vm, in MPa mol/cm3: the central
// difference (Pressure(vm + 0.0001) - Pressure(vm - 0.0001)) divided by the
// computed difference of the two volumes. Where that difference is
// meaningless the analytic slope -RT/(vm - b)^2 + 2a/vm^3 is used instead:
// when the two volumes round to the same number (very large volumes), when
// the two pressures differ only by rounding, when the lower volume falls at
// or below b (where Pressure gives its neutral 0), or when the quotient is
// not finite. May return a value that is not finite (then no verdict).
double IsothermSlope(double a, double b, double T, double vm);

// "Negative slope dP/dV = <slope> (stable field)"
QString NegativeSlopeVerdict(double slope);
// "Positive slope dP/dV = <slope> (meta-stable). Choose another solution"
QString PositiveSlopeVerdict(double slope);

enum class RootVerdict {
  Stable,      // negative slope
  Unstable,    // slope 0 or above
  Complex,     // the stored root is 0: complex, or nothing calculated
  NoVerdict,   // a root that is not tested (not positive), or a slope that is not finite
};

struct SlopeTest {
  RootVerdict verdict = RootVerdict::NoVerdict;
  double slope = 0;  // when tested and finite
  QString text;      // what the window's slope label shows (empty for NoVerdict)
  bool Stable() const { return verdict == RootVerdict::Stable; }
};

// The stability test of a chosen root vm at T with the mixture's a and b.
// `slopeTested` says whether the slope test runs for this vm (vm > 0 in
// general; the molar-volumes window tests vm != 0 for its second and third
// buttons). A stored root of exactly 0 gives the complex verdict. A root
// that is neither tested nor 0 gives no verdict and an empty text, so no
// verdict of an earlier choice is left standing; so does a slope that is not
// finite.
SlopeTest JudgeRoot(double vm, bool slopeTested, double a, double b, double T);

// The text of a computed value for a result label: NumberToText, or "---"
// for a value that is not finite.
QString ResultText(double value);

// Sets the shared roots `Vm_mix` (entries 0 .. 2) to 0, yielding once per
// entry, as a reset of a temperature or pressure field does.
void ResetSharedRoots();

class RootPicker {
 public:
  // The three root buttons, in column order (Choice0, Choice1, Choice2).
  using Buttons = std::array<fw::RadioButton*, 3>;

  // The offer of "calculate": sets the three buttons off, then for each
  // column k writes the button's caption (RootCaption) and stores the root,
  // the real part for a real column and 0 for a complex one, in `Vm_mix`(k)
  // and in this picker. The engine's all-zero table (its "no solution": a
  // volume cubic never has the root 0) and a table holding a value that is
  // not finite are no solution: nothing is offered (captions emptied,
  // buttons off, roots forgotten) and false is returned; `Vm_mix` is then
  // left to the caller, and the window says kNoSolutionWarning.
  bool Offer(const Globals::RootTable& table, const Buttons& buttons);

  // Forgets the roots of this window; `Vm_mix` is not touched.
  void Forget();

  // The root part of a window's reset: empties the captions, sets the three
  // buttons off (code turning a button off raises no action) and forgets
  // the roots. `Vm_mix` is not touched.
  void Clear(const Buttons& buttons);

  // The root this window offered on button n (0 .. 2) since its last reset
  // (0 for a complex one), or nothing when it offered none or the button's
  // caption is empty.
  std::optional<double> Root(int n, const fw::RadioButton* button) const;

  bool HasRoots() const { return hasRoots_; }

  // Whether the roots on offer were computed for the fluid published now.
  // The fluid window can publish another fluid while this window stays
  // open; a root of the former fluid is no root of the new one, and a
  // result computed at it (a fugacity at a volume just above the new b) may
  // be off by any factor.
  bool OfferedForPublishedFluid() const { return hasRoots_ && fluid_ == CurrentPublishedFluid(); }

 private:
  std::array<double, 3> roots_{};
  bool hasRoots_ = false;
  PublishedFluid fluid_;  // for which the roots were computed
};

}  // namespace proc
