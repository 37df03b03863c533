#pragma once
// The base of the windows whose user types a temperature and a pressure,
// presses "calculate", chooses one of the roots of the mixture's van der
// Waals cubic and reads results at that root: molar volumes, fugacities,
// activities, chemical potentials, thermodynamic properties.
//
// The base holds their common road: the controls they share (declared here
// once), the wiring of their handlers, the reset of an input change,
// "clear", the temperature-unit switch, "calculate" (reading and checking
// the two entries, offering the roots of the cubic) and the root choice
// (judging the chosen root by its slope, showing its molar volume and
// density). A window supplies its results and what is its own:
//
//   class ChemPotWindow : public proc::TPRootWindow {
//    public:
//     ChemPotWindow() : TPRootWindow(kRecord, kControls, {.unitLabel = "Label4"}) {}
//     FW_CONTROL(fw::Label, Label5);           // the controls of its own
//     ...
//    protected:
//     void ShowCaptions() override;            // units and headings, on activation
//     void ShowResults(const proc::StableRoot& root, int n) override;
//   };
//
// and, where it differs, its messages (TPRootWindowSetup), which roots its
// slope test takes (TestsSlope), the results of its own that go with the
// shared ones (EmptyOwnResults) and handlers of its own (AttachOwnHandlers).
#include <QString>
#include <initializer_list>
#include <span>

#include "framework/Controls.h"
#include "framework/Listbox.h"
#include "procedures/common/ProcedureWindow.h"
#include "procedures/common/RootPicker.h"
#include "procedures/common/TempUnit.h"

namespace proc {

// The input message of most of these windows.
inline const QString kTPInputWarning = QStringLiteral("warning: put a number for temperature and pressure");

// A root chosen after the fluid window published another fluid, without
// a new "calculate" (the roots on offer are the former fluid's).
inline const QString kNewFluidComposition = QStringLiteral("new fluid composition: calculate again");

// What a window tells the base about itself.
struct TPRootWindowSetup {
  // The label beside the temperature field that names its unit.
  const char* unitLabel = "";
  // Shown by "calculate" for an entry that is no number, beyond the double
  // range, or not above 0.
  QString inputWarning = kTPInputWarning;
  // Shown by "calculate" when the engine cannot solve the cubic.
  QString noSolutionWarning = kNoSolutionWarning;
};

// What a stable root hands on to the window's own results.
struct StableRoot {
  double T;  // K
  double P;  // MPa, as entered
  double V;  // the chosen root, cm3/mol
  double a;  // of the mixture, MPa cm6/mol2
  double b;  // cm3/mol
};

class TPRootWindow : public ProcedureWindow {
 public:
  TPRootWindow(const fw::WindowRecord& window, std::span<const fw::ControlRecord> controls,
               const TPRootWindowSetup& setup);

  // The controls every such window has, bound by name like the window's own.
  FW_CONTROL(fw::TextField, dataEntryP);  // MPa
  FW_CONTROL(fw::TextField, dataEntryT);
  FW_CONTROL(fw::PushButton, calculate);
  FW_CONTROL(fw::RadioButton, Choice0);
  FW_CONTROL(fw::RadioButton, Choice1);
  FW_CONTROL(fw::RadioButton, Choice2);
  FW_CONTROL(fw::Label, Slope);          // the verdict on the chosen root
  FW_CONTROL(fw::PushButton, Clear);
  FW_CONTROL(fw::RadioButton, Celsius);
  FW_CONTROL(fw::RadioButton, Kelvin);
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::Label, Result);         // the chosen root's molar volume, cm3/mol
  FW_CONTROL(fw::Label, DensityResult);  // its density, g/cm3
  FW_CONTROL(fw::Listbox, ListBox1);     // the window's own results

  // Activation: the window writes its captions, then everything computed
  // goes (the shared roots `Vm_mix` stay).
  void Event_Activate() final;

 protected:
  // What goes with the shared results, at each of the moments they go.
  enum class Emptying {
    Reset,      // an input change, a unit switch, "clear", an activation
    NewRoots,   // "calculate": the roots of other inputs and their results
    NewChoice,  // a root chosen: the list of the earlier choice
    Refused,    // the chosen root goes no further: its results read "---"
  };

  // The unit texts and list headings, written on every activation.
  virtual void ShowCaptions() = 0;
  // The window's own results at a stable root chosen on button n (0 .. 2),
  // after its molar volume and density are shown.
  virtual void ShowResults(const StableRoot& root, int n) = 0;
  // Whether the slope test runs for the root vm of button n (JudgeRoot):
  // for positive roots.
  virtual bool TestsSlope(int n, double vm) const;
  virtual void EmptyOwnResults(Emptying) {}
  virtual void AttachOwnHandlers() {}

  // A row at the end of the list, its cells in column order.
  void AddListRow(std::initializer_list<QString> cells);

  TempUnit Unit() const { return {Kelvin, Celsius, unitLabel_, dataEntryT}; }
  RootPicker::Buttons RootButtons() const { return {Choice0, Choice1, Choice2}; }

  // The window's reset: the roots offered (captions emptied, buttons off),
  // `warning`, the verdict, the two result labels and the list go, then
  // EmptyOwnResults(Reset). `Vm_mix` is not touched.
  void ClearResults() final;

 private:
  void AttachHandlers() final;

  // A change of the temperature or pressure field: the results go, and so
  // do the roots, the window's own and the shared ones.
  void InputReset();
  void Clear_Action();

  // "calculate": forgets the roots offered before (the window's and the
  // shared `Vm_mix`), then reads T (TempUnit) and P. With an empty fluid
  // composition `warning` says so; with an entry that cannot be read, or T
  // or P not above 0, it shows the input message. Otherwise it empties
  // `warning`, applies the Celsius-zero rule (whose rewrite of the field
  // runs the field's reset at once), solves the cubic at T and P and offers
  // its three roots on the buttons, in `Vm_mix` and in the picker; a cubic
  // the engine cannot solve (its all-zero table) offers nothing and gives
  // the window's no-solution message. Whenever no roots are offered the
  // captions are emptied and the buttons set off, so no root of other
  // inputs stays choosable. The verdict, the two result labels and the list
  // are emptied, then EmptyOwnResults(NewRoots), and last the message.
  void Calculate();

  // The entries can be read as numbers: a text that is not wholly one
  // number ("1 000", "1e400") reads 0, which an empty Celsius field would
  // turn into 273.15 K.
  bool EntriesReadable() const;

  // Choice of button n (0 .. 2). Nothing happens for a button that offers
  // no root of this window (none offered since the last reset, or an empty
  // caption). Otherwise the list is emptied (EmptyOwnResults(NewChoice));
  // then, if the button is on and T > 0, `warning` is emptied: with an empty
  // fluid composition, or a pressure that is not above 0, `warning` says so
  // and the root is refused; when the fluid window has published another
  // fluid since "calculate", the roots on offer go (the reset) and
  // `warning` asks for a new "calculate"; else the root is judged by its
  // slope and the verdict shown. A root that is not stable is refused. A
  // stable root shows its molar volume and density and goes on to
  // ShowResults.
  void ChooseRoot(int n);

  // "---" in the two result labels, the list emptied,
  // EmptyOwnResults(Refused), then the message (if any) in `warning`.
  void RefuseRoot(const QString& message);

  fw::Ctl<fw::Label> unitLabel_;
  QString inputWarning_;
  QString noSolutionWarning_;
  // The roots this window itself offered since its last reset.
  RootPicker picker_;
};

}  // namespace proc
