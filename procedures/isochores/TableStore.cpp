/*
 * Keeps one finished table in Globals::exports and, in a function-local static beside it, the
 * inputs, mixture and shape it was stored with. Both windows store through the same helper, so a
 * table from either one displaces the other's. Reading hands out a copy only while inputs, mixture
 * and shape all still match.
 */
#include "procedures/isochores/TableStore.h"

#include <utility>
#include <variant>

#include "engine/Core.h"
#include "procedures/common/Mixture.h"

namespace isochores {

namespace {

struct Origin {
  std::variant<std::monostate, IsochoreInputs, IsothermInputs> inputs;
  proc::PublishedFluid mixture;
  std::size_t columns = 0;
  std::size_t rows = 0;
};

Origin& StoredOrigin() {
  static Origin origin;
  return origin;
}

void Store(Table table, Origin origin) {
  // The shape must be read before the table is moved away below. Three columns of ten rows give 3
  // and 10; an empty table gives 0 and 0.
  origin.columns = table.size();
  origin.rows = table.empty() ? 0 : table.front().size();
  Globals::exports = std::move(table);
  StoredOrigin() = std::move(origin);
}

// `exports` as stored with the origin: the same shape (nothing else writes
// it in the program; this guards against a reset of the fluid state).
std::optional<Table> CopyIfShaped(const Origin& origin) {
  const Table& t = Globals::exports;
  if (t.size() != origin.columns) return std::nullopt;
  for (const auto& column : t)
    if (column.size() != origin.rows) return std::nullopt;
  return t;
}

template <class Inputs>
std::optional<Table> Current(const Inputs& inputs) {
  const Origin& origin = StoredOrigin();
  const Inputs* stored = std::get_if<Inputs>(&origin.inputs);
  // The pointer is null when the origin holds the other window's inputs or none, so it is tested
  // before it is dereferenced.
  if (stored == nullptr || !(*stored == inputs) || !(origin.mixture == proc::CurrentPublishedFluid()))
    return std::nullopt;
  return CopyIfShaped(origin);
}

}  // namespace

void StoreIsochoreTable(Table table, const IsochoreInputs& inputs) {
  Store(std::move(table), Origin{inputs, proc::CurrentPublishedFluid(), 0, 0});
}

void StoreIsothermTable(Table table, const IsothermInputs& inputs) {
  Store(std::move(table), Origin{inputs, proc::CurrentPublishedFluid(), 0, 0});
}

std::optional<Table> CurrentIsochoreTable(const IsochoreInputs& inputs) { return Current(inputs); }

std::optional<Table> CurrentIsothermTable(const IsothermInputs& inputs) { return Current(inputs); }

// `exports` keeps its numbers; the empty variant alone makes both lookups fail.
void ForgetTableOrigin() { StoredOrigin() = Origin{}; }

}  // namespace isochores
