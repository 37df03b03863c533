// What a radio button shows and tells: a caption too wide for its button is
// drawn whole at a smaller size (never cut at the edge), and assistive
// technologies see a radio button named by its caption.
#include <QAccessible>
#include <QImage>
#include <QStyleOptionButton>

#include "tests/support/Testing.h"

namespace {

using fw::Kind;

constexpr fw::WindowRecord kRootWindow{
    .className = "RootWindow",
    .title = "Roots",
    .width = 460,
    .height = 200,
};

// The root group of the molar-volumes window: three 200-pixel buttons,
// 14-pixel italic Arial, empty until a calculation offers its roots.
constexpr fw::ControlRecord kRootControls[] = {
    {.kind = Kind::GroupBox, .name = "GroupBox2", .left = 20, .top = 10, .width = 420, .height = 110,
     .text = "Molar Volume: select mathematical solution*", .fontName = "Arial", .fontSize = 14,
     .italic = true},
    {.kind = Kind::RadioButton, .name = "Choice0", .left = 35, .top = 40, .width = 200, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true},
    {.kind = Kind::RadioButton, .name = "Choice1", .left = 35, .top = 65, .width = 200, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true},
    {.kind = Kind::RadioButton, .name = "Choice2", .left = 35, .top = 90, .width = 200, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 14, .italic = true},
    {.kind = Kind::PushButton, .name = "unnamed", .left = 250, .top = 40, .width = 60, .height = 20,
     .parent = "GroupBox2", .text = "", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::GroupBox, .name = "GroupBox3", .left = 20, .top = 130, .width = 100, .height = 60,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 14, .italic = true},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 30, .top = 150, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .value = 1},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 30, .top = 170, .width = 80, .height = 17,
     .parent = "GroupBox3", .text = " \u02DACelsius", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::RadioButton, .name = "narrow", .left = 140, .top = 150, .width = 60, .height = 17,
     .text = "", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::PushButton, .name = "calculate", .left = 250, .top = 140, .width = 100, .height = 30,
     .text = "calculate", .fontName = "Arial", .fontSize = 16},
};

class RootWindow : public fw::Window {
 public:
  RootWindow() : fw::Window(kRootWindow, kRootControls) {}
};

class RadioCaption : public ::testing::Test {
 protected:
  void SetUp() override {
    w = fw::ImplicitInstance<RootWindow>::Get();
    fw::testing::ProcessEvents();
  }
  void TearDown() override { fw::testing::CloseAllWindows(); }
  fw::RadioButton* Radio(const char* name) const { return w->Find<fw::RadioButton>(QString::fromLatin1(name)); }
  RootWindow* w = nullptr;
};

// The room the style gives a caption, from the start of its text to the
// button's right edge.
int Room(const fw::RadioButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  const QRect contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
  return button->width() - contents.left();
}

// The rightmost column of the button's picture that holds ink (text or
// indicator), or -1.
int LastInkedColumn(const QImage& image) {
  const QRgb background = image.pixel(image.width() - 1, 0);
  for (int x = image.width() - 1; x >= 0; --x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < qGray(background) - 60) return x;
  return -1;
}

// At 10 MPa and 1e-10 K the molar-volumes window offers this complex root;
// at its recorded 14 pixels it is wider than the button, and cut at the
// edge it would lose "·i" and read as a real root.
TEST_F(RadioCaption, AComplexRootTooWideForItsButtonIsDrawnWholeAtASmallerSize) {
  const QString root = QString::fromUtf8(" 3.910294e-11 and -171.5426\u00B7i");
  fw::RadioButton* choice = Radio("Choice1");
  const QFontMetrics recorded(choice->font());
  ASSERT_GT(recorded.horizontalAdvance(root), Room(choice)) << "the case needs a caption that does not fit";

  choice->SetCaption(root);
  fw::testing::ProcessEvents();
  EXPECT_EQ(choice->Caption(), root);
  EXPECT_EQ(choice->text(), root) << "drawn whole, not shortened";
  const int pixels = choice->font().pixelSize();
  EXPECT_LT(pixels, 14);
  EXPECT_GE(pixels, fw::RadioButton::kMinimumCaptionPixels);
  EXPECT_TRUE(choice->font().italic());
  EXPECT_EQ(choice->font().family(), QFontInfo(choice->font()).family());
  EXPECT_LE(QFontMetrics(choice->font()).horizontalAdvance(root), Room(choice));
  EXPECT_EQ(choice->toolTip(), root);

  // In the picture the text ends before the button's right edge.
  const QImage picture = choice->grab().toImage();
  const int last = LastInkedColumn(picture);
  EXPECT_GT(last, Room(choice) / 2);
  EXPECT_LT(last, choice->width() - 1);
  const QByteArray where = qgetenv("TAMSEL_GRAB_DIR");
  if (!where.isEmpty()) w->grab().save(QString::fromLocal8Bit(where) + "/RootCaption.png");
}

