#pragma once
// The explanation of the quartz-host correction of the isochore window: one
// picture of two diagrams (correction from a homogenization temperature, or
// from trapping conditions) and two texts, the second naming the source of
// the molar volume of quartz. It computes nothing and handles no event; the
// isochore window's "explanation" shows its one instance.
#include <QString>

#include "framework/Window.h"

class ExplainQtz : public fw::Window {
 public:
  ExplainQtz();

  FW_CONTROL(fw::Canvas, Canvas1);
  FW_CONTROL(fw::Label, StaticText1);
  FW_CONTROL(fw::Label, StaticText2);

  // The class handles no window event beyond its building.
  bool IsEventImplemented(const QString& name) const override;
};

namespace isochores {

// The two texts: why the quartz volume matters and where the correction may
// start; and the source of the molar volume of quartz (three lines).
inline constexpr const char* kExplainQtzText =
    "The change in molar volume of solid quartz along an isochore results in a modification of the density of an "
    "entrapped fluid. The starting point may correspond to a homogenization temperature that defines the density "
    "at these conditions (left image). Alternatively, the starting point may be specific trapping conditions at "
    "higher T-P (right image). The latter also results in a modification of homogenization temperature.";

inline constexpr const char* kExplainQtzSource =
    "Molar Volume of quartz according to Hosieni K.R., Howald R.A., Scanlon M.W. (1985)\r"
    "Thermodynamics of the lambda transition and the equation of state of quartz.\r"
    "Am. Mineral., v.70, 782-793.";

}  // namespace isochores
