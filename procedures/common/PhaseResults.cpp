/*
 * Formats the vectors of an equilibrium result as text rows and spreads each row over four
 * parallel lists. PhaseRows does the first step and ShowPhaseRows the second, so row i stands for
 * the same component in every list.
 */
#include "procedures/common/PhaseResults.h"

#include <utility>

#include "engine/Core.h"
#include "engine/Equilibrium.h"
#include "engine/Yield.h"
#include "procedures/common/RootPicker.h"

namespace proc {

std::vector<PhaseRow> PhaseRows(const Globals::EquilibriumResult& r) {
  std::vector<PhaseRow> rows;
  for (std::size_t i = 0; i < r.x.size(); ++i) {
    const QString gas = QString::fromStdString(Globals::GasName(Globals::gas[i]));
    // x sets the row count; at() throws if another vector is shorter, instead of reading past its
    // end.
    rows.push_back({gas, ResultText(r.x[i]), ResultText(r.y.at(i)), ResultText(r.fugacityX.at(i)),
                    ResultText(r.fugacityY.at(i))});
  }
  return rows;
}

void ShowPhaseRows(const PhaseLists& lists, const std::vector<PhaseRow>& rows) {
  for (fw::Listbox* list : {lists.x, lists.y, lists.fugacityX, lists.fugacityY}) list->DeleteAllRows();
  for (const PhaseRow& row : rows) {
    const std::pair<fw::Listbox*, QString> cells[] = {
        {lists.x, row.x}, {lists.y, row.y}, {lists.fugacityX, row.fugacityX}, {lists.fugacityY, row.fugacityY}};
    for (const auto& [list, value] : cells) {
      // The row must exist before SetCell can address it through LastIndex.
      list->AddRow({QStringLiteral(" ")});
      list->SetCell(list->LastIndex(), 0, row.gas);
      list->SetCell(list->LastIndex(), 1, value);
    }
    // Comes after all four lists have the row, so they are equally long whenever other events run.
    Globals::Yield();
  }
}

void ShowOneRow(fw::Listbox* list, const QStringList& cells) {
  list->DeleteAllRows();
  list->AddRow(cells);
}

}  // namespace proc