// A caption that fits keeps the recorded size and has no tooltip, also
// after a wider one; the widest root a calculation can offer still fits.
TEST_F(RadioCaption, FittingCaptionsKeepTheirSizeAndTheWidestRootStillFits) {
  fw::RadioButton* choice = Radio("Choice0");
  choice->SetCaption(QString::fromUtf8(" -1.797693e+308 and -1.797693e+308\u00B7i"));
  EXPECT_TRUE(choice->CaptionFits());
  EXPECT_EQ(choice->text(), choice->Caption());
  EXPECT_GE(choice->font().pixelSize(), fw::RadioButton::kMinimumCaptionPixels);

  choice->SetCaption(QStringLiteral(" 24595.32"));
  EXPECT_EQ(choice->font().pixelSize(), 14);
  EXPECT_EQ(choice->toolTip(), QString());
  EXPECT_EQ(Radio("Kelvin")->font().pixelSize(), 12);
  EXPECT_EQ(Radio("Celsius")->font().pixelSize(), 12);
  EXPECT_EQ(Radio("Celsius")->toolTip(), QString());
}

// Where even the smallest size is too wide, the middle gives way to a
// visible ellipsis, both ends stay, and the tooltip holds the whole caption.
TEST_F(RadioCaption, ACaptionBeyondTheSmallestSizeIsShortenedVisiblyInTheMiddle) {
  fw::RadioButton* narrow = Radio("narrow");
  const QString caption = QString::fromUtf8(" 3.910294e-11 and -171.5426\u00B7i");
  narrow->SetCaption(caption);
  EXPECT_EQ(narrow->font().pixelSize(), fw::RadioButton::kMinimumCaptionPixels);
  EXPECT_TRUE(narrow->text().contains(QChar(0x2026))) << narrow->text().toStdString();
  EXPECT_TRUE(narrow->text().endsWith(QString::fromUtf8("\u00B7i"))) << narrow->text().toStdString();
  EXPECT_EQ(narrow->Caption(), caption);
  EXPECT_EQ(narrow->toolTip(), caption);
}

// Assistive technologies: a radio button is a radio button (not a check
// box), named by its caption; a button without a caption has no name,
// never the caption of the group box around it.
TEST_F(RadioCaption, AssistiveTechnologiesSeeRadioButtonsNamedByTheirCaptions) {
  struct Case {
    const char* control;
    QAccessible::Role role;
    const char* name;
    bool checked;
  };
  const Case cases[] = {
      {"Kelvin", QAccessible::RadioButton, "Kelvin", true},
      {"Celsius", QAccessible::RadioButton, "\u02DACelsius", false},
      {"Choice0", QAccessible::RadioButton, "", false},
      {"unnamed", QAccessible::Button, "", false},
      {"calculate", QAccessible::Button, "calculate", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w->FindControl(c.control)->Widget());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), c.role);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(a->state().checked, c.checked);
    EXPECT_EQ(a->state().checkable, c.role == QAccessible::RadioButton);
  }

  // A root offered later names its button; the state follows a click.
  fw::RadioButton* choice = Radio("Choice2");
  choice->SetCaption(QStringLiteral(" 24595.32"));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(choice);
  EXPECT_EQ(a->text(QAccessible::Name), "24595.32");
  ASSERT_NE(a->actionInterface(), nullptr);
  a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(choice->Value());
  EXPECT_TRUE(a->state().checked);
}

}  // namespace
