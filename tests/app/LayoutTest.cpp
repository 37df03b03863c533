// The title and fluid windows as built: every control where its record puts
// it, with its text, font, colour and container, read back from the live
// window. A slip in a record (a swapped top, a caption without its leading
// blank, a field in the wrong row) shows here.
#include <QFontInfo>

#include "app/App.h"
#include "app/Start1.h"
#include "app/Start2.h"
#include "engine/Core.h"
#include "tests/support/FluidWindow.h"
#include "tests/support/Testing.h"

namespace {

// Selects how CheckControls tests a control's font. None skips every font check, Arial expects the
// font Qt really draws with to be Liberation Sans, and System expects the application's default
// family.
enum class Font { None, Arial, System };

// One expected control. CheckControls matches rows to live controls by position, so the rows of a
// table must stand in creation order. Members that don't apply to a kind only fill the row: colour
// is read for labels and fields, alignment and multiline for labels, picture for canvases.
struct Row {
  const char* name;
  fw::Kind kind;
  int left, top, width, height;
  // A label row with nullptr skips the text comparison. The title window's three long notes use
  // this and are checked by their contents in the title test instead.
  const char* text;  // Text or Caption; nullptr where the control has none
  Font font;
  int size;  // pixel size; 0 where the control has no font of its own
  bool italic;
  std::uint32_t color;  // text colour of labels and fields
  // Only the horizontal part is compared: kAlignCenter must come out centred, and any other value
  // must come out left-aligned.
  int alignment;        // fw::kAlign...
  bool multiline;
  // Compared with the parent widget's object name. Positions stay window coordinates even inside a
  // container: Sum at 90,500 lies in RoundRectangle1, which starts at 80,495.
  const char* parent;   // "" for the window
  const char* picture;  // canvas backdrop; nullptr for none
};

using fw::Kind;
constexpr int L = fw::kAlignDefault;
constexpr int C = fw::kAlignCenter;

// Window coordinates, as recorded; the title widened by 20 about its centre
// (in Liberation Sans "Tamsel W" at 24 pixels is wider than 100).
const Row kStart1[] = {
    {"StaticText1", Kind::Label, 130, 150, 300, 25, "Software Package Ondrel", Font::Arial, 18, false, 0, C, false, "", nullptr},
    {"StaticText2", Kind::Label, 210, 105, 120, 30, "Tamsel W", Font::Arial, 24, false, 0, C, false, "", nullptr},
    {"StaticText3", Kind::Label, 20, 192, 500, 70, nullptr, Font::Arial, 12, true, 0, L, true, "", nullptr},
    {"StaticText4", Kind::Label, 20, 470, 92, 20, "Fluid system:", Font::Arial, 14, false, 0, L, false, "", nullptr},
    {"continue1", Kind::PushButton, 455, 660, 70, 30, "next", Font::Arial, 14, false, 0, L, false, "", nullptr},
    {"StaticText6", Kind::Label, 40, 335, 450, 20,
     "a-values and b-values of individual gases are obtained from critical-point properties", Font::Arial, 12,
     false, 0, L, true, "", nullptr},
    {"StaticText7", Kind::Label, 20, 370, 92, 20, "Mixing rules:", Font::Arial, 14, false, 0, L, false, "", nullptr},
    {"StaticText8", Kind::Label, 20, 275, 73, 20, "Equation:", Font::Arial, 14, false, 0, L, false, "", nullptr},
    {"Canvas1", Kind::Canvas, 120, 275, 152, 50, nullptr, Font::None, 0, false, 0, L, false, "", "EoS_152"},
    {"Canvas2", Kind::Canvas, 120, 370, 162, 50, nullptr, Font::None, 0, false, 0, L, false, "", "amix_162"},
    {"Canvas3", Kind::Canvas, 120, 425, 127, 50, nullptr, Font::None, 0, false, 0, L, false, "", "bmix_127"},
    {"Canvas4", Kind::Canvas, 30, 495, 488, 30, nullptr, Font::None, 0, false, 0, L, false, "", "gases_488"},
    {"Label1", Kind::Label, 20, 535, 213, 18, "Theoretical thermodynamic derivations:", Font::Arial, 10, false, 0, L,
     true, "", nullptr},
    {"Label2", Kind::Label, 30, 620, 480, 40, nullptr, Font::Arial, 10, true, 0, L, true, "", nullptr},
    {"Label3", Kind::Label, 30, 555, 480, 30, nullptr, Font::Arial, 10, true, 0, L, true, "", nullptr},
    {"Label4", Kind::Label, 20, 600, 227, 18, "Thermodynamic data ideal gases:", Font::Arial, 10, false, 0, L, true,
     "", nullptr},
    {"Canvas5", Kind::Canvas, 0, 0, 354, 74, nullptr, Font::None, 0, false, 0, L, false, "", "Logo"},
    {"Rectangle1", Kind::Rectangle, 0, 74, 540, 2, nullptr, Font::None, 0, false, 0, L, false, "", nullptr},
    {"StaticText13", Kind::Label, 380, 28, 123, 15, "modification 04/2025", Font::Arial, 12, false, 0, C, false, "",
     nullptr},
};

// A composition field, expected empty with black text. The eleven fields differ only in name and
// top, with tops from 90 to 440 in steps of 35; each shares its top with the gas picture to its
// left.
Row Field(const char* name, int top) {
  return {name, Kind::TextField, 85, top, 150, 25, "", Font::Arial, 16, false, 0x000000, L, false, "", nullptr};
}
// The formula picture beside a field. The width differs from row to row because CheckControls
// demands that the picture be exactly as large as its control, so a new picture must be 25 high
// and its width must be given here.
Row GasLabel(const char* name, int top, int width, const char* picture) {
  return {name, Kind::Canvas, 20, top, width, 25, nullptr, Font::None, 0, false, 0, L, false, "", picture};
}
// A procedure button. The caption is compared exactly, so the leading blank has to be in the
// string passed in. On screen the tops run from 60 to 420 in steps of 30, whatever the order of
// the rows below.
Row Radio(const char* name, int top, int width, const char* caption) {
  return {name, Kind::RadioButton, 320, top, width, 20, caption, Font::Arial, 14, false, 0, L, false, "", nullptr};
}

// The rows follow creation order, not screen order: CH4 stands at top 405 but is the third field
// built. The keyboard test below lists the same sequence without the controls that take no focus,
// so moving a control in the window means changing both lists.
const Row kStart2[] = {
    {"RoundRectangle1", Kind::RoundRectangle, 80, 495, 160, 35, nullptr, Font::None, 0, false, 0, L, false, "", nullptr},
    {"Sum", Kind::Label, 90, 500, 140, 25, "0", Font::Arial, 16, false, 0, L, false, "RoundRectangle1", nullptr},
    {"StaticText1", Kind::Label, 20, 20, 165, 22, "Fluid Composition", Font::Arial, 18, false, 0, L, false, "", nullptr},
    {"StaticText2", Kind::Label, 20, 55, 265, 20, "amount-of-substance fraction (\"mole\"-fraction: 0 to 1)",
     Font::Arial, 11, false, 0, L, false, "", nullptr},
    Field("H2Onumber", 90),
    Field("CO2number", 125),
    Field("CH4number", 405),
    Field("N2number", 160),
    Field("C2H6number", 440),
    Field("H2Snumber", 195),
    Field("NH3number", 230),
    Field("H2number", 265),
    Field("O2number", 300),
    Field("COnumber", 335),
    {"StaticText3", Kind::Label, 20, 500, 45, 22, "sum:", Font::Arial, 16, false, 0, L, false, "", nullptr},
    {"Clear", Kind::PushButton, 235, 20, 50, 20, "clear", Font::Arial, 12, true, 0, L, false, "", nullptr},
    Field("Arnumber", 370),
    GasLabel("Canvas1", 125, 40, "CO2_40"),
    GasLabel("Canvas2", 90, 39, "H2O_39"),
    GasLabel("Canvas3", 160, 27, "N2_27"),
    GasLabel("Canvas4", 195, 37, "H2S_37"),
    GasLabel("Canvas5", 230, 38, "NH3_38"),
    GasLabel("Canvas6", 265, 27, "H2_27"),
    GasLabel("Canvas7", 300, 29, "O2_29"),
    GasLabel("Canvas8", 335, 33, "CO_33"),
    GasLabel("Canvas9", 370, 30, "Ar_30"),
    GasLabel("Canvas10", 405, 39, "CH4_39"),
    GasLabel("Canvas11", 440, 45, "C2H6_45"),
    {"StaticText4", Kind::Label, 320, 20, 200, 22, "Calculation procedure", Font::Arial, 18, false, 0, L, false, "",
     nullptr},
    {"Continue1", Kind::PushButton, 480, 510, 65, 30, "next", Font::Arial, 14, false, 0, L, false, "", nullptr},
    Radio("ChemicalPotentials", 420, 160, " Chemical potentials"),
    Radio("CriticalPoint", 360, 115, " Critical Point"),
    Radio("Spinodal", 330, 90, " Spinodal"),
    Radio("MolarVolumes", 120, 130, " Molar Volumes"),
    Radio("Pressures", 60, 100, " Pressures"),
    Radio("Temperatures", 90, 125, " Temperatures"),
    Radio("Fugacities", 210, 100, " Fugacities"),
    Radio("Activities", 240, 90, " Activities"),
    Radio("Homogenisation", 270, 214, " Homogenization conditions"),
    Radio("LiquidVapour", 300, 200, " Liquid-Vapour equilibria"),
    Radio("Thermodynamics", 390, 210, " Thermodynamic Properties"),
    {"Warning2", Kind::Label, 340, 460, 170, 20, "", Font::System, 12, false, 0xFF0000, L, true, "", nullptr},
    {"Rectangle1", Kind::Rectangle, 300, 20, 2, 510, nullptr, Font::None, 0, false, 0, L, false, "", nullptr},
    {"Rectangle2", Kind::Rectangle, 20, 480, 220, 2, nullptr, Font::None, 0, false, 0, L, false, "", nullptr},
    Radio("Isochores", 150, 100, " Isochores"),
    Radio("Isotherms", 180, 100, " Isotherms"),
    {"Label1", Kind::Label, 320, 505, 130, 30, "if composition is changed, click next to continue", Font::Arial, 10,
     true, 0, L, true, "", nullptr},
};

// Splits a 0xRRGGBB value into its three bytes and makes an opaque colour. 0xFF0000, used for
// Warning2, gives 255, 0, 0, which is red.
QColor Rgb(std::uint32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// Walks the rows and the window's control list side by side. The window must be freshly opened,
// since fields are expected empty and radio buttons off. A failed ASSERT leaves only this helper,
// not the calling test, so the checks after the call still run.
void CheckControls(const fw::Window* w, const Row* rows, std::size_t count) {
  // Stops here on a wrong count, because the loop indexes the control list by row number and could
  // run past its end.
  ASSERT_EQ(w->Controls().size(), count) << "controls built";
  for (std::size_t i = 0; i < count; ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.name);
    const fw::Control* c = w->Controls()[i];
    // A wrong name ends the comparison: once one control is missing or moved, the later rows would
    // be held against the wrong controls and bury the real cause in failures.
    ASSERT_EQ(c->Name(), QLatin1String(r.name)) << "creation order";
    EXPECT_EQ(c->ControlKind(), r.kind);
    EXPECT_EQ(c->Left(), r.left);
    EXPECT_EQ(c->Top(), r.top);
    EXPECT_EQ(c->Width(), r.width);
    EXPECT_EQ(c->Height(), r.height);
    EXPECT_TRUE(c->Visible());
    EXPECT_TRUE(c->Enabled());
    // A control placed directly in the window has the content widget as its parent, which is
    // mapped to the empty name used in the rows. Any other parent is reported by its object name.
    const QWidget* parent = c->Widget()->parentWidget();
    EXPECT_EQ(parent == w->Content() ? QString() : parent->objectName(), QLatin1String(r.parent));

    const QWidget* widget = c->Widget();
    if (r.font != Font::None) {
      EXPECT_EQ(widget->font().pixelSize(), r.size);
      EXPECT_EQ(widget->font().italic(), r.italic);
      EXPECT_FALSE(widget->font().bold());
      EXPECT_FALSE(widget->font().underline());
      if (r.font == Font::Arial) {
        // QFontInfo gives the family Qt matched on this machine, whereas font().family() gives
        // only the one asked for. The check therefore needs Liberation Sans to be installed where
        // the tests run.
        EXPECT_EQ(QFontInfo(widget->font()).family(), "Liberation Sans");
      } else {
        EXPECT_EQ(widget->font().family(), QApplication::font().family());
      }
    }
    // The class of the live control picks the remaining checks, not the row's kind, which was
    // compared above. Rectangles and round rectangles match no branch and are done after geometry,
    // state and parent.
    if (auto* label = dynamic_cast<const fw::Label*>(c)) {
      if (r.text) {
        EXPECT_EQ(label->Text(), QString::fromUtf8(r.text));
      }
      EXPECT_EQ(label->palette().color(QPalette::WindowText), Rgb(r.color));
      // The mask drops the vertical flags, so a label may be aligned at any height without failing
      // here.
      EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                r.alignment == C ? Qt::AlignHCenter : Qt::AlignLeft);
      EXPECT_EQ(label->wordWrap(), r.multiline);
    } else if (auto* field = dynamic_cast<const fw::TextField*>(c)) {
      EXPECT_EQ(field->Text(), QString::fromUtf8(r.text));
      // An edit field draws its text with the Text role and its background with Base, while a
      // label uses WindowText. Checking the wrong role would read a colour that isn't on screen.
      EXPECT_EQ(field->palette().color(QPalette::Text), Rgb(r.color));
      EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white));
      EXPECT_TRUE(field->hasFrame());
      EXPECT_FALSE(field->isReadOnly());
    } else if (auto* button = dynamic_cast<const fw::PushButton*>(c)) {
      EXPECT_EQ(button->Caption(), QString::fromUtf8(r.text));
    } else if (auto* radio = dynamic_cast<const fw::RadioButton*>(c)) {
      EXPECT_EQ(radio->Caption(), QString::fromUtf8(r.text));
      // No procedure may be preselected when the window opens.
      EXPECT_FALSE(radio->Value());
    } else if (auto* canvas = dynamic_cast<const fw::Canvas*>(c)) {
      EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
      const QPixmap picture = fw::Picture(QString::fromLatin1(r.picture));
      // Without the picture the two checks below would say nothing useful, so the comparison ends
      // here. The rows after it then go unchecked too.
      ASSERT_FALSE(picture.isNull()) << "the program's pictures are built with it";
      // Equal cache keys mean that both pixmaps share the same image data. This is stricter than
      // looking alike: a canvas holding its own scaled or reloaded copy would fail.
      EXPECT_EQ(canvas->Backdrop().cacheKey(), picture.cacheKey());
      // The picture has to match the control pixel for pixel, so nothing needs to be scaled or cut
      // off.
      EXPECT_EQ(picture.size(), QSize(r.width, r.height));
    }
  }
}

