#pragma once
// The procedures of the fluid window and the windows they open, generated
// from the registration list in procedures/CMakeLists.txt: the name of each
// procedure is also the name of its radio button in the fluid window.
#include <array>

#include "procedures/ProcedureList.inc"

enum class Procedure {
#define TAMSEL_ENUMERATOR(procedureName, Window) procedureName,
  TAMSEL_PROCEDURE_WINDOWS(TAMSEL_ENUMERATOR)
#undef TAMSEL_ENUMERATOR
};

struct ProcedureChoice {
  Procedure procedure;
  const char* radio;  // name of its radio button in the fluid window
};

// The order in which "next" tests the radio buttons (not their order on
// screen, where Pressures and Temperatures stand above Molar Volumes).
inline constexpr std::array kProcedureTestOrder{
#define TAMSEL_CHOICE(procedureName, Window) ProcedureChoice{Procedure::procedureName, #procedureName},
    TAMSEL_PROCEDURE_WINDOWS(TAMSEL_CHOICE)
#undef TAMSEL_CHOICE
};

// Obtains the procedure's window (the open one, or a new one built from its
// layout) and shows it in front. An exception raised while the window is
// built passes to the caller.
void ShowProcedureWindow(Procedure procedure);
