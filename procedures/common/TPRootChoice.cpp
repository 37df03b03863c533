#include "procedures/common/TPRootChoice.h"

#include "engine/Globals.h"
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "framework/Listbox.h"
#include "procedures/common/ClearResults.h"
#include "procedures/common/EntryChecks.h"
#include "procedures/common/FluidComposition.h"
#include "procedures/common/Mixture.h"

namespace proc {

void TPRootChoice::Calculate(const TPRootControls& c) {
  ResetSharedRoots();
  picker_.Forget();

  const double T = c.unit.ReadKelvin();
  const double P = fw::TextToNumber(c.dataEntryP->Text());

  bool offered = false;
  if (!CheckFluidComposition(c.warning)) {
    // An empty fluid (after "clear" in the fluid window) has no roots.
  } else if (AnyEntryRefused({c.dataEntryT, c.dataEntryP}) || !(T > 0) || !(P > 0)) {
    // A numeral beyond the doubles reads 0, which an empty Celsius field
    // would turn into 273.15 K: refused as any other invalid entry.
    c.warning->SetText(kTPInputWarning);
  } else {
    c.warning->SetText(QString());
    c.unit.ApplyCelsiusZeroRule(T);  // may rewrite the field: its reset runs here
    const auto [a, b] = PublishedMixture();
    offered = picker_.Offer(Globals::Molar_Volume(a, b, T, P), c.choices);
    if (!offered) {
      // The engine's all-zero table (a cubic that cannot be solved in
      // doubles) offers nothing: three roots of 0 would read as complex ones.
      ResetSharedRoots();
      c.warning->SetText(kNoSolutionWarning);
    }
  }
  // Whatever was offered before belongs to other inputs.
  if (!offered) picker_.Clear(c.choices);

  ClearResults({c.slope, c.result, c.densityResult}, {c.list});
}

void TPRootChoice::ShowNoResult(const TPRootControls& c) const {
  c.result->SetText(kNoResult);
  c.densityResult->SetText(kNoResult);
  c.list->DeleteAllRows();
}

std::optional<StableRoot> TPRootChoice::Choose(const TPRootControls& c, int n) {
  fw::RadioButton* button = c.choices.at(static_cast<std::size_t>(n));
  // Only a root that this window offered since its last reset is chosen; a
  // button without a caption offers none.
  const std::optional<double> stored = picker_.Root(n, button);
  if (!stored) return std::nullopt;
  const double vm = *stored;

  c.list->DeleteAllRows();
  const double T = c.unit.ReadKelvin();
  const double P = fw::TextToNumber(c.dataEntryP->Text());
  if (!button->Value() || !(T > 0)) return std::nullopt;

  // The fluid may have been emptied in the fluid window since "calculate";
  // and no result is computed for a pressure the equation cannot take.
  const bool hasFluid = HasFluidComposition();
  if (!hasFluid || !(P > 0)) {
    c.warning->SetText(hasFluid ? kTPInputWarning : kNoFluidComposition);
    c.slope->SetText(QString());
    ShowNoResult(c);
    return std::nullopt;
  }

  const auto [a, b] = PublishedMixture();
  const SlopeTest test = JudgeRoot(vm, vm > 0, a, b, T);
  c.slope->SetText(test.text);
  if (!test.Stable()) {
    ShowNoResult(c);
    return std::nullopt;
  }
  c.result->SetText(ResultText(vm));
  c.densityResult->SetText(ResultText(Globals::Density(Globals::number, Globals::composition, vm)));
  return StableRoot{T, P, vm, a, b};
}

void TPRootChoice::Clear(const TPRootControls& c) {
  ClearResults(picker_, c.choices, {c.warning, c.slope, c.result, c.densityResult}, {c.list});
}

}  // namespace proc