using Layout = fluid_window::FluidWindowTest;

// Compares the whole window with its table first, then checks what the table leaves out: the three
// notes with nullptr as text, the default button and the title bar buttons.
TEST_F(Layout, TitleWindowControlsStandAsRecorded) {
  Start1* w = fw::ImplicitInstance<Start1>::Get();
  CheckControls(w, kStart1, std::size(kStart1));
  // The references: two entries, then one of two lines, then one of three;
  // continuation lines indented by two blanks.
  EXPECT_EQ(w->StaticText3->Text().count('\r'), 2);
  EXPECT_TRUE(w->StaticText3->Text().contains("(1873)"));
  EXPECT_TRUE(w->StaticText3->Text().contains("(2009)"));
  EXPECT_TRUE(w->StaticText3->Text().contains("Ondrel"));
  // Lines are separated by a carriage return, so one of them makes two lines. Label2 below has two
  // and hence three lines.
  EXPECT_EQ(w->Label3->Text().count('\r'), 1);
  EXPECT_TRUE(w->Label3->Text().contains("1986"));
  EXPECT_EQ(w->Label2->Text().count('\r'), 2);
  EXPECT_TRUE(w->Label2->Text().contains("1979"));
  for (const fw::Label* l : {w->StaticText3, w->Label2, w->Label3}) {
    // The first line always begins an entry and is never indented, so mid(1) leaves it out.
    for (const QString& line : l->Text().split('\r').mid(1)) {
      // The second entry of StaticText3 starts on this line and therefore carries no indent.
      if (line.contains("(2009)")) continue;  // a new entry
      // Exactly two blanks are required: the line must start with two, and its third character
      // must not be another.
      EXPECT_TRUE(line.startsWith("  ") && line[2] != ' ') << line.toStdString();
    }
  }
  EXPECT_EQ(w->DefaultButton(), w->continue1);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowFullscreenButtonHint);
}

