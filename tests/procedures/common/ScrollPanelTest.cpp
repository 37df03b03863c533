// The tall-window layout: a panel of 620 x 940 moved by a bar at the right
// edge of a window 635 wide and 400 to 940 high.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/Framework.h"
#include "procedures/common/ScrollPanel.h"
#include "tests/support/Testing.h"

namespace {

// Builds a small window with the tall panel, one label on it and a scroll bar, and checks the two
// movements that ScrollPanel links. A change of the bar's value shifts the panel up by that value;
// a change of the window's height sets the bar's length and range. Both handlers go through a
// ScrollPanel made from the same two controls, so panel and bar must still agree after either of
// them.
constexpr fw::WindowRecord kRecord = proc::ScrollPanelWindowRecord({
    .className = "TallWindow",
    .title = "Tall",
    .width = 635,
    .height = 700,
    .minimumHeight = 400,
    .maximumHeight = 940,
});

// The numbers fit the opening height of 700: the bar's range is 940 - 700 = 240 and its length 700
// - 15 = 685. The label names Rectangle1 as its parent, which is why it moves along.
constexpr fw::ControlRecord kControls[] = {
    {.kind = fw::Kind::Rectangle, .name = "Rectangle1", .left = 0, .top = 0, .width = 620, .height = 940,
     .borderThickness = 0},
    {.kind = fw::Kind::Label, .name = "Iterations", .left = 170, .top = 890, .width = 430, .height = 20,
     .parent = "Rectangle1", .text = "bottom line"},
    {.kind = fw::Kind::ScrollBar, .name = "ScrollBar1", .left = 620, .top = 0, .width = 15, .height = 685,
     .value = 0, .minimumValue = 0, .maximumValue = 240, .lineStep = 1, .pageStep = 700,
     .allowLiveScrolling = false},
};

class TallWindow : public fw::Window {
 public:
  TallWindow() : fw::Window(kRecord, kControls) {}
  FW_CONTROL(fw::Rectangle, Rectangle1);
  FW_CONTROL(fw::Label, Iterations);
  FW_CONTROL(fw::ScrollBar, ScrollBar1);
  int resizes = 0;

  // Made anew for each call from the two control pointers, so the scroll position lives in the
  // controls alone.
  proc::ScrollPanel Panel() const { return {Rectangle1, ScrollBar1}; }
  void Event_Resizing() override {
    ++resizes;
    Panel().Resize(Height());
  }

 protected:
  void AttachHandlers() override {
    ScrollBar1->OnValueChanged([this] { Panel().Scroll(); });
  }
};

// Sets the height of the window's content area as the user's drag would.
void SetContentHeight(TallWindow* w, int height) {
  // Height() is the content's height and height() the widget's; their difference is added back, so
  // the content, not the widget, gets the wanted height.
  w->resize(w->width(), w->height() - w->Height() + height);
  fw::testing::ProcessEvents();
}

class ScrollPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { w = fw::ImplicitInstance<TallWindow>::Get(); }
  void TearDown() override { fw::testing::CloseAllWindows(); }
  TallWindow* w = nullptr;
};

TEST_F(ScrollPanelTest, OpensResizeableInHeightOnlyWithThePanelAtTheTop) {
  EXPECT_EQ(w->Width(), 635);
  EXPECT_EQ(w->Height(), 700);
  EXPECT_EQ(w->Content()->minimumSize(), QSize(635, 400));
  EXPECT_EQ(w->Content()->maximumSize(), QSize(635, 940));
  EXPECT_EQ(w->Rectangle1->Top(), 0);
  EXPECT_EQ(w->ScrollBar1->Maximum(), 240);
  EXPECT_EQ(w->ScrollBar1->Height(), 685);
  EXPECT_EQ(w->resizes, 0) << "building runs no handler";
}

TEST_F(ScrollPanelTest, ThePanelMovesWithTheBarAndCarriesItsControls) {
  for (int v : {1, 120, 240}) {
    w->ScrollBar1->SetValue(v);
    EXPECT_EQ(w->Rectangle1->Top(), -v);
    EXPECT_EQ(w->Iterations->Top(), 890 - v) << "a control keeps its place on the panel";
  }
  // At the end of the range the comment line stands at window y 650 to 670.
  EXPECT_EQ(w->Iterations->Top() + w->Iterations->Height(), 670);
  // A click in the track moves by a page, never past the maximum.
  w->ScrollBar1->SetValue(0);
  // A page is 700 but the range ends at 240, so one page step from 0 lands on the maximum.
  w->ScrollBar1->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(w->ScrollBar1->Value(), 240);
  EXPECT_EQ(w->Rectangle1->Top(), -240);
  w->ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(w->Rectangle1->Top(), -239);
}

TEST_F(ScrollPanelTest, ResizingSetsTheBarsLengthAndRangeFromTheHeight) {
  struct Case {
    int height, barHeight, maximum;
  };
  // The bar is 15 shorter than the window and its range is 940 less the height: 555 gives 540 and
  // 385.
  for (const Case c : {Case{400, 385, 540}, Case{940, 925, 0}, Case{700, 685, 240}, Case{555, 540, 385}}) {
    SetContentHeight(w, c.height);
    SCOPED_TRACE(c.height);
    ASSERT_EQ(w->Height(), c.height);
    EXPECT_EQ(w->ScrollBar1->Height(), c.barHeight);
    EXPECT_EQ(w->ScrollBar1->Maximum(), c.maximum);
    EXPECT_EQ(w->ScrollBar1->Top(), 0);
    EXPECT_EQ(w->Width(), 635) << "the width never changes";
    EXPECT_EQ(w->Rectangle1->Height(), 940) << "only the bar follows the height";
  }
}

TEST_F(ScrollPanelTest, ResizingKeepsTheValueOrPullsPanelAndValueBackTogether) {
  SetContentHeight(w, 400);
  w->ScrollBar1->SetValue(500);
  EXPECT_EQ(w->Rectangle1->Top(), -500);
  SetContentHeight(w, 500);  // maximum 440: the value is cut back
  // A shorter range cuts the value, and the panel must follow although nobody moved the bar;
  // otherwise it would stay at -500.
  EXPECT_EQ(w->ScrollBar1->Value(), 440);
  EXPECT_EQ(w->Rectangle1->Top(), -440);
  SetContentHeight(w, 420);  // maximum 520: the value stays
  // The wider range does not bring back the earlier 500.
  EXPECT_EQ(w->ScrollBar1->Value(), 440);
  EXPECT_EQ(w->Rectangle1->Top(), -440);
  SetContentHeight(w, 940);
  EXPECT_EQ(w->ScrollBar1->Value(), 0);
  EXPECT_EQ(w->Rectangle1->Top(), 0) << "the whole panel in view";
}

TEST_F(ScrollPanelTest, TheWidthCannotBeDragged) {
  w->resize(900, w->height());
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->Width(), 635);
}

}  // namespace
