// "export file" of both windows, in a temporary working directory: which
// table may be written, the files byte for byte, and the files that cannot
// be written.
#include <gtest/gtest.h>

#include <QTest>
#include <csignal>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/Yield.h"
#include "procedures/isochores/IsochoreWindow.h"
#include "procedures/isochores/IsothermWindow.h"
#include "tests/procedures/isochores/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace isochores_test;
using fw::testing::Click;
using fw::testing::LabelText;
using fw::testing::Type;

// Makes a folder append-only while it lives: files can be made and written
// in it, but no name in it can be removed or replaced, so the final rename of
// a save file fails. Needs root and a file system that keeps the flag.
class AppendOnlyFolder {
 public:
  explicit AppendOnlyFolder(const QString& path) {
    fd_ = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    if (fd_ < 0) return;
    if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) != 0) return;
    int appendOnly = flags_ | FS_APPEND_FL;
    set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &appendOnly) == 0;
  }
  ~AppendOnlyFolder() {
    if (set_) ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    if (fd_ >= 0) ::close(fd_);
  }
  AppendOnlyFolder(const AppendOnlyFolder&) = delete;
  AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;
  bool Set() const { return set_; }

 private:
  int fd_ = -1;
  int flags_ = 0;
  bool set_ = false;
};

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    Publish({{kCO2, 1.0}});
    iso = fw::ImplicitInstance<IsochoreWindow>::Get();
    iso->Show();
    iso->RaiseActivate();
    therm = fw::ImplicitInstance<IsothermWindow>::Get();
    therm->Show();
    therm->RaiseActivate();
  }
  void TearDown() override {
    Globals::SetYieldHook({});
    fw::testing::CloseAllWindows();
    ResetState();
  }

  void Isochore(bool density, const QString& volume, const QString& lower, const QString& upper,
                const QString& step) {
    ClickRadio(density ? iso->kgm3 : iso->cm3mol);
    Type(iso, "dataEntryV", volume);
    Type(iso, "minimum", lower);
    Type(iso, "maximum", upper);
    Type(iso, "interval", step);
    Click(iso, "calculate");
  }
  void Isotherm(bool celsius, const QString& temperature, const QString& lower, const QString& upper,
                const QString& step) {
    ClickRadio(celsius ? therm->Celsius : therm->Kelvin);
    Type(therm, "dataEntryT", temperature);
    Type(therm, "minimum", lower);
    Type(therm, "maximum", upper);
    Type(therm, "interval", step);
    Click(therm, "calculate");
  }
  // The labels of an export: "data available in:" and the name, or
  // "no data file" and nothing.
  static void ExpectWritten(const fw::Window* w, const QString& name) {
    EXPECT_EQ(LabelText(w, "filename1"), "data available in:");
    EXPECT_EQ(LabelText(w, "filename2"), name);
  }
  static void ExpectRefused(const fw::Window* w) {
    EXPECT_EQ(LabelText(w, "filename1"), "no data file");
    EXPECT_EQ(LabelText(w, "filename2"), "");
  }

  WorkingDirectory dir;
  IsochoreWindow* iso = nullptr;
  IsothermWindow* therm = nullptr;
};

const QByteArray kIsochoreHeader = "reference: van der Waals (1873)\n\n";

TEST_F(ExportTest, NothingIsWrittenBeforeATableIsMade) {
  Type(iso, "dataEntryV", "25");
  Type(iso, "minimum", "0");
  Type(iso, "maximum", "100");
  Type(iso, "interval", "50");
  Click(iso, "Export");
  ExpectRefused(iso);
  EXPECT_EQ(LabelText(iso, "warning"), "");
  Click(therm, "Export");
  ExpectRefused(therm);
  EXPECT_TRUE(dir.Entries().isEmpty());
}

TEST_F(ExportTest, TheIsochoreOf25CubicCentimetresByteForByte) {
  // Below b of CO2 (42.85 cm3/mol): the three rows have no pressure.
  Isochore(false, "25", "0", "100", "50");
  Click(iso, "Export");
  ExpectWritten(iso, "25.txt");
  const QByteArray expected = kIsochoreHeader + "Molar Volume = 25 cm3/mol\nDensity = " +
                              Seven(kMolarMassCO2 / 25).toLatin1() +
                              " g/cm3\n\nTemperature, Pressure\n(Celsius), (MPa)\n"
                              "0, no conversion\n50, no conversion\n100, no conversion\n";
  EXPECT_EQ(dir.Read("25.txt"), expected);
  EXPECT_EQ(dir.Entries(), QStringList{"25.txt"}) << "nothing else is left in the folder";
}

