// Where the fluid window's "next" meets the procedure windows: the table
// below is generated from the registration list in procedures/CMakeLists.txt,
// which also links each window's library. Every listed window's header is
// included unconditionally, so a listed window that is missing fails the
// build; a procedure without a line opens nothing.
#include "app/Procedures.h"

#include "framework/Window.h"
#include "procedures/ProcedureWindows.inc"

namespace {

using Opener = void (*)();

template <class W>
void Open() {
  fw::ImplicitInstance<W>::Get()->Show();
}

// The window of each procedure, or nullptr while this build has none.
Opener OpenerOf(Procedure procedure) {
#define TAMSEL_OPENER(procedureName, Window) \
  if (procedure == Procedure::procedureName) return &Open<Window>;
  TAMSEL_PROCEDURE_WINDOWS(TAMSEL_OPENER)
#undef TAMSEL_OPENER
  return nullptr;
}

}  // namespace

bool HasProcedureWindow(Procedure procedure) { return OpenerOf(procedure) != nullptr; }

bool ShowProcedureWindow(Procedure procedure) {
  const Opener open = OpenerOf(procedure);
  if (!open) return false;
  open();
  return true;
}