TEST_F(Layout, FluidWindowControlsStandAsRecorded) {
  Start2* w = fw::ImplicitInstance<Start2>::Get();
  CheckControls(w, kStart2, std::size(kStart2));
  EXPECT_EQ(w->windowTitle(), "Fluid");
  EXPECT_EQ(w->Width(), 560);
  EXPECT_EQ(w->Height(), 550);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowFullscreenButtonHint);
  // Return presses "next", the later of the two default marks, never "clear".
  EXPECT_EQ(w->DefaultButton(), w->Continue1);
}

// Both windows of the shell are fixed at their size, white, with a close
// button and the menu bar; they differ in their buttons and default button.
TEST_F(Layout, ShellWindowsAreFixedAtTheirSize) {
  // What is expected of one window. The loop holds most of it against the window's record, and
  // title and size also against the live window, so a record that was not applied shows up as
  // well.
  struct Case {
    const fw::Window* window;
    const char* className;
    const char* title;
    int width, height;
    bool minimize, fullScreen;
    const char* defaultButton;
  };
  const Case cases[] = {
      {fw::ImplicitInstance<Start1>::Get(), "Start1", "Start", 540, 700, false, true, "continue1"},
      {fw::ImplicitInstance<Start2>::Get(), "Start2", "Fluid", 560, 550, true, false, "Continue1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // The record is the window's declared description. Checking it directly covers properties such
    // as the size limits and the background colour, which the other tests here don't read.
    const fw::WindowRecord& r = c.window->Record();
    EXPECT_STREQ(r.className, c.className);
    EXPECT_STREQ(r.title, c.title);
    EXPECT_EQ(c.window->windowTitle(), QString::fromLatin1(c.title));
    EXPECT_EQ(c.window->Width(), c.width);
    EXPECT_EQ(c.window->Height(), c.height);
    // Least and greatest size both equal the actual size, 540 by 700 for Start1 for example, which
    // together leaves no room to resize.
    EXPECT_EQ(QSize(r.minimumWidth, r.minimumHeight), QSize(c.width, c.height));
    EXPECT_EQ(QSize(r.maximumWidth, r.maximumHeight), QSize(c.width, c.height));
    EXPECT_FALSE(r.resizeable);
    EXPECT_TRUE(r.hasCloseButton);
    EXPECT_FALSE(r.hasMaximizeButton);
    EXPECT_EQ(r.hasMinimizeButton, c.minimize);
    EXPECT_EQ(r.hasFullScreenButton, c.fullScreen);
    EXPECT_TRUE(r.visible);
    EXPECT_TRUE(r.menuBarVisible);
    EXPECT_TRUE(r.hasBackgroundColor);
    EXPECT_EQ(r.backgroundColor, 0xFFFFFFu);
    EXPECT_STREQ(r.defaultButton, c.defaultButton);
  }
}

// The whole keyboard order, where the platform lets buttons take the focus:
// the fields (CH4 third, C2H6 fifth), "clear", Ar, "next", then the radio
// buttons in their own order, not their order on screen.
TEST_F(Layout, FluidWindowKeyboardOrderRunsThroughEveryControlThatTakesTheFocus) {
  Start2* w = fw::ImplicitInstance<Start2>::Get();
  const char* const order[] = {
      "H2Onumber", "CO2number",  "CH4number",   "N2number",      "C2H6number",     "H2Snumber",
      "NH3number", "H2number",   "O2number",    "COnumber",      "Clear",          "Arnumber",
      "Continue1", "ChemicalPotentials", "CriticalPoint", "Spinodal", "MolarVolumes", "Pressures",
      "Temperatures", "Fugacities", "Activities", "Homogenisation", "LiquidVapour", "Thermodynamics",
      "Isochores", "Isotherms"};
  // Follows Qt's focus chain to the next widget that Tab can reach, passing over labels, canvases
  // and the like. The chain is a ring, so the walk also ends when it comes back to where it
  // started.
  auto next = [](QWidget* from) {
    QWidget* n = from->nextInFocusChain();
    while (n != from && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
    return n;
  };
  // The walk starts on the first name of the list, which is why the loop begins at index 1.
  QWidget* at = w->Find<fw::TextField>("H2Onumber");
  for (std::size_t i = 1; i < std::size(order); ++i) {
    SCOPED_TRACE(order[i]);
    fw::Control* expected = w->FindControl(order[i]);
    ASSERT_NE(expected, nullptr);
    // The position is not advanced for a skipped button. next() passes over the same button by the
    // same policy test, so list and chain stay in step.
    if (!(expected->Widget()->focusPolicy() & Qt::TabFocus)) continue;  // buttons without keyboard focus
    at = next(at);
    EXPECT_EQ(at, expected->Widget());
  }
}

}  // namespace
