#pragma once
// The road of a window whose user types a temperature and a pressure,
// presses "calculate", chooses one of the roots of the mixture's van der
// Waals cubic and reads results at that root (thermodynamic properties,
// chemical potentials): reading and checking the two entries, offering the
// roots, judging the chosen one, and the reset of all of it.
//
// The window keeps one TPRootChoice as a member and hands it its controls:
//
//   proc::TPRootControls RootControls() const {
//     return {dataEntryT, dataEntryP, Unit(), {Choice0, Choice1, Choice2},
//             warning, Slope, Result, DensityResult, ListBox1};
//   }
//   void calculate_Action() { roots_.Calculate(RootControls()); }
//   void ChooseRoot(int n) {
//     const std::optional<proc::StableRoot> root = roots_.Choose(RootControls(), n);
//     if (!root) return;                    // verdict and "---" already shown
//     ...the window's own results at root->T, root->P, root->V...
//   }
//   void ClearResults() override { roots_.Clear(RootControls()); ... }
//   void dataEntryT_TextChange() { ClearResults(); proc::ResetSharedRoots(); }
#include <QString>
#include <optional>

#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"

namespace fw {
class Label;
class Listbox;
class TextField;
}  // namespace fw

namespace proc {

// The input message of these windows.
inline const QString kTPInputWarning = QStringLiteral("warning: put a number for temperature and pressure");

// The controls the road reads and writes.
struct TPRootControls {
  fw::TextField* dataEntryT;
  fw::TextField* dataEntryP;  // MPa
  TempUnit unit;              // Kelvin / Celsius over dataEntryT
  RootPicker::Buttons choices;
  fw::Label* warning;
  fw::Label* slope;           // the verdict on the chosen root
  fw::Label* result;          // its molar volume, cm3/mol
  fw::Label* densityResult;   // its density, g/cm3
  fw::Listbox* list;          // the window's own results
};

// What a stable root hands on to the window's own results.
struct StableRoot {
  double T;  // K
  double P;  // MPa, as entered
  double V;  // the chosen root, cm3/mol
  double a;  // of the mixture, MPa cm6/mol2
  double b;  // cm3/mol
};

class TPRootChoice {
 public:
  // "calculate": forgets the roots offered before (the window's and the
  // shared `Vm_mix`), then reads T (TempUnit) and P. With an empty fluid
  // composition `warning` says so; with an entry beyond the double range, or
  // T or P not above 0, it shows the input message. Otherwise it empties
  // `warning`, applies the Celsius-zero rule (whose rewrite of the field runs
  // the field's reset at once), solves the cubic at T and P and offers its
  // three roots on the buttons, in `Vm_mix` and in this picker; a cubic the
  // engine cannot solve (its all-zero table) offers nothing and says so.
  // Whenever no roots are offered the captions are emptied and the buttons
  // set off, so no root of other inputs stays choosable. Last, the verdict,
  // the two result labels and the list are emptied.
  void Calculate(const TPRootControls& c);

  // Choice of button n (0 .. 2). Nothing happens for a button that offers no
  // root of this window (none offered since the last reset, or an empty
  // caption). Otherwise the list is emptied; then, if the button is on and
  // T > 0: with an empty fluid composition, or a pressure that is not above 0,
  // `warning` says so and the result labels show "---"; else the root is
  // judged by its slope (JudgeRoot) and the verdict shown. A root that is not
  // stable shows "---" in both result labels. A stable root shows its molar
  // volume and density and is returned, for the window's own results.
  std::optional<StableRoot> Choose(const TPRootControls& c, int n);

  // The window's reset of the root road: captions emptied, buttons off, the
  // roots forgotten, then `warning`, the verdict, the two result labels and
  // the list emptied, in this order. `Vm_mix` is not touched.
  void Clear(const TPRootControls& c);

 private:
  void ShowNoResult(const TPRootControls& c) const;

  RootPicker picker_;
};

}  // namespace proc
