// The explanation of the quartz correction, opened from the isochore window.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "framework/Pictures.h"
#include "procedures/isochores/ExplainQtz.h"
#include "procedures/isochores/IsochoreWindow.h"
#include "tests/procedures/isochores/Support.h"
#include "tests/support/Testing.h"

namespace {

using namespace isochores_test;
using fw::testing::Click;
using fw::testing::LabelText;

// Opens the explanation by clicking the isochore window's button, as a user would, and checks that
// a single window of fixed texts and a picture comes up, stays and can be reopened. Each test
// starts from a reset state with pure CO2 published and the isochore window activated. The
// explanation is looked up with IfOpen after a click, so a test can tell the same window from a
// missing one.
class ExplainQtzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    Publish({{kCO2, 1.0}});
    w = fw::ImplicitInstance<IsochoreWindow>::Get();
    w->RaiseActivate();
  }
  void TearDown() override {
    fw::testing::CloseAllWindows();
    ResetState();
  }
  IsochoreWindow* w = nullptr;
};

TEST_F(ExplainQtzTest, OneWindowOfTextsAndPictureThatTheIsochoreWindowLeavesOpen) {
  Click(w, "ExplanationV");
  ExplainQtz* e = fw::ImplicitInstance<ExplainQtz>::IfOpen();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isVisible());
  Click(w, "ExplanationV");
  EXPECT_EQ(fw::ImplicitInstance<ExplainQtz>::IfOpen(), e) << "still one window";
  w->RaiseActivate();
  EXPECT_EQ(fw::ImplicitInstance<ExplainQtz>::IfOpen(), e) << "the isochore window leaves it open";

  EXPECT_EQ(e->windowTitle(), "Information Isochore Correction");
  ExpectFixedFrame(e, QSize(540, 530));
  EXPECT_EQ(LabelText(e, "StaticText1"),
            "The change in molar volume of solid quartz along an isochore results in a modification of the density "
            "of an entrapped fluid. The starting point may correspond to a homogenization temperature that defines "
            "the density at these conditions (left image). Alternatively, the starting point may be specific "
            "trapping conditions at higher T-P (right image). The latter also results in a modification of "
            "homogenization temperature.");
  // The source text parts its lines with a carriage return, not a line feed. The count is asserted
  // first because the indexes below would run past the end of a shorter list.
  const QStringList source = LabelText(e, "StaticText2").split('\r');
  ASSERT_EQ(source.size(), 3);
  EXPECT_TRUE(source[0].startsWith("Molar Volume of quartz according to "));
  EXPECT_TRUE(source[0].endsWith("(1985)"));
  EXPECT_TRUE(source[1].endsWith("equation of state of quartz."));
  EXPECT_TRUE(source[2].endsWith(", v.70, 782-793."));
  EXPECT_FALSE(e->IsEventImplemented("Activate"));
  EXPECT_FALSE(e->IsEventImplemented("Layout"));
  for (const char* l : {"StaticText1", "StaticText2"}) {
    const fw::Label* label = e->Find<fw::Label>(l);
    // The text is wrapped at the label's real width in a rectangle of ample height (1000), so the
    // height found is what the text needs; a text taller than its label would be cut off.
    const QRect r = label->fontMetrics().boundingRect(QRect(0, 0, label->Width(), 1000), Qt::TextWordWrap,
                                                      label->Text());
    EXPECT_LE(r.height(), label->Height()) << l;
  }
  const fw::PictureInfo* info = fw::FindPicture("Vcorrection");
  ASSERT_NE(info, nullptr);
  // The picture file need not be on this machine: a backdrop is expected exactly when the file
  // exists.
  const bool available = QFile::exists(fw::PictureFolder() + "/" + QString::fromLatin1(info->file));
  EXPECT_EQ(e->Canvas1->HasBackdrop(), available);
  EXPECT_FALSE(Grab(e).isNull());

  // Closed, it comes back the same.
  e->Close();
  // Lets the closing finish before the button is pressed again; from here on the window is looked
  // up anew and e is not used.
  fw::testing::ProcessEvents();
  Click(w, "ExplanationV");
  ExplainQtz* again = fw::ImplicitInstance<ExplainQtz>::IfOpen();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(LabelText(again, "StaticText1"), QString::fromUtf8(isochores::kExplainQtzText));
  EXPECT_EQ(LabelText(again, "StaticText2"), QString::fromUtf8(isochores::kExplainQtzSource));
  EXPECT_EQ(again->Canvas1->HasBackdrop(), available);
}

TEST_F(ExplainQtzTest, WithoutItsPictureTheTextsStillShow) {
  QTemporaryDir empty;
  const QString folder = fw::PictureFolder();
  fw::SetPictureFolder(empty.path());
  // A picture loaded by an earlier test could otherwise still be served from memory, and the empty
  // folder would go unnoticed.
  fw::ForgetLoadedPictures();
  Click(w, "ExplanationV");
  ExplainQtz* e = fw::ImplicitInstance<ExplainQtz>::IfOpen();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->Canvas1->HasBackdrop());
  EXPECT_TRUE(LabelText(e, "StaticText1").startsWith("The change in molar volume"));
  fw::SetPictureFolder(folder);
  fw::ForgetLoadedPictures();
}

}  // namespace
