// Where the fluid window's "next" meets the procedure windows: the table
// below is generated from the registration list in procedures/CMakeLists.txt,
// which also links each window's library. Every procedure has its line there,
// so every procedure has its window.
#include "app/Procedures.h"

#include "framework/Window.h"
#include "procedures/ProcedureWindows.inc"

void ShowProcedureWindow(Procedure procedure) {
  switch (procedure) {
#define TAMSEL_OPENER(procedureName, Window)      \
  case Procedure::procedureName:                  \
    fw::ImplicitInstance<Window>::Get()->Show(); \
    return;
    TAMSEL_PROCEDURE_WINDOWS(TAMSEL_OPENER)
#undef TAMSEL_OPENER
  }
}
