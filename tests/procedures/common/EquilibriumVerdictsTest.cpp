// The comment-line words of the two phase-equilibrium windows for each
// verdict of the engine, exactly as each window shows them.
#include <gtest/gtest.h>

#include "engine/Equilibrium.h"
#include "procedures/common/EquilibriumVerdicts.h"

namespace {

using V = Globals::EquilibriumVerdict;

// Compares both verdict functions with literal strings, one row for each verdict at a count of 17,
// and then repeats the solution texts at 10000 and 0. The comparison is exact because the two
// windows word the same verdict differently, down to "accuracy" against "precision".
TEST(EquilibriumVerdicts, Texts) {
  struct Row {
    V verdict;
    const char* homogenization;
    const char* liquidVapour;
  };
  // The homogenization text is the same for the last three verdicts, while the liquid-vapour text
  // tells them apart.
  const Row rows[] = {
      {V::Solution, "solution after 17 iterations, accuracy 1.0e-10",
       "Comments to result: solution after 17 iterations, precision 1.0e-10"},
      {V::TrivialSolution, "possible trivial solution, optional: adjust First Approach and try again",
       "Comments to result: possible trivial solution, optional: adjust First Approach and try again"},
      {V::NoSolution, "no solution, adjust First Approach and try again",
       "Comments to result: no solution, adjust 'First Approach' and try again"},
      {V::InputError, "no solution, adjust First Approach and try again",
       "put a correct number for temperature, pressure, density and volume fraction"},
      {V::FractionOutOfRange, "no solution, adjust First Approach and try again",
       "Comment to result: warning: the fractions must have a number between 0 and 1"},
  };
  for (const Row& r : rows) {
    // The count goes in with each verdict, so the rows without a number also show that it is
    // dropped there.
    EXPECT_EQ(proc::HomogenizationVerdictText(r.verdict, 17).toStdString(), r.homogenization);
    EXPECT_EQ(proc::LiquidVapourVerdictText(r.verdict, 17).toStdString(), r.liquidVapour);
  }
  // Large counts carry no digit grouping, and a count of 0 is still printed.
  EXPECT_EQ(proc::HomogenizationVerdictText(V::Solution, 10000).toStdString(),
            "solution after 10000 iterations, accuracy 1.0e-10");
  EXPECT_EQ(proc::LiquidVapourVerdictText(V::Solution, 0).toStdString(),
            "Comments to result: solution after 0 iterations, precision 1.0e-10");
}

}  // namespace