TEST_F(ExportTest, TheRowsOfAnIsochoreCarryItsPressures) {
  Isochore(false, "100", "0", "100", "50");
  Click(iso, "Export");
  const QList<QByteArray> lines = dir.Read("100.txt").split('\n');
  ASSERT_EQ(lines.size(), 11);  // seven header lines, three rows, the end of the last line
  EXPECT_EQ(lines[3], "Density = 0.440098 g/cm3");
  for (int i = 0; i < 3; ++i) {
    const QList<QByteArray> fields = lines[7 + i].split(',');
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].toDouble(), 50.0 * i);
    EXPECT_TRUE(fields[1].startsWith(' '));
    const double P = VdwPressure(kVdwCO2, 273.15 + 50 * i, 100);
    EXPECT_NEAR(fields[1].trimmed().toDouble(), P, 5e-7 * P);
  }
  EXPECT_EQ(lines[10], "");
}

TEST_F(ExportTest, ACorrectedIsochoreNamesItsQuartz) {
  ClickRadio(iso->cm3mol);
  Type(iso, "dataEntryV", "100");
  Type(iso, "minimum", "500");
  Type(iso, "maximum", "700");
  Type(iso, "interval", "100");
  ClickRadio(iso->RadioButtonYes);
  Type(iso, "Tstart", "500");
  Click(iso, "calculate");
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  const QList<QByteArray> lines = dir.Read("100.txt").split('\n');
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[5], "Temperature, Pressure, Corr. Molar Volume, Quartz");
  EXPECT_EQ(lines[6], "(Celsius), (MPa), (cm3/mol), (phase)");
  for (int i = 0; i < 3; ++i) {
    const QList<QByteArray> f = lines[7 + i].split(',');
    ASSERT_EQ(f.size(), 4);
    const double T = 773.15 + 100 * i, P = f[1].toDouble(), V = f[2].toDouble();
    EXPECT_NEAR(P, VdwPressure(kVdwCO2, T, V), 1e-5 * P);
    EXPECT_EQ(f[3], T > QuartzTransition(P) ? " beta" : " alpha");
  }
  EXPECT_EQ(lines[7], "500, " + Seven(Exports()[1][0]).toLatin1() + ", 100, alpha");
}

TEST_F(ExportTest, ACorrectedRowWithoutAPressureIsWrittenWithoutValues) {
  // Two cm3/mol above b some corrections do not converge: such a row has no
  // volume and no phase in the file.
  ClickRadio(iso->RadioButtonYes);
  Type(iso, "dataEntryV", "44.85");
  Type(iso, "minimum", "0");
  Type(iso, "maximum", "300");
  Type(iso, "interval", "100");
  ClickRadio(iso->RadioButtonYes);
  Type(iso, "Tstart", "20");
  Click(iso, "calculate");
  Click(iso, "Export");
  const QList<QByteArray> lines = dir.Read("44.85.txt").split('\n');
  ASSERT_EQ(lines.size(), 12);
  int without = 0;
  for (int i = 0; i < 4; ++i) {
    if (fw::testing::CellText(iso, "ListBox1", i, 1) == "no conv.") {
      ++without;
      EXPECT_EQ(lines[7 + i], QByteArray::number(100 * i) + ", no conversion");
    } else {
      EXPECT_EQ(lines[7 + i].split(',').size(), 4);
    }
  }
  EXPECT_GT(without, 0);
}

