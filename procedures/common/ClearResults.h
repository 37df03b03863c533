#pragma once
// The reset of a procedure window: whatever the window computed from its
// inputs is emptied on every input change, unit switch, "clear" and
// activation, so that no result outlives its inputs.
//
// Each window lists what its reset empties, in its own order:
//
//   void TPRootWindow::ClearResults() {
//     proc::ClearResults(picker_, RootButtons(), {warning, Slope, Result, DensityResult}, {ListBox1});
//     EmptyOwnResults(Emptying::Reset);
//   }
#include <initializer_list>

#include "procedures/common/RootPicker.h"

namespace fw {
class Label;
class Listbox;
}  // namespace fw

namespace proc {

// Empties the labels in the order given and removes every row of the lists
// (their headings stay). Null entries are skipped.
void ClearResults(std::initializer_list<fw::Label*> labels, std::initializer_list<fw::Listbox*> lists = {});

// The reset of a root-picker window: first the root captions are emptied and
// the root buttons set off (the picker forgets its roots), then the labels
// and lists as above. The shared `Vm_mix` is not touched: only the reset of a
// temperature or pressure field sets it to 0 (ResetSharedRoots).
void ClearResults(RootPicker& picker, const RootPicker::Buttons& buttons, std::initializer_list<fw::Label*> labels,
                  std::initializer_list<fw::Listbox*> lists = {});

}  // namespace proc
