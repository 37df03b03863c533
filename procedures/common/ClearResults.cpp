/*
 * Empties a window's result labels and lists, with a second form that first resets the root picker
 * and then hands the rest to the plain form.
 */
#include "procedures/common/ClearResults.h"

#include "framework/Controls.h"

namespace proc {

void ClearResults(std::initializer_list<fw::Label*> labels, std::initializer_list<fw::Listbox*> lists) {
  for (fw::Label* label : labels) {
    if (label != nullptr) label->SetText(QString());
  }
  // Lists are emptied after all labels; when the caller passes none, the default empty list makes
  // this loop do nothing.
  for (fw::Listbox* list : lists) {
    if (list != nullptr) list->DeleteAllRows();
  }
}

void ClearResults(RootPicker& picker, const RootPicker::Buttons& buttons, std::initializer_list<fw::Label*> labels,
                  std::initializer_list<fw::Listbox*> lists) {
  picker.Clear(buttons);
  // The first argument is a label list, not a picker, so this selects the two-parameter overload
  // above and does not recurse.
  ClearResults(labels, lists);
}

}  // namespace proc