TEST_F(ExportTest, ADensityEntryNamesTheFileByItsMolarVolume) {
  Publish({{kH2O, 1.0}});
  Isochore(true, "1", "0", "100", "50");
  Click(iso, "Export");
  ExpectWritten(iso, "18.01528.txt");
  const QList<QByteArray> lines = dir.Read("18.01528.txt").split('\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[2], "Molar Volume = 18.01528 cm3/mol");
  EXPECT_EQ(lines[3], "Density = 1 g/cm3");
  // The name comes from the number, not from the text typed.
  Publish({{kCO2, 1.0}});
  Isochore(false, " 2.5e1 ", "0", "100", "50");
  Click(iso, "Export");
  ExpectWritten(iso, "25.txt");
}

TEST_F(ExportTest, TheIsothermInCelsiusByteForByte) {
  Isotherm(true, "25", "30", "50", "10");
  Click(therm, "Export");
  ExpectWritten(therm, "298.15.txt");
  QByteArray expected =
      "reference: van der Waals (1873)\n\nTemperature = 298.15 Kelvin\nTemperature = 25 \xB0" "Celsius\n\n"
      "Molar Volume, Density, Pressure\n(cm3/mol), (g/cm3), (MPa)\n"
      "30, no conversion\n40, no conversion\n";
  expected += "50, " + Seven(kMolarMassCO2 / 50).toLatin1() + ", " +
              Seven(Exports()[2][2]).toLatin1() + "\n";
  EXPECT_EQ(dir.Read("298.15.txt"), expected);
  EXPECT_NEAR(Exports()[2][2], VdwPressure(kVdwCO2, 298.15, 50), 1e-9 * VdwPressure(kVdwCO2, 298.15, 50));
}

TEST_F(ExportTest, OnlyTheTableOfThePresentInputsIsWritten) {
  Isochore(false, "100", "0", "100", "50");
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  const QByteArray first = dir.Read("100.txt");

  // Another window's table.
  Isotherm(false, "300", "50", "100", "10");
  Click(iso, "Export");
  ExpectRefused(iso);
  Click(therm, "Export");
  ExpectWritten(therm, "300.txt");

  // The isochore again, then an input changed and typed back.
  Click(iso, "calculate");
  Type(iso, "maximum", "150");
  QFile::remove(dir.Path("100.txt"));
  Click(iso, "Export");
  ExpectRefused(iso);
  EXPECT_FALSE(dir.Exists("100.txt"));
  Type(iso, "maximum", "100.0");  // the same number
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  EXPECT_EQ(dir.Read("100.txt"), first);

  // Twice in a row: the second file replaces the first, no row doubled.
  Click(iso, "Export");
  EXPECT_EQ(dir.Read("100.txt"), first);

  // A mixture published anew with another composition.
  Republish({{kCO2, 0.5}, {kCH4, 0.5}});
  Click(iso, "Export");
  ExpectRefused(iso);
  Republish({{kCO2, 1.0}});
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  EXPECT_EQ(dir.Read("100.txt"), first);
}

TEST_F(ExportTest, AnActivationEndsACorrectedTableButNotAPlainOne) {
  Isochore(false, "100", "0", "100", "50");
  iso->RaiseActivate();
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  ClickRadio(iso->RadioButtonYes);
  Type(iso, "Tstart", "20");
  Click(iso, "calculate");
  iso->RaiseActivate();
  Click(iso, "Export");
  ExpectRefused(iso);
  // The isotherm's activation empties its range: no table until it is typed
  // again.
  Isotherm(false, "300", "50", "100", "10");
  therm->RaiseActivate();
  Click(therm, "Export");
  ExpectRefused(therm);
  Type(therm, "minimum", "50");
  Type(therm, "maximum", "100");
  Type(therm, "interval", "10");
  Click(therm, "Export");
  ExpectWritten(therm, "300.txt");
}

TEST_F(ExportTest, AMolarVolumeAndATemperatureOfOneNumberShareTheFile) {
  Isochore(false, "300", "0", "100", "50");
  Click(iso, "Export");
  ASSERT_TRUE(dir.Read("300.txt").contains("Molar Volume = 300"));
  Isotherm(false, "300", "50", "100", "10");
  Click(therm, "Export");
  EXPECT_TRUE(dir.Read("300.txt").startsWith(
      "reference: van der Waals (1873)\n\nTemperature = 300 Kelvin\n"));
  // A refused export after a written one leaves the file.
  Type(therm, "maximum", "90");
  Click(therm, "Export");
  ExpectRefused(therm);
  EXPECT_TRUE(dir.Read("300.txt").contains("Kelvin"));
}

TEST_F(ExportTest, ATableWithNoRowGivesTheHeaderOnly) {
  Isochore(false, "100", "0", "0.00000000001", "1000000");
  ASSERT_EQ(fw::testing::RowCount(iso, "ListBox1"), 0);
  ASSERT_EQ(LabelText(iso, "warning"), "");
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  EXPECT_EQ(dir.Read("100.txt").count('\n'), 7);
}

TEST_F(ExportTest, TheFileHoldsTheTableOfThePressEvenIfAnotherIsMadeMeanwhile) {
  Isochore(false, "100", "0", "100", "10");
  Click(iso, "Export");
  const QByteArray expected = dir.Read("100.txt");
  Isotherm(false, "300", "50", "100", "10");
  Click(iso, "calculate");
  // While the rows are written, the isotherm makes its table.
  bool pressed = false;
  Globals::SetYieldHook([&] {
    if (pressed) return;
    pressed = true;
    therm->calculate->Press();
  });
  Click(iso, "Export");
  Globals::SetYieldHook({});
  ASSERT_TRUE(pressed);
  ASSERT_EQ(Exports().size(), 3u) << "the isotherm's table is stored now";
  ExpectWritten(iso, "100.txt");
  EXPECT_EQ(dir.Read("100.txt"), expected);
}

TEST_F(ExportTest, ANameThatIsAFolderCannotBeWritten) {
  ASSERT_TRUE(QDir(dir.Path("")).mkdir("100.txt"));
  QFile inside(dir.Path("100.txt/keep"));
  ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
  inside.write("kept");
  inside.close();
  Isochore(false, "100", "0", "100", "50");
  Click(iso, "Export");
  ExpectRefused(iso);
  EXPECT_TRUE(LabelText(iso, "warning").startsWith("file not written: 100.txt (")) << LabelText(iso, "warning").toStdString();
  EXPECT_TRUE(QFileInfo(dir.Path("100.txt")).isDir());
  EXPECT_EQ(dir.Read("100.txt/keep"), "kept");
  EXPECT_EQ(dir.Entries(), QStringList{"100.txt"}) << "no file beside it";
  // Once the name is free the same export succeeds and the message goes.
  QDir(dir.Path("100.txt")).removeRecursively();
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  EXPECT_EQ(LabelText(iso, "warning"), "");
}

TEST_F(ExportTest, AFailedWriteLeavesTheOldFileWhole) {
  // An old file of the name, then a disk that takes no more than 300 bytes
  // per file (a limit root obeys too): the new file cannot be completed.
  QFile old(dir.Path("100.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents\n");
  old.close();
  Isochore(false, "100", "0", "1000", "10");
  ASSERT_EQ(fw::testing::RowCount(iso, "ListBox1"), 101);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 300;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Click(iso, "Export");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  ExpectRefused(iso);
  EXPECT_TRUE(LabelText(iso, "warning").startsWith("file not written: 100.txt (")) << LabelText(iso, "warning").toStdString();
  EXPECT_EQ(dir.Read("100.txt"), "old contents\n");
  EXPECT_EQ(dir.Entries(), QStringList{"100.txt"}) << "no part of the new file is left";
}

TEST_F(ExportTest, AFailedFinalRenameIsAFailureAndLeavesTheOldFileWhole) {
  // The new file is written whole beside the old one; only the last step,
  // putting it in the old one's place, fails.
  QFile old(dir.Path("100.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents\n");
  old.close();
  Isochore(false, "100", "0", "100", "50");
  ASSERT_EQ(fw::testing::RowCount(iso, "ListBox1"), 3);
  {
    const AppendOnlyFolder appendOnly(dir.Path(""));
    if (!appendOnly.Set()) GTEST_SKIP() << "this file system or user cannot make a folder append-only";
    Click(iso, "Export");
  }
  ExpectRefused(iso);
  EXPECT_TRUE(LabelText(iso, "warning").startsWith("file not written: 100.txt (")) << LabelText(iso, "warning").toStdString();
  EXPECT_EQ(dir.Read("100.txt"), "old contents\n");
  // With the folder writable again the export succeeds.
  Click(iso, "Export");
  ExpectWritten(iso, "100.txt");
  EXPECT_TRUE(dir.Read("100.txt").startsWith("reference: van der Waals (1873)\n"));
}

}  // namespace
