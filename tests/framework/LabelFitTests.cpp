// What a one-line label shows of a text wider than itself: the whole text at
// a smaller size, never cut at its edge, where a right-aligned number would
// lose its sign or its first digit.
#include <QFontMetrics>

#include "tests/support/Testing.h"

namespace {

using fw::Kind;

constexpr fw::WindowRecord kResultWindow{
    .className = "ResultWindow",
    .title = "Results",
    .width = 400,
    .height = 160,
};

// A result label of the pressures window (right-aligned, 100 pixels, Arial
// 16), a left-aligned one of the same size, and a multiline message.
constexpr fw::ControlRecord kResultControls[] = {
    {.kind = Kind::Label, .name = "right", .left = 230, .top = 10, .width = 100, .height = 25, .text = "",
     .fontName = "Arial", .fontSize = 16, .textAlignment = fw::kAlignRight},
    {.kind = Kind::Label, .name = "left", .left = 20, .top = 40, .width = 100, .height = 25, .text = "",
     .fontName = "Arial", .fontSize = 16},
    {.kind = Kind::Label, .name = "message", .left = 20, .top = 80, .width = 100, .height = 60, .text = "",
     .fontName = "Arial", .fontSize = 12, .multiline = true},
};

class ResultWindow : public fw::Window {
 public:
  ResultWindow() : fw::Window(kResultWindow, kResultControls) {}
};

class LabelFit : public ::testing::Test {
 protected:
  void SetUp() override {
    w = fw::ImplicitInstance<ResultWindow>::Get();
    fw::testing::ProcessEvents();
  }
  void TearDown() override { fw::testing::CloseAllWindows(); }
  fw::Label* Label(const char* name) const { return w->Find<fw::Label>(QString::fromLatin1(name)); }
  ResultWindow* w = nullptr;
};

int Room(const fw::Label* label) { return label->contentsRect().width(); }

TEST_F(LabelFit, ANumberWiderThanItsLabelIsDrawnWholeAtASmallerSize) {
  // The excess molar volume of water with a trace of nitrogen, and pressures
  // at densities or temperatures of extreme size: wider than the label at
  // 16 pixels.
  for (const char* name : {"right", "left"}) {
    for (const char* number : {"-0.0003392732", "9.516221e-299", "-2.572508e-195", "1.364928e+299"}) {
      SCOPED_TRACE(std::string(name) + " " + number);
      fw::Label* label = Label(name);
      const QString text = QString::fromLatin1(number);
      label->SetText(QString());  // back at the recorded size
      ASSERT_EQ(label->font().pixelSize(), 16);
      ASSERT_GT(label->fontMetrics().horizontalAdvance(text), Room(label)) << "the case needs a wide text";

      label->SetText(text);
      fw::testing::ProcessEvents();
      EXPECT_EQ(label->Text(), text);
      EXPECT_EQ(label->text(), text) << "drawn whole, not shortened";
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), Room(label));
      EXPECT_TRUE(label->TextFits());
      EXPECT_LT(label->font().pixelSize(), 16);
      EXPECT_GE(label->font().pixelSize(), fw::Label::kMinimumTextPixels);
      EXPECT_EQ(label->toolTip(), text);
    }
  }
}

TEST_F(LabelFit, ATextThatFitsKeepsTheRecordedSizeAgain) {
  fw::Label* label = Label("right");
  label->SetText(QStringLiteral("-0.0003392732"));
  label->SetText(QStringLiteral("15.22275"));
  EXPECT_EQ(label->text(), QStringLiteral("15.22275"));
  EXPECT_EQ(label->font().pixelSize(), 16);
  EXPECT_TRUE(label->toolTip().isEmpty());
  label->SetText(QString());
  EXPECT_EQ(label->font().pixelSize(), 16);
}

TEST_F(LabelFit, AMultilineLabelWrapsAtItsRecordedSize) {
  fw::Label* label = Label("message");
  const QString message = QStringLiteral("warning: put a number for temperature and pressure");
  label->SetText(message);
  EXPECT_EQ(label->text(), message);
  EXPECT_EQ(label->font().pixelSize(), 12);
  EXPECT_TRUE(label->TextFits());
}

}  // namespace
