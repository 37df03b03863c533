#pragma once
// The thirteen procedures of the fluid window and the windows they open.
#include <array>

enum class Procedure {
  MolarVolumes,
  Pressures,
  Temperatures,
  Isochores,
  Isotherms,
  Fugacities,
  Activities,
  Homogenisation,
  LiquidVapour,
  Spinodal,
  CriticalPoint,
  Thermodynamics,
  ChemicalPotentials,
};

struct ProcedureChoice {
  Procedure procedure;
  const char* radio;  // name of its radio button in the fluid window
};

// The order in which "next" tests the radio buttons (not their order on
// screen, where Pressures and Temperatures stand above Molar Volumes).
inline constexpr std::array<ProcedureChoice, 13> kProcedureTestOrder{{
    {Procedure::MolarVolumes, "MolarVolumes"},
    {Procedure::Pressures, "Pressures"},
    {Procedure::Temperatures, "Temperatures"},
    {Procedure::Isochores, "Isochores"},
    {Procedure::Isotherms, "Isotherms"},
    {Procedure::Fugacities, "Fugacities"},
    {Procedure::Activities, "Activities"},
    {Procedure::Homogenisation, "Homogenisation"},
    {Procedure::LiquidVapour, "LiquidVapour"},
    {Procedure::Spinodal, "Spinodal"},
    {Procedure::CriticalPoint, "CriticalPoint"},
    {Procedure::Thermodynamics, "Thermodynamics"},
    {Procedure::ChemicalPotentials, "ChemicalPotentials"},
}};

// True when this build contains the window of the procedure.
bool HasProcedureWindow(Procedure procedure);

// Obtains the procedure's window (the open one, or a new one built from its
// layout) and shows it in front. Returns false, doing nothing, when this
// build has no window for the procedure. An exception raised while the
// window is built passes to the caller.
bool ShowProcedureWindow(Procedure procedure);
