#pragma once
// The numbers of the activities window, apart from the window.
//
// A stable root of the mixture (button N, molar volume vm, at T and P) gives
// each gas k its fugacity in the mixture f_k = phi_k x_k P and the molar
// volume of the pure gas at T and P, the pure gas's own root picked by the
// rule of button N. Against a standard state of pure gas k at T and the
// reference pressure P_ref, with coefficient phi0_k there, the activity is
//   a_k = f_k / (phi0_k P_ref)
// and the activity coefficient gamma_k = a_k / x_k. The three standard
// states: the pure real gas at P (P_ref = P), the pure real gas at P_ref
// (its own root at T and P_ref, picked by the same rule), the pure ideal gas
// at P_ref (phi0 = 1, V0 = R T / P_ref).
#include <QString>
#include <vector>

namespace activities {

// The standard-state radio buttons by their rows: StandardChoice0,
// StandardChoice1, StandardChoice2.
enum class StandardState { RealAtP = 0, RealAtReference = 1, IdealAtReference = 2 };

// The two molar volumes (cm3/mol) of a pure gas of constants a and b at T
// and P that root button N (0, 1, 2) stores: one real root r gives (r, 0);
// three real roots give (largest, smallest) for button 0, (smallest,
// largest) for button 1, (largest, largest) for button 2; anything else
// (the cubic cannot be solved) gives (0, 0). The first is the pure gas's
// molar volume in a real standard state.
struct PureGasVolumes {
  double first = 0;
  double second = 0;
};
PureGasVolumes PickPureGasRoots(double a, double b, double T, double P, int N);

// What a stable root of the mixture hands to "calculate activities".
struct ChosenRoot {
  int button = 0;
  double T = 0;   // K
  double P = 0;   // MPa
  struct Gas {
    QString name;
    double fraction = 0;
    double a = 0;               // of the pure gas, MPa cm6/mol2
    double b = 0;               // cm3/mol
    double fugacity = 0;        // in the mixture, MPa
    bool fugacityValid = false; // false: the engine could not give phi
    double pureVolume = 0;      // pure gas at T and P, cm3/mol
  };
  std::vector<Gas> gases;       // in ComponentIndex order
};

// The stable root vm of button N at T and P, for the published fluid. Like
// the window hands them on, it also writes `Fugacity` (rows 0 .. number)
// and the whole of `Vm_pure` (rows 0 .. number as PickPureGasRoots gives
// them, 0 elsewhere).
ChosenRoot ChooseStableRoot(double vm, int N, double T, double P);

// One row of the activity list; a value whose `...Shown` is false reads "---".
struct ActivityLine {
  QString gas;
  double volume = 0;        // V0, cm3/mol
  bool volumeShown = false;
  double activity = 0;
  bool activityShown = false;
  double coefficient = 0;   // gamma
  bool coefficientShown = false;
};

struct ActivityResults {
  std::vector<ActivityLine> lines;
  bool coefficientCutOff = false;  // some phi or phi0 the engine could not give
  bool otherOutOfRange = false;    // some other value not finite (V0, a)
};

// The activities against `state` at the reference pressure `reference`
// (MPa, above 0; ignored for RealAtP, which takes the root's P).
ActivityResults ComputeActivities(const ChosenRoot& root, StandardState state, double reference);

}  // namespace activities
