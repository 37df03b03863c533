#pragma once
// The base of the fugacities and activities windows: below the shared
// inputs and roots, a list with one row per gas of the published mixture.
// It holds the captions both windows have (the entry labels, the roots'
// group and its note, the result labels with their units), their messages
// and the list's headings; each window supplies its results.
#include <QString>
#include <QStringList>
#include <span>

#include "framework/Controls.h"
#include "procedures/common/TPRootWindow.h"

namespace fugacities {

class GasListWindow : public proc::TPRootWindow {
 public:
  // `headings`: the list's columns after "gas".
  GasListWindow(const fw::WindowRecord& window, std::span<const fw::ControlRecord> controls,
                QStringList headings);

  // The captions both windows have, bound by name like each window's own.
  FW_CONTROL(fw::Label, Pressure);
  FW_CONTROL(fw::Label, Temperature);
  FW_CONTROL(fw::Label, Label1);  // the temperature's unit
  FW_CONTROL(fw::Label, Label2);  // the pressure's unit
  FW_CONTROL(fw::GroupBox, GroupBox3);  // the roots offered
  FW_CONTROL(fw::Label, Label3);  // the note on the cubic's solutions
  FW_CONTROL(fw::Label, MolarVolume);
  FW_CONTROL(fw::Label, Label4);  // the molar volume's unit
  FW_CONTROL(fw::Label, Density);
  FW_CONTROL(fw::Label, Label01);  // the density's unit
  FW_CONTROL(fw::Rectangle, Rectangle1);

 protected:
  // The result units and the list's headings.
  void ShowCaptions() final;

 private:
  QStringList headings_;
};

}  // namespace fugacities
