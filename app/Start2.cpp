/*
 * Takes the fractions of eleven gases and a choice of procedure, and publishes a checked
 * composition to the engine's globals. FractionChanged turns a field's text into a scaled integer
 * in Globals::IntegerFraction, and ShowSum rewrites the sum from all slots. "next" works on a copy
 * of the slots: it refuses them unless they add up to exactly 1, packs the gases that are present,
 * and only then opens the chosen window. The slots are global and outlast the window, which is why
 * the constructor clears them.
 */
#include "app/Start2.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/Composition.h"
#include "app/Procedures.h"
#include "app/ShellWindowRecord.h"
#include "engine/Core.h"
#include "engine/Yield.h"
#include "framework/Convert.h"

namespace {

constexpr fw::WindowRecord kWindow = ShellWindowRecord({
    .className = "Start2",
    .title = "Fluid",
    .width = 560,
    .height = 550,
    .hasMinimizeButton = true,
    .composite = true,
    // Return presses "next", never "clear" (both carry the default mark).
    .defaultButton = "Continue1",
});

using fw::Kind;

// The eleven fields differ only in name, row and tab index. Rows are 35 apart, from 90 to 440;
// with a height of 25 the last one ends at 465, above the rule at 480 that sets off the sum.
constexpr fw::ControlRecord Field(const char* name, int top, int tabIndex) {
  return {.kind = Kind::TextField, .name = name, .left = 85, .top = top, .width = 150, .height = 25,
          .text = "", .fontName = "Arial", .fontSize = 16, .transparent = true, .lockLeft = false,
          .lockTop = false, .tabIndex = tabIndex, .backgroundColor = 0xFFFFFF, .hasBorder = true};
}

// top has to equal that of the matching field to put the two on one row. The widest label, 45,
// ends at 65 and so stays clear of the fields, which start at 85.
constexpr fw::ControlRecord GasLabel(const char* name, int top, int width, int tabIndex, const char* picture) {
  return {.kind = Kind::Canvas, .name = name, .left = 20, .top = top, .width = width, .height = 25,
          .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = tabIndex,
          .picture = picture};
}

// name must be the procedure's name in the registration list, which the static assertions below
// enforce. A value of 0 means that no procedure is preselected, so "next" has to cope with none
// chosen.
constexpr fw::ControlRecord Radio(const char* name, int top, int width, const char* caption, int tabIndex) {
  return {.kind = Kind::RadioButton, .name = name, .left = 320, .top = top, .width = width, .height = 20,
          .text = caption, .fontName = "Arial", .fontSize = 14, .transparent = true, .lockLeft = false,
          .lockTop = false, .tabIndex = tabIndex, .value = 0};
}

// Tab indices do not follow the rows on screen: CH4number has 5 and stands at 405, while N2number
// has 6 and stands at 160. Read in window coordinates, Sum lies 10 to the right of and 5 below the
// corner of its parent RoundRectangle1 (90 against 80, 500 against 495), so the two must be moved
// together.
constexpr fw::ControlRecord kControls[] = {
    {.kind = Kind::RoundRectangle, .name = "RoundRectangle1", .left = 80, .top = 495, .width = 160,
     .height = 35, .transparent = true, .lockLeft = false, .lockTop = false, .tabIndex = 0,
     .tabStop = false, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .borderThickness = 1.0,
     .cornerWidth = 16.0, .cornerHeight = 16.0},
    {.kind = Kind::Label, .name = "Sum", .left = 90, .top = 500, .width = 140, .height = 25,
     .parent = "RoundRectangle1", .text = "0", .fontName = "Arial", .fontSize = 16, .lockLeft = false,
     .lockTop = false, .tabIndex = 0},
    {.kind = Kind::Label, .name = "StaticText1", .left = 20, .top = 20, .width = 165, .height = 22,
     .text = "Fluid Composition", .fontName = "Arial", .fontSize = 18, .lockLeft = false,
     .lockTop = false, .tabIndex = 1},
    {.kind = Kind::Label, .name = "StaticText2", .left = 20, .top = 55, .width = 265, .height = 20,
     .text = "amount-of-substance fraction (\"mole\"-fraction: 0 to 1)", .fontName = "Arial",
     .fontSize = 11, .lockLeft = false, .lockTop = false, .tabIndex = 2},
    Field("H2Onumber", 90, 3),
    Field("CO2number", 125, 4),
    Field("CH4number", 405, 5),
    Field("N2number", 160, 6),
    Field("C2H6number", 440, 7),
    Field("H2Snumber", 195, 8),
    Field("NH3number", 230, 9),
    Field("H2number", 265, 10),
    Field("O2number", 300, 11),
    Field("COnumber", 335, 12),
    {.kind = Kind::Label, .name = "StaticText3", .left = 20, .top = 500, .width = 45, .height = 22,
     .text = "sum:", .fontName = "Arial", .fontSize = 16, .lockLeft = false, .lockTop = false,
     .tabIndex = 13},
    {.kind = Kind::PushButton, .name = "Clear", .left = 235, .top = 20, .width = 50, .height = 20,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .italic = true, .transparent = true,
     .lockLeft = false, .lockTop = false, .tabIndex = 15, .isDefault = true, .cancel = false},
    Field("Arnumber", 370, 16),
    GasLabel("Canvas1", 125, 40, 17, "CO2_40"),
    GasLabel("Canvas2", 90, 39, 18, "H2O_39"),
    GasLabel("Canvas3", 160, 27, 19, "N2_27"),
    GasLabel("Canvas4", 195, 37, 20, "H2S_37"),
    GasLabel("Canvas5", 230, 38, 21, "NH3_38"),
    GasLabel("Canvas6", 265, 27, 22, "H2_27"),
    GasLabel("Canvas7", 300, 29, 23, "O2_29"),
    GasLabel("Canvas8", 335, 33, 24, "CO_33"),
    GasLabel("Canvas9", 370, 30, 25, "Ar_30"),
    GasLabel("Canvas10", 405, 39, 26, "CH4_39"),
    GasLabel("Canvas11", 440, 45, 27, "C2H6_45"),
    {.kind = Kind::Label, .name = "StaticText4", .left = 320, .top = 20, .width = 200, .height = 22,
     .text = "Calculation procedure", .fontName = "Arial", .fontSize = 18, .lockLeft = false,
     .lockTop = false, .tabIndex = 28},
    {.kind = Kind::PushButton, .name = "Continue1", .left = 480, .top = 510, .width = 65, .height = 30,
     .text = "next", .fontName = "Arial", .fontSize = 14, .transparent = true, .lockLeft = false,
     .lockTop = false, .tabIndex = 29, .isDefault = true, .cancel = false},
    // The procedure buttons, the warning, the two rules and the hint beside "next".
    Radio("ChemicalPotentials", 420, 160, " Chemical potentials", 34),
    Radio("CriticalPoint", 360, 115, " Critical Point", 35),
    Radio("Spinodal", 330, 90, " Spinodal", 36),
    Radio("MolarVolumes", 120, 130, " Molar Volumes", 37),
    Radio("Pressures", 60, 100, " Pressures", 38),
    Radio("Temperatures", 90, 125, " Temperatures", 39),
    Radio("Fugacities", 210, 100, " Fugacities", 40),
    Radio("Activities", 240, 90, " Activities", 41),
    Radio("Homogenisation", 270, 214, " Homogenization conditions", 42),
    Radio("LiquidVapour", 300, 200, " Liquid-Vapour equilibria", 43),
    Radio("Thermodynamics", 390, 210, " Thermodynamic Properties", 44),
    {.kind = Kind::Label, .name = "Warning2", .left = 340, .top = 460, .width = 170, .height = 20,
     .text = "", .fontName = "System", .fontSize = 12, .textColor = 0xFF0000, .multiline = true,
     .lockLeft = true, .lockTop = true, .tabIndex = 45},
    {.kind = Kind::Rectangle, .name = "Rectangle1", .left = 300, .top = 20, .width = 2, .height = 510,
     .transparent = false, .lockLeft = true, .lockTop = true, .tabIndex = 46, .tabStop = false,
     .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000, .borderThickness = 1.0},
    {.kind = Kind::Rectangle, .name = "Rectangle2", .left = 20, .top = 480, .width = 220, .height = 2,
     .transparent = false, .lockLeft = true, .lockTop = true, .tabIndex = 47, .tabStop = false,
     .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000, .borderThickness = 1.0},
    Radio("Isochores", 150, 100, " Isochores", 48),
    Radio("Isotherms", 180, 100, " Isotherms", 49),
    {.kind = Kind::Label, .name = "Label1", .left = 320, .top = 505, .width = 130, .height = 30,
     .text = "if composition is changed, click next to continue", .fontName = "Arial", .fontSize = 10,
     .italic = true, .multiline = true, .lockLeft = false, .lockTop = false, .tabIndex = 50},
};

// The layout holds exactly one radio button per registered procedure, named
// like it: a procedure added to or taken from the registration list without
// its radio button here fails the build.
constexpr bool HasRadioButton(std::string_view name) {
  // The names are compared as string_view because comparing the char pointers would compare
  // addresses, not text.
  for (const fw::ControlRecord& record : kControls)
    if (record.kind == Kind::RadioButton && std::string_view(record.name) == name) return true;
  return false;
}
constexpr std::size_t RadioButtonCount() {
  std::size_t count = 0;
  for (const fw::ControlRecord& record : kControls)
    if (record.kind == Kind::RadioButton) ++count;
  return count;
}
// The count complements the name checks below, which alone would not notice a button left over
// after its procedure was removed. Together they leave exactly one button for each procedure.
static_assert(RadioButtonCount() == kProcedureTestOrder.size(),
              "the fluid window needs one radio button per registered procedure");
#define TAMSEL_RADIO_RECORD(procedureName, Window)                                    \
  static_assert(HasRadioButton(#procedureName), "the fluid window has no radio button " \
                                                "for the procedure " #procedureName);
TAMSEL_PROCEDURE_WINDOWS(TAMSEL_RADIO_RECORD)
#undef TAMSEL_RADIO_RECORD

Composition::Slots CurrentSlots() {
  // A snapshot by value: Continue1_Action checks and converts the same numbers even if a slot
  // changes during one of its yields.
  Composition::Slots entries{};
  for (int s = 0; s < Composition::kSlots; ++s) entries[s] = Globals::IntegerFraction[s];
  return entries;
}

}  // namespace

Start2::Start2() : fw::Window(kWindow, kControls) {
  // A new window shows empty fields, so no entry of a closed window may
  // stay hidden in the slots and count in the sum.
  Globals::IntegerFraction.fill(0);
}

void Start2::AttachHandlers() {
  H2Onumber->OnTextChange([this] { H2Onumber_TextChange(); });
  CO2number->OnTextChange([this] { CO2number_TextChange(); });
  CH4number->OnTextChange([this] { CH4number_TextChange(); });
  N2number->OnTextChange([this] { N2number_TextChange(); });
  C2H6number->OnTextChange([this] { C2H6number_TextChange(); });
  H2Snumber->OnTextChange([this] { H2Snumber_TextChange(); });
  NH3number->OnTextChange([this] { NH3number_TextChange(); });
  H2number->OnTextChange([this] { H2number_TextChange(); });
  O2number->OnTextChange([this] { O2number_TextChange(); });
  COnumber->OnTextChange([this] { COnumber_TextChange(); });
  Clear->OnAction([this] { Clear_Action(); });
  Arnumber->OnTextChange([this] { Arnumber_TextChange(); });
  Continue1->OnAction([this] { Continue1_Action(); });
// The procedure's name doubles as the name of the button's accessor, so a newly registered
// procedure gets its handler from the list but needs an accessor of that name in the class.
#define TAMSEL_RADIO_HANDLER(procedureName, Window) \
  procedureName->OnAction([this] { ProcedureChosen(procedureName); });
  TAMSEL_PROCEDURE_WINDOWS(TAMSEL_RADIO_HANDLER)
#undef TAMSEL_RADIO_HANDLER
}

void Start2::FractionChanged(int slot, const fw::TextField* field) {
  // A text that is not wholly one number reads as 0 but is no fraction at all.
  const fw::NumberEntry read = fw::ReadNumber(field->Text());
  // refused is passed as the overflow flag. With the value 0 ScaleFraction then returns the int64
  // maximum, so ShowSum shows the adjust message and Acceptable refuses the slot. An accepted 0.25
  // is stored as a quarter of PrecisionFactor.
  Globals::IntegerFraction[slot] = Composition::ScaleFraction(read.value, read.refused, Globals::PrecisionFactor);
  ShowSum();
}

void Start2::ShowSum() {
  // Every slot counts, whichever field changed.
  __int128 sum = 0;
  bool representable = true;
  for (int s = 0; s < Composition::kSlots; ++s) {
    const std::int64_t slot = Globals::IntegerFraction[s];
    // Only the int64 extremes suppress the number. A slot that is merely out of range still
    // counts: 1.2 and -0.2 show the sum "1", yet "next" refuses them because neither lies in 0 to
    // 1.
    if (Composition::SlotSaturated(slot)) representable = false;
    sum += slot;
    Globals::Yield();
  }
  // An entry too large for the scale has no sum to show; say what to do.
  Sum->SetText(representable ? QString::fromStdString(Composition::SumText(sum, Globals::PrecisionFactor))
                             : QString::fromLatin1(kAdjustFractions));
}

void Start2::Clear_Action() {
  // The published fractions are wiped as well as the fields; 0 to 10 covers the same eleven places
  // as kSlots. The chosen procedure stays selected.
  for (int i = 0; i <= 10; ++i) {
    Globals::composition[i] = 0;
    Globals::Yield();
  }
  // Each emptied field's own handler zeroes its slot and rewrites the sum.
  for (fw::TextField* field : std::initializer_list<fw::TextField*>{H2Onumber, CO2number, CH4number, N2number, C2H6number, H2Snumber, NH3number,
                               H2number, O2number, COnumber, Arnumber}) {
    // The slots are not written here, so this step relies on the text handlers connected in
    // AttachHandlers.
    field->SetText(QString());
  }
}

// Checks, converts, packs, publishes and then opens, in that order. A refusal returns before the
// first write to the published globals.
void Start2::Continue1_Action() {
  const Composition::Slots entries = CurrentSlots();
  // The test is exact: one unit short of the scale is refused. Empty fields add up to 0 and are
  // refused too, so beyond this point at least one gas has a fraction above 0.
  if (!Composition::Acceptable(entries, Globals::PrecisionFactor)) {
    // Refused: the published composition stays as it was.
    Sum->SetText(QString::fromLatin1(kAdjustFractions));
    return;
  }

  // Indexed by gas slot, with 0 for absent gases, unlike the packed Globals::composition filled
  // below.
  std::vector<double> fraction(Composition::kSlots, 0.0);
  const auto scale = static_cast<double>(Globals::PrecisionFactor);
  for (int j = 0; j < Composition::kSlots; ++j) {
    fraction[j] = static_cast<double>(entries[j]) / scale;
    Globals::Yield();
  }

  // Pack the gases with a fraction above 0 in gas-slot order.
  Globals::Integer last = -1;
  // With 0.4 in slot 1 and 0.6 in slot 3, gas becomes {1, 3}, composition {0.4, 0.6} and last ends
  // at 1. Zero entries are skipped, so the packed arrays have no gaps.
  for (int k = 0; k < Composition::kSlots; ++k) {
    if (fraction[k] > 0) {
      ++last;
      Globals::gas[last] = k;
      Globals::composition[last] = fraction[k];
    }
    Globals::Yield();
  }
  // This is the index of the last gas, not the count: 0 for a pure gas, 1 for two gases. Places
  // above it keep what an earlier composition left there, so readers must stop at number.
  Globals::number = last;
  // Gets the array by gas slot, zeros included, after gas, composition and number have been set.
  Globals::CriticalValues(fraction);

  // Publication is complete before any procedure window is shown: some read
  // the composition as soon as they become active.
  bool chosen = false;
  for (const ProcedureChoice& choice : kProcedureTestOrder) {
    // The result of Find is used without a null test; the static assertions above guarantee a
    // radio button for every name in this list.
    if (Find<fw::RadioButton>(QString::fromLatin1(choice.radio))->Value()) {
      // An exception from building the window leaves this method here, so the warning below keeps
      // its earlier text.
      ShowProcedureWindow(choice.procedure);
      chosen = true;
    }
  }
  // Without a choice the composition is published all the same; only the hint appears, and
  // pressing "next" again after choosing repeats the whole sequence.
  Warning2->SetText(chosen ? QString() : QString::fromLatin1(kSelectProcedure));
}

// Choosing a procedure only removes the hint; its window opens on "next". An action that leaves
// the button off changes nothing.
void Start2::ProcedureChosen(const fw::RadioButton* button) {
  if (button->Value()) Warning2->SetText(QString());
}
