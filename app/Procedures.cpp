// Where the fluid window's "next" meets the procedure windows.
//
// A procedure library is linked into the shell when its CMake target exists
// (app/CMakeLists.txt defines TAMSEL_HAVE_PROC_<FOLDER> for it). Each window
// then needs its header included below and its one line in the table of
// ShowProcedureWindow; a window whose library or header is missing opens
// nothing.
#include "app/Procedures.h"

#include "framework/Window.h"

#if defined(TAMSEL_HAVE_PROC_VOLUMES) && __has_include("procedures/volumes/VolumeWindow.h")
#include "procedures/volumes/VolumeWindow.h"
#define TAMSEL_OPENS_VolumeWindow
#endif
#if defined(TAMSEL_HAVE_PROC_PRESSURES) && __has_include("procedures/pressures/PressureWindow.h")
#include "procedures/pressures/PressureWindow.h"
#define TAMSEL_OPENS_PressureWindow
#endif
#if defined(TAMSEL_HAVE_PROC_PRESSURES) && __has_include("procedures/pressures/TemperatureWindow.h")
#include "procedures/pressures/TemperatureWindow.h"
#define TAMSEL_OPENS_TemperatureWindow
#endif
#if defined(TAMSEL_HAVE_PROC_ISOCHORES) && __has_include("procedures/isochores/IsochoreWindow.h")
#include "procedures/isochores/IsochoreWindow.h"
#define TAMSEL_OPENS_IsochoreWindow
#endif
#if defined(TAMSEL_HAVE_PROC_ISOCHORES) && __has_include("procedures/isochores/IsothermWindow.h")
#include "procedures/isochores/IsothermWindow.h"
#define TAMSEL_OPENS_IsothermWindow
#endif
#if defined(TAMSEL_HAVE_PROC_FUGACITIES) && __has_include("procedures/fugacities/FugacityWindow.h")
#include "procedures/fugacities/FugacityWindow.h"
#define TAMSEL_OPENS_FugacityWindow
#endif
#if defined(TAMSEL_HAVE_PROC_FUGACITIES) && __has_include("procedures/fugacities/ActivityWindow.h")
#include "procedures/fugacities/ActivityWindow.h"
#define TAMSEL_OPENS_ActivityWindow
#endif
#if defined(TAMSEL_HAVE_PROC_HOMOGENIZATION) && __has_include("procedures/homogenization/BubbleDewPoint.h")
#include "procedures/homogenization/BubbleDewPoint.h"
#define TAMSEL_OPENS_BubbleDewPoint
#endif
#if defined(TAMSEL_HAVE_PROC_LIQUIDVAPOUR) && __has_include("procedures/liquidvapour/LiquidVapourEq.h")
#include "procedures/liquidvapour/LiquidVapourEq.h"
#define TAMSEL_OPENS_LiquidVapourEq
#endif
#if defined(TAMSEL_HAVE_PROC_STABILITY) && __has_include("procedures/stability/SpinodalWindow.h")
#include "procedures/stability/SpinodalWindow.h"
#define TAMSEL_OPENS_SpinodalWindow
#endif
#if defined(TAMSEL_HAVE_PROC_STABILITY) && __has_include("procedures/stability/CriticalPointWindow.h")
#include "procedures/stability/CriticalPointWindow.h"
#define TAMSEL_OPENS_CriticalPointWindow
#endif
#if defined(TAMSEL_HAVE_PROC_THERMODYNAMICS) && __has_include("procedures/thermodynamics/ThermodynamicWindow.h")
#include "procedures/thermodynamics/ThermodynamicWindow.h"
#define TAMSEL_OPENS_ThermodynamicWindow
#endif
#if defined(TAMSEL_HAVE_PROC_CHEMPOT) && __has_include("procedures/chempot/ChemPotWindow.h")
#include "procedures/chempot/ChemPotWindow.h"
#define TAMSEL_OPENS_ChemPotWindow
#endif

namespace {

using Opener = void (*)();

template <class W>
void Open() {
  fw::ImplicitInstance<W>::Get()->Show();
}

// The window of each procedure, or nullptr while this build has none.
Opener OpenerOf(Procedure procedure) {
  switch (procedure) {
#ifdef TAMSEL_OPENS_VolumeWindow
    case Procedure::MolarVolumes: return &Open<VolumeWindow>;
#endif
#ifdef TAMSEL_OPENS_PressureWindow
    case Procedure::Pressures: return &Open<PressureWindow>;
#endif
#ifdef TAMSEL_OPENS_TemperatureWindow
    case Procedure::Temperatures: return &Open<TemperatureWindow>;
#endif
#ifdef TAMSEL_OPENS_IsochoreWindow
    case Procedure::Isochores: return &Open<IsochoreWindow>;
#endif
#ifdef TAMSEL_OPENS_IsothermWindow
    case Procedure::Isotherms: return &Open<IsothermWindow>;
#endif
#ifdef TAMSEL_OPENS_FugacityWindow
    case Procedure::Fugacities: return &Open<FugacityWindow>;
#endif
#ifdef TAMSEL_OPENS_ActivityWindow
    case Procedure::Activities: return &Open<ActivityWindow>;
#endif
#ifdef TAMSEL_OPENS_BubbleDewPoint
    case Procedure::Homogenisation: return &Open<BubbleDewPoint>;
#endif
#ifdef TAMSEL_OPENS_LiquidVapourEq
    case Procedure::LiquidVapour: return &Open<LiquidVapourEq>;
#endif
#ifdef TAMSEL_OPENS_SpinodalWindow
    case Procedure::Spinodal: return &Open<SpinodalWindow>;
#endif
#ifdef TAMSEL_OPENS_CriticalPointWindow
    case Procedure::CriticalPoint: return &Open<CriticalPointWindow>;
#endif
#ifdef TAMSEL_OPENS_ThermodynamicWindow
    case Procedure::Thermodynamics: return &Open<ThermodynamicWindow>;
#endif
#ifdef TAMSEL_OPENS_ChemPotWindow
    case Procedure::ChemicalPotentials: return &Open<ChemPotWindow>;
#endif
    default: return nullptr;
  }
}

}  // namespace

bool HasProcedureWindow(Procedure procedure) { return OpenerOf(procedure) != nullptr; }

bool ShowProcedureWindow(Procedure procedure) {
  const Opener open = OpenerOf(procedure);
  if (!open) return false;
  open();
  return true;
}
