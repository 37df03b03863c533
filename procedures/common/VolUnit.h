#pragma once
// The volume unit of a procedure window: the radio-button pair in the group
// box "Vol. Unit" that makes the volume entry a molar volume in cm³/mol
// (`cm3mol`) or a density in g/cm³ (`kgm3`, a density in g/cm³ whatever its
// name says), with the caption and unit labels of the entry and the live
// hint line that shows the other quantity while the user types.
//
// Density and molar volume convert into each other through the engine's
// Density (the molar mass of the published mixture divided by the value),
// applied to `number` and `composition`. A VolUnit is a view over a window's
// controls as UnitPair.h describes:
//
//   proc::VolUnit Volume() { return {cm3mol, kgm3, dataEntryV, MolarVolume, Label2, DensityResult}; }
//
//   void dataEntryV_TextChange() { Volume().ShowHint(); ClearResults(); }
//   void Event_Activate() { Volume().ShowActivationTexts(); ClearResults(); }
//   void calculate_Action() { const double v = Volume().ReadMolarVolume(); ... }
//
// A window with other caption or hint texts passes its own VolUnitTexts.
#include <QString>

#include "procedures/common/UnitPair.h"

namespace proc {

// Unit texts with superscript digits, as every activation writes them (the
// layouts hold "cm3/mol" and " g/cm3" until then).
inline const QString kMolarVolumeUnitText = QString::fromUtf8("cm\u00B3/mol");
inline const QString kDensityUnitText = QString::fromUtf8("g/cm\u00B3");
inline const QString kMolarVolumeUnitCaption = QString::fromUtf8(" cm\u00B3/mol");
inline const QString kDensityUnitCaption = QString::fromUtf8(" g/cm\u00B3");

struct VolUnitTexts {
  QString molarVolumeCaption = QStringLiteral("Molar Volume");  // caption label, cm3mol on
  QString densityCaption = QStringLiteral("Density");           // caption label, kgm3 on
  QString densityHint = QStringLiteral("corresponding density");            // hint, cm3mol on
  QString molarVolumeHint = QStringLiteral("corresponding molar volume");   // hint, kgm3 on
};

// The molar volume in cm³/mol that a typed value stands for: the value with
// cm3mol on, the molar volume of that density with kgm3 on. A value of 0 or
// less reads as 0 in either unit. Not finite for a denormal density (the
// caller refuses it as no valid volume).
double MolarVolumeFromEntry(double typed, bool densityOn);

// The hint line for a typed value: with cm3mol on "corresponding density = "
// + the density + " g/cm³"; with kgm3 on "corresponding molar volume = " +
// the molar volume + " cm³/mol"; the bare text of the unit when the typed
// value is not above 0, and also when the converted value is not a positive
// finite number (an empty fluid, a denormal entry), so that no 0, NaN or
// infinity is shown as a volume.
QString VolumeHintText(double typed, bool densityOn, const VolUnitTexts& texts = {});

class VolUnit {
 public:
  using Texts = VolUnitTexts;

  // entry, caption, unitLabel and hint may be null (a window without them).
  VolUnit(fw::RadioButton* cm3mol, fw::RadioButton* kgm3, fw::TextField* entry, fw::Label* caption,
          fw::Label* unitLabel, fw::Label* hint, Texts texts = {});

  // kgm3 on: the entry holds a density.
  bool DensityOn() const;
  bool MolarVolumeOn() const;

  // The reading rule of the calculations: TextToNumber of the entry, turned
  // from a density into a molar volume when kgm3 is on; 0 without an entry.
  double ReadMolarVolume() const;

  // The hint for the entry's current text (the hint part of the entry's
  // text-change handler; the window clears its results after it).
  void ShowHint() const;

  // The common part of the two toggle handlers, for the button that raised
  // the action: unless `sender` is on, does nothing and returns false.
  // Otherwise writes the unit label, the caption label and the bare hint of
  // the unit now in force, then empties the entry without converting it
  // (which runs the entry's own text-change handler), and returns true: the
  // window then clears its results.
  bool Switch(const fw::RadioButton* sender) const;

  // The unit texts of the unit in force (unit label, caption label, bare
  // hint), as a switch writes them; the entry is not touched.
  void ShowUnitTexts() const;

  // The volume-unit step of every activation: the unit label of the unit in
  // force, and the superscript captions of both buttons. The caption label,
  // the entry and the hint stay.
  void ShowActivationTexts() const;

  // The unit-label text of the unit in force.
  QString UnitText() const;

 private:
  fw::RadioButton* cm3mol_;
  fw::RadioButton* kgm3_;
  fw::TextField* entry_;
  fw::Label* caption_;
  fw::Label* unitLabel_;
  fw::Label* hint_;
  Texts texts_;
};

}  // namespace proc
