// One small window with a record of every control kind, built offscreen.
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <map>
#include <stdexcept>

#include "tests/support/Testing.h"

namespace {

using fw::Kind;

constexpr fw::WindowRecord kTestWindow{
    .className = "TestWindow",
    .title = "Test Window",
    .width = 520,
    .height = 400,
    .defaultButton = "calculate",
};

// Positions are window coordinates even for a control with a parent: Kelvin is recorded at 20, 95
// although its group box starts at 10, 70. Both calculate and Clear carry isDefault, while the
// window record names calculate; the Return test relies on that conflict. The two list boxes write
// their column shares differently, one with spaces and one with commas.
constexpr fw::ControlRecord kTestControls[] = {
    {.kind = Kind::Label, .name = "title", .left = 10, .top = 5, .width = 300, .height = 30,
     .text = "Molar Volume", .fontName = "Arial", .fontSize = 24},
    {.kind = Kind::TextField, .name = "dataEntryT", .left = 10, .top = 40, .width = 100, .height = 22,
     .text = "300", .fontName = "arial", .fontSize = 12},
    {.kind = Kind::GroupBox, .name = "GroupBox1", .left = 10, .top = 70, .width = 150, .height = 80,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 20, .top = 95, .width = 120, .height = 20,
     .parent = "GroupBox1", .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .value = 1},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 20, .top = 120, .width = 120, .height = 20,
     .parent = "GroupBox1", .text = " Celsius", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::Rectangle, .name = "Rectangle1", .left = 180, .top = 70, .width = 150, .height = 80},
    {.kind = Kind::RadioButton, .name = "Choice0", .left = 190, .top = 80, .width = 120, .height = 20,
     .parent = "Rectangle1", .text = "", .fontName = "Arial", .fontSize = 12, .value = 1},
    {.kind = Kind::RadioButton, .name = "Choice1", .left = 190, .top = 105, .width = 120, .height = 20,
     .parent = "Rectangle1", .text = "", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::RoundRectangle, .name = "RoundRectangle1", .left = 340, .top = 70, .width = 170, .height = 80,
     .borderColor = 0x000000, .borderThickness = 2.0},
    {.kind = Kind::Label, .name = "inRound", .left = 350, .top = 100, .width = 150, .height = 20,
     .parent = "RoundRectangle1", .text = "inside", .fontName = "System", .fontSize = 11, .italic = true},
    {.kind = Kind::Canvas, .name = "Canvas1", .left = 10, .top = 160, .width = 172, .height = 25,
     .picture = "detA1"},
    {.kind = Kind::Listbox, .name = "ListBox1", .left = 10, .top = 195, .width = 200, .height = 100,
     .fontName = "Arial", .fontSize = 14, .italic = true, .columnCount = 2, .columnWidths = "40% 60%",
     .initialValue = "H2O\t0.5\rCO2\t0.5", .gridLinesVerticalStyle = 3},
    {.kind = Kind::Listbox, .name = "ListBox2", .left = 220, .top = 195, .width = 290, .height = 100,
     .fontName = "Arial", .fontSize = 12, .columnCount = 3, .columnWidths = "28%, 20%, 52%", .hasHeader = true,
     .initialValue = "quantity\tvalue\tunit"},
    {.kind = Kind::ScrollBar, .name = "ScrollBar1", .left = 500, .top = 0, .width = 15, .height = 60,
     .value = 0, .maximumValue = 240, .pageStep = 700, .allowLiveScrolling = false},
    {.kind = Kind::PushButton, .name = "calculate", .left = 10, .top = 310, .width = 100, .height = 24,
     .text = "calculate", .fontName = "Arial", .fontSize = 12, .isDefault = true},
    {.kind = Kind::PushButton, .name = "Clear", .left = 120, .top = 310, .width = 100, .height = 24,
     .text = "clear", .fontName = "Arial", .fontSize = 12, .isDefault = true},
    {.kind = Kind::PushButton, .name = "closer", .left = 230, .top = 310, .width = 100, .height = 24,
     .text = "close", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::PushButton, .name = "thrower", .left = 340, .top = 310, .width = 100, .height = 24,
     .text = "fail", .fontName = "Arial", .fontSize = 12},
    {.kind = Kind::Label, .name = "warning", .left = 10, .top = 345, .width = 500, .height = 40,
     .text = "first\rsecond", .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000, .multiline = true},
};

// Kept outside the windows so that the counts survive a window's deletion. Reading a missing key
// inserts a zero, which is why a handler that never ran compares equal to 0. Some keys hold a
// snapshot instead of a count, such as closer_running. SetUp empties the map before each
// WindowTest.
std::map<QString, int> calls;  // handler name -> number of runs

// The window most tests use. Its handlers count their runs in calls under control and event name,
// and the two hooks let a test run its own code inside a real handler without another window
// class.
class TestWindow : public fw::Window {
 public:
  TestWindow() : fw::Window(kTestWindow, kTestControls) {}

  fw::TextField* dataEntryT = nullptr;
  fw::RadioButton* Kelvin = nullptr;
  fw::RadioButton* Celsius = nullptr;
  fw::RadioButton* Choice0 = nullptr;
  fw::RadioButton* Choice1 = nullptr;
  fw::Listbox* ListBox1 = nullptr;
  fw::ScrollBar* ScrollBar1 = nullptr;
  fw::Label* warning = nullptr;
  std::vector<int> clickedCells;  // row, column of each CellClick
  // Runs inside the calculate handler, after the count. A test that leaves it empty gets a handler
  // that only counts.
  std::function<void()> onCalculate;
  std::function<void()> onKelvin;

 protected:
  // The Bind calls must come first, because the registrations below dereference these pointers and
  // they start out null. The four push buttons have no member and are looked up by name instead.
  void AttachHandlers() override {
    Bind(dataEntryT, "dataEntryT");
    Bind(Kelvin, "Kelvin");
    Bind(Celsius, "Celsius");
    Bind(Choice0, "Choice0");
    Bind(Choice1, "Choice1");
    Bind(ListBox1, "ListBox1");
    Bind(ScrollBar1, "ScrollBar1");
    Bind(warning, "warning");
    dataEntryT->OnTextChange([] { ++calls["dataEntryT_TextChange"]; });
    Kelvin->OnAction([this] {
      ++calls["Kelvin_Action"];
      if (onKelvin) onKelvin();
    });
    Celsius->OnAction([] { ++calls["Celsius_Action"]; });
    Choice0->OnAction([] { ++calls["Choice0_Action"]; });
    Choice1->OnAction([] { ++calls["Choice1_Action"]; });
    ListBox1->OnCellClick([this](int row, int column, int, int) {
      ++calls["ListBox1_CellClick"];
      clickedCells.push_back(row);
      clickedCells.push_back(column);
      // Opens column 1 whichever column was clicked, so a click on cell (0, 0) makes (0, 1)
      // editable and leaves (0, 0) closed.
      ListBox1->EditCell(row, 1);
      return false;
    });
    ListBox1->OnCellTextChange([this](int row, int column) {
      ++calls["ListBox1_CellTextChange"];
      // Reads the cell back from the list instead of from an argument, so the label shows whether
      // the cell already holds the new text when the handler runs.
      warning->SetText(ListBox1->Cell(row, column));
    });
    ScrollBar1->OnValueChanged([] { ++calls["ScrollBar1_ValueChanged"]; });
    Find<fw::PushButton>("calculate")->OnAction([this] {
      ++calls["calculate_Action"];
      if (onCalculate) onCalculate();
    });
    Find<fw::PushButton>("Clear")->OnAction([] { ++calls["Clear_Action"]; });
    Find<fw::PushButton>("closer")->OnAction([this] {
      ++calls["closer_Action"];
      // Closing comes first on purpose of the case: the statements after it touch the window's
      // controls, which works only if deletion waits for this handler. Setting dataEntryT also
      // starts a nested TextChange run. That run has returned when RunningHandlers is read, so the
      // recorded value is 1, this handler alone.
      Close();
      // The window lives on until this handler ends.
      warning->SetText("closed");
      dataEntryT->SetText("still here");
      calls["closer_running"] = RunningHandlers();
    });
    Find<fw::PushButton>("thrower")->OnAction([] { throw std::runtime_error("deliberate failure"); });
  }
  void Event_Activate() override { ++calls["Event_Activate"]; }
  void Event_Resizing() override { ++calls["Event_Resizing"]; }
};

// Leaves out the Event_ keys, because showing a window may activate it and that is no control
// handler. Every other key is added, including snapshots and the Tall_ counts, so the sum is
// meaningful only before a test has set those.
int ControlHandlerCalls() {
  int n = 0;
  for (const auto& [name, count] : calls)
    if (!name.startsWith("Event_")) n += count;
  return n;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    fw::SetMenuBarBuilder(nullptr);
  }
  // The accessor returns a window that is still open, so one left behind would hand its changed
  // fields to the next test. The menu builder is likewise a setting that outlasts the window.
  void TearDown() override {
    fw::testing::CloseAllWindows();
    fw::SetMenuBarBuilder(nullptr);
  }
  // Builds a window only if none is open; otherwise it returns the open one with its current
  // contents.
  TestWindow* Build() { return fw::ImplicitInstance<TestWindow>::Get(); }
};

TEST_F(WindowTest, BuildingRaisesNoControlHandler) {
  TestWindow* w = Build();
  // Lets queued notifications arrive before counting, so that a handler merely postponed by the
  // build would be noticed too.
  fw::testing::ProcessEvents();
  EXPECT_EQ(ControlHandlerCalls(), 0);
  // The records were applied all the same.
  EXPECT_EQ(w->dataEntryT->Text(), "300");
  EXPECT_TRUE(w->Kelvin->Value());
  EXPECT_TRUE(w->Choice0->Value());
  EXPECT_EQ(w->ListBox1->RowCount(), 2);
  EXPECT_EQ(w->ScrollBar1->Maximum(), 240);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Test Window");
}

TEST_F(WindowTest, CodeSettingTextRaisesTextChangeOnceEachTime) {
  TestWindow* w = Build();
  w->dataEntryT->SetText("12");
  EXPECT_EQ(calls["dataEntryT_TextChange"], 1);
  w->dataEntryT->SetText("12");  // the same text again
  EXPECT_EQ(calls["dataEntryT_TextChange"], 2);
  fw::testing::Type(w->dataEntryT, "45");  // delete + two keystrokes
  EXPECT_EQ(w->dataEntryT->Text(), "45");
  // Two runs from the two SetText calls plus three from typing: one for the deletion, one for 4
  // and one for 5.
  EXPECT_EQ(calls["dataEntryT_TextChange"], 5);
}

TEST_F(WindowTest, RadioGroupsPerContainerAreIndependent) {
  TestWindow* w = Build();
  fw::testing::Click(w->Celsius);
  EXPECT_TRUE(w->Celsius->Value());
  EXPECT_FALSE(w->Kelvin->Value());
  EXPECT_TRUE(w->Choice0->Value()) << "another container's group must not change";
  EXPECT_EQ(calls["Celsius_Action"], 1);
  EXPECT_EQ(calls["Kelvin_Action"], 0) << "no Action for a button turning off";

  fw::testing::Click(w->Celsius);  // already on
  EXPECT_TRUE(w->Celsius->Value());
  EXPECT_EQ(calls["Celsius_Action"], 1);

  w->Choice1->SetValue(true);  // by code: a nested run
  EXPECT_EQ(calls["Choice1_Action"], 1);
  EXPECT_FALSE(w->Choice0->Value());
  EXPECT_TRUE(w->Celsius->Value());
  w->Choice1->SetValue(true);  // already on: nothing turns on
  EXPECT_EQ(calls["Choice1_Action"], 1);

  w->Choice1->SetValue(false);  // code turns the whole group off
  EXPECT_FALSE(w->Choice0->Value());
  EXPECT_FALSE(w->Choice1->Value());
  // Choice0 was already off when Choice1 was turned off, and the group must not pick it as a
  // replacement: its value stays false and its handler does not run.
  EXPECT_EQ(calls["Choice0_Action"], 0);

  fw::testing::Click(w->Choice0);  // a click turns an all-off group on
  EXPECT_TRUE(w->Choice0->Value());
  EXPECT_EQ(calls["Choice0_Action"], 1);
}

TEST_F(WindowTest, RadioActionRunsAfterTheGroupHasSwitched) {
  TestWindow* w = Build();
  // Kelvin is on after the build, and a button that is already on raises no Action. Turning
  // Celsius on first makes the later click a real change, and gives the handler a button whose
  // switching off it can observe.
  w->Celsius->SetValue(true);
  bool celsiusOffInHandler = false;
  // The state is captured while the handler runs. Checking Celsius after the click would also pass
  // if the group switched too late.
  w->onKelvin = [&] { celsiusOffInHandler = !w->Celsius->Value(); };
  fw::testing::Click(w->Kelvin);
  EXPECT_TRUE(celsiusOffInHandler);
  EXPECT_EQ(calls["Kelvin_Action"], 1);
}

TEST_F(WindowTest, AccessorKeepsTheOpenWindowAndBuildsAFreshOneAfterClose) {
  TestWindow* first = Build();
  first->dataEntryT->SetText("777");
  first->Celsius->SetValue(true);
  EXPECT_EQ(Build(), first);
  EXPECT_EQ(first->dataEntryT->Text(), "777");
  EXPECT_TRUE(fw::ImplicitInstance<TestWindow>::IsOpen());

  // A QPointer becomes null when its object is destroyed, which makes the two stages of closing
  // visible: the accessor forgets the window at once, while the object goes only when events are
  // processed.
  QPointer<TestWindow> old(first);
  first->close();  // as the user's close button
  EXPECT_FALSE(fw::ImplicitInstance<TestWindow>::IsOpen()) << "forgotten at once";
  fw::testing::ProcessEvents();
  EXPECT_TRUE(old.isNull()) << "deleted once idle";

  TestWindow* second = Build();
  // The new window starts from the records, so the 777 and the Celsius choice of the old one are
  // gone.
  EXPECT_EQ(second->dataEntryT->Text(), "300");
  EXPECT_TRUE(second->Kelvin->Value());
  EXPECT_FALSE(second->Celsius->Value());
}

TEST_F(WindowTest, CloseIfOpenNeverBuildsAWindow) {
  // With no window open this must do nothing; in particular it must not go through Get, which
  // would build a window just to close it.
  fw::ImplicitInstance<TestWindow>::CloseIfOpen();
  EXPECT_FALSE(fw::ImplicitInstance<TestWindow>::IsOpen());
  EXPECT_EQ(fw::ImplicitInstance<TestWindow>::IfOpen(), nullptr);
  Build();
  fw::ImplicitInstance<TestWindow>::CloseIfOpen();
  EXPECT_FALSE(fw::ImplicitInstance<TestWindow>::IsOpen());
}

TEST_F(WindowTest, ClosingFromItsOwnHandlerIsSafe) {
  QPointer<TestWindow> w(Build());
  // The click runs the closer handler, which closes the window, then sets the warning and the
  // field. The accessor has dropped the window when Click returns, but the object is deleted only
  // by the ProcessEvents call below.
  fw::testing::Click(w, "closer");
  EXPECT_EQ(calls["closer_Action"], 1);
  EXPECT_EQ(calls["closer_running"], 1);
  EXPECT_EQ(calls["dataEntryT_TextChange"], 1) << "the nested run still happened";
  EXPECT_FALSE(fw::ImplicitInstance<TestWindow>::IsOpen());
  fw::testing::ProcessEvents();
  EXPECT_TRUE(w.isNull());
  EXPECT_NE(Build(), nullptr);
}

TEST_F(WindowTest, WindowIsNotDeletedWhileANestedHandlerRuns) {
  TestWindow* w = Build();
  QPointer<TestWindow> guard(w);
  // calculate sets the field (nested TextChange), closes the window from
  // inside, then runs the event loop as a long loop's yield would.
  w->onCalculate = [w] {
    w->Close();
    // An interval of 0 makes the next Yield really process events. With the usual interval it
    // might skip them, and the test would not show whether a pending deletion can strike while the
    // handler is running.
    fw::SetYieldInterval(0);
    fw::Yield();
    fw::testing::ProcessEvents();
    w->warning->SetText("alive");
  };
  fw::testing::Click(w, "calculate");
  // Must be fatal: the next line dereferences w, which would dangle if the window had been deleted
  // inside the handler.
  ASSERT_FALSE(guard.isNull());
  EXPECT_EQ(w->warning->Text(), "alive");
  fw::SetYieldInterval(30);
  fw::testing::ProcessEvents();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(WindowTest, ControlsInContainersLandAtTheirWindowCoordinates) {
  TestWindow* w = Build();
  for (const fw::ControlRecord& r : kTestControls) {
    SCOPED_TRACE(r.name);
    fw::Control* c = w->FindControl(r.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Left(), r.left);
    EXPECT_EQ(c->Top(), r.top);
    EXPECT_EQ(c->Width(), r.width);
    EXPECT_EQ(c->Height(), r.height);
    // Checks the real widget position as well as the accessors, which could agree with the record
    // while the widget sits elsewhere. Choice0 is recorded at 190, 80 inside a rectangle at 180,
    // 70, so its offset in the parent is 10, 10 and maps back to the recorded point.
    const QPoint onContent = c->Widget()->mapTo(w->Content(), QPoint(0, 0));
    EXPECT_EQ(onContent, QPoint(r.left, r.top));
  }
  // Moving a container moves what it holds (the scroll panel's rule).
  auto* panel = w->Find<fw::Rectangle>("Rectangle1");
  // The panel goes from 70 to 20 and Choice0 keeps its offset of 10, so its window coordinate
  // becomes 30. Setting it to 90 afterwards must subtract the panel's new top, giving 70 within
  // the panel, not the 20 that the recorded top would give.
  panel->SetTop(70 - 50);
  EXPECT_EQ(w->Choice0->Top(), 80 - 50);
  w->Choice0->SetTop(90);  // window coordinates inside the moved panel
  EXPECT_EQ(w->Choice0->Top(), 90);
  EXPECT_EQ(w->Choice0->y(), 90 - 20);
}

TEST_F(WindowTest, ContentAreaHasTheRecordedSizeBelowTheMenuBar) {
  // The builder is set before Build so that the new window gets this menu. The recorded 520 by 400
  // must still be the content size, so the menu bar takes its height in addition to it.
  fw::SetMenuBarBuilder([](QMenuBar* bar) { bar->addMenu("File")->addAction("Quit"); });
  TestWindow* w = Build();
  fw::testing::ProcessEvents();
  ASSERT_EQ(w->menuBar()->actions().size(), 1);
  EXPECT_EQ(w->menuBar()->actions().first()->text(), "File");
  EXPECT_EQ(w->Width(), 520);
  EXPECT_EQ(w->Height(), 400);
  EXPECT_GT(w->Content()->y(), 0) << "the content starts below the menu bar";
  // A window whose record is not resizeable cannot be stretched.
  const QSize before = w->size();
  w->resize(before.width() + 200, before.height() + 100);
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->size(), before);
}

TEST_F(WindowTest, FontPixelSizesAndFamiliesAsRecorded) {
  TestWindow* w = Build();
  auto* title = w->Find<fw::Label>("title");
  EXPECT_EQ(title->font().pixelSize(), 24);
  // QFontInfo reports the font actually used, whereas font() reports the one requested. The test
  // therefore needs Liberation Sans to be installed and to stand in for Arial.
  EXPECT_EQ(QFontInfo(title->font()).family(), "Liberation Sans");
  EXPECT_EQ(w->dataEntryT->font().pixelSize(), 12);
  EXPECT_EQ(QFontInfo(w->dataEntryT->font()).family(), "Liberation Sans") << "\"arial\" in any case";
  EXPECT_EQ(w->ListBox1->font().pixelSize(), 14);
  EXPECT_TRUE(w->ListBox1->font().italic());
  auto* inRound = w->Find<fw::Label>("inRound");
  EXPECT_EQ(inRound->font().pixelSize(), 11);
  EXPECT_EQ(inRound->font().family(), QApplication::font().family()) << "System is the platform font";
  // Containers do not pass their fonts on.
  EXPECT_EQ(w->Kelvin->font().pixelSize(), 12);
}

TEST_F(WindowTest, LabelsKeepTheirTextAndBreakLinesAtCarriageReturns) {
  TestWindow* w = Build();
  // Text() gives back what was set, with its carriage return, while Qt's own text() holds the line
  // feed that makes the label break. Code that compares or stores the text should use the first.
  EXPECT_EQ(w->warning->Text(), "first\rsecond");
  EXPECT_EQ(w->warning->text(), "first\nsecond");
  EXPECT_EQ(w->warning->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
  w->warning->SetText("<b>not rich</b>");
  // Plain text keeps markup characters visible as typed; Qt's automatic format could interpret
  // this string as rich text.
  EXPECT_EQ(w->warning->textFormat(), Qt::PlainText);
}

TEST_F(WindowTest, ReturnPressesTheMainActionNeverClear) {
  TestWindow* w = Build();
  fw::testing::ProcessEvents();
  w->dataEntryT->setFocus();
  QTest::keyClick(w->dataEntryT, Qt::Key_Return);
  EXPECT_EQ(calls["calculate_Action"], 1);
  auto* clear = w->Find<fw::PushButton>("Clear");
  clear->setFocus();
  // The focus is on Clear itself, the case where a button would most naturally take the key. This
  // press and the one sent to Kelvin raise the count for calculate from 1 to 3, and Clear stays at
  // 0.
  QTest::keyClick(clear, Qt::Key_Return);
  QTest::keyClick(w->Kelvin, Qt::Key_Enter);
  EXPECT_EQ(calls["calculate_Action"], 3);
  EXPECT_EQ(calls["Clear_Action"], 0);
}

TEST_F(WindowTest, AnExceptionInAHandlerIsCaughtAndReported) {
  TestWindow* w = Build();
  // The failure count is not reset between tests, so only the difference is compared.
  const int before = fw::HandlerFailureCount();
  fw::testing::Click(w, "thrower");
  EXPECT_EQ(fw::HandlerFailureCount(), before + 1);
  EXPECT_TRUE(fw::LastHandlerFailure().contains("thrower_Action"));
  EXPECT_TRUE(fw::LastHandlerFailure().contains("deliberate failure"));
  // The count must go down when the handler is left by an exception too, because a closed window
  // waits for its running handlers before it is deleted.
  EXPECT_EQ(w->RunningHandlers(), 0);
  // The window keeps working.
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(calls["calculate_Action"], 1);
}

TEST_F(WindowTest, ListboxRowsCellsAndColumnShares) {
  TestWindow* w = Build();
  fw::Listbox* list = w->ListBox1;
  // In the initial value a tab separates cells and a carriage return separates rows, so ListBox1
  // starts with two rows and CO2 is at row 1, column 0.
  EXPECT_EQ(list->Cell(1, 0), "CO2");
  EXPECT_EQ(list->Cell(1, 1), "0.5");
  EXPECT_EQ(list->LastIndex(), 1);
  list->DeleteAllRows();
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_EQ(list->LastIndex(), -1);
  list->AddRow({"N2", "0.25"});
  list->AddRow({"Ar"});
  EXPECT_EQ(list->LastIndex(), 1);
  // The row was added with one cell for two columns; the missing cell reads as empty instead of
  // throwing.
  EXPECT_EQ(list->Cell(1, 1), "");
  list->SetCell(list->LastIndex(), 1, "0.75");
  EXPECT_EQ(fw::testing::CellText(w, "ListBox1", 1, 1), "0.75");
  // Two rows give the valid indices 0 and 1, so 2 is the first one outside.
  EXPECT_THROW(list->Cell(2, 0), std::out_of_range);

  const int width = list->viewport()->width();
  // Shares are taken of the viewport, not of the control's outer width. The tolerance of one pixel
  // allows for rounding, and together the columns must fill the viewport without a gap.
  EXPECT_NEAR(list->columnWidth(0), 0.4 * width, 1.0);
  EXPECT_NEAR(list->columnWidth(0) + list->columnWidth(1), width, 1.0);

  auto* table = w->Find<fw::Listbox>("ListBox2");
  EXPECT_FALSE(table->horizontalHeader()->isHidden());
  EXPECT_EQ(table->Heading(0), "quantity");
  EXPECT_EQ(table->Heading(2), "unit");
  EXPECT_EQ(table->RowCount(), 0) << "with a header the first initial row gives the headings";
  table->SetHeading(3 - 2, "excess");
  EXPECT_EQ(table->Heading(1), "excess");
  const int tableWidth = table->viewport()->width();
  EXPECT_NEAR(table->columnWidth(1), 0.2 * tableWidth, 1.0);
  EXPECT_TRUE(w->ListBox1->horizontalHeader()->isHidden());
}

TEST_F(WindowTest, CellClickOpensACellWhoseEditsReportEveryKeystroke) {
  TestWindow* w = Build();
  fw::testing::ProcessEvents();
  fw::Listbox* list = w->ListBox1;
  EXPECT_FALSE(list->CellEditable(0, 1));
  fw::testing::ClickCell(list, 0, 0);
  ASSERT_EQ(w->clickedCells, (std::vector<int>{0, 0}));
  EXPECT_TRUE(list->CellEditable(0, 1));
  EXPECT_FALSE(list->CellEditable(0, 0));
  // Typing replaces the 0.5 in the open cell: one change for the deletion and three for the
  // characters 0, the point and 7, four in all.
  fw::testing::TypeIntoOpenCell(list, "0.7");
  // One change for the deletion, one per character; the cell holds the text.
  EXPECT_EQ(calls["ListBox1_CellTextChange"], 4);
  EXPECT_EQ(w->warning->Text(), "0.7");
  EXPECT_EQ(list->Cell(0, 1), "0.7");
  // Return finishes the edit and presses nothing.
  QWidget* editor = list->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // The key goes to the editor inside the list. If it travelled on to the window, it would press
  // the default button and calculate_Action would no longer be 0.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(calls["calculate_Action"], 0);
  EXPECT_EQ(list->Cell(0, 1), "0.7");
}

TEST_F(WindowTest, ScrollBarRaisesValueChangedForCodeAndRangeChanges) {
  TestWindow* w = Build();
  w->ScrollBar1->SetValue(100);
  EXPECT_EQ(calls["ScrollBar1_ValueChanged"], 1);
  // The value 100 lies above the new maximum and is pulled down to 50. That counts as a change
  // even though nobody called SetValue.
  w->ScrollBar1->SetMaximum(50);  // moves the value
  EXPECT_EQ(w->ScrollBar1->Value(), 50);
  EXPECT_EQ(calls["ScrollBar1_ValueChanged"], 2);
  // Follows from allowLiveScrolling being false in the record: without tracking, Qt holds back the
  // value change while the slider is dragged, until it is released.
  EXPECT_FALSE(w->ScrollBar1->hasTracking());
  EXPECT_EQ(w->ScrollBar1->orientation(), Qt::Vertical);
}

// A resizeable window: Resizing runs when its size changes, not at build.
constexpr fw::WindowRecord kTallWindow{
    .className = "TallWindow", .title = "Tall", .width = 300, .height = 200,
    .minimumWidth = 300, .minimumHeight = 150, .maximumWidth = 300, .maximumHeight = 500,
    .resizeable = true};
constexpr fw::ControlRecord kTallControls[] = {
    {.kind = Kind::ScrollBar, .name = "ScrollBar1", .left = 285, .top = 0, .width = 15, .height = 185},
};

class TallWindow : public fw::Window {
 public:
  TallWindow() : fw::Window(kTallWindow, kTallControls) {}
  void Event_Activate() override { ++calls["Tall_Activate"]; }
  // Keeps the bar 15 pixels shorter than the content, as the record has it: 200 gives 185, and
  // after a resize to 300 it becomes 285.
  void Event_Resizing() override {
    ++calls["Tall_Resizing"];
    Find<fw::ScrollBar>("ScrollBar1")->SetHeight(Height() - 15);
  }
};

// An activation of a window while one of its own handlers runs (the user
// left and came back during a long loop) is dropped: the loop's results
// belong to inputs that could not change meanwhile and must not vanish.
// An activation of another window waits until the handler has returned.
TEST_F(WindowTest, ActivateCanBeRaisedAndWaitsForARunningHandler) {
  TestWindow* w = Build();
  fw::testing::ProcessEvents();
  // Showing the window may already have activated it, depending on the platform, so the count
  // starts afresh from here.
  calls["Event_Activate"] = 0;
  w->RaiseActivate();
  EXPECT_EQ(calls["Event_Activate"], 1);
  w->onCalculate = [w] {
    w->RaiseActivate();  // e.g. delivered by a yield inside a long loop
    // Takes a snapshot while the handler is still running. The later checks then tell an
    // activation run inside the handler from one that was put off.
    calls["activate_inside"] = calls["Event_Activate"];
  };
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(calls["activate_inside"], 1);
  // Gives a postponed activation time to arrive. The count staying at 1 afterwards shows that it
  // was dropped and not merely delayed.
  QTest::qWait(50);
  fw::testing::ProcessEvents();
  EXPECT_EQ(calls["Event_Activate"], 1) << "its own run's results stay";

  TallWindow* other = fw::ImplicitInstance<TallWindow>::Get();
  fw::testing::ProcessEvents();
  calls["Tall_Activate"] = 0;
  w->onCalculate = [other] {
    other->RaiseActivate();
    calls["other_inside"] = calls["Tall_Activate"];
  };
  fw::testing::Click(w, "calculate");
  EXPECT_EQ(calls["other_inside"], 0) << "never inside another handler";
  // Polls for up to five seconds, because the activation is due some time after the handler has
  // returned, not at a fixed moment.
  EXPECT_TRUE(QTest::qWaitFor([] { return calls["Tall_Activate"] == 1; }, 5000));
}

TEST_F(WindowTest, ActivateOnFirstShow) {
  TestWindow* w = Build();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w, 2000));
  fw::testing::ProcessEvents();
  // At least one, since the window system may activate a window more than once.
  EXPECT_GE(calls["Event_Activate"], 1);
}

// The yield processes pending events (repaint, deferred work) at most once
// per interval.
TEST(Yield, ProcessesPendingEventsAtMostOncePerInterval) {
  int delivered = 0;
  QObject receiver;
  // A queued call runs only when events are processed, so delivered shows whether Yield did so.
  auto post = [&] { QMetaObject::invokeMethod(&receiver, [&] { ++delivered; }, Qt::QueuedConnection); };
  fw::SetYieldInterval(0);
  post();
  fw::Yield();
  EXPECT_EQ(delivered, 1);
  // An hour is far longer than the test, so the second Yield after this cannot be due. The call
  // posted between them stays in the queue and is delivered once the interval is 0 again.
  fw::SetYieldInterval(3600 * 1000);
  fw::Yield();  // restarts the clock
  post();
  fw::Yield();  // too soon
  EXPECT_EQ(delivered, 1);
  fw::SetYieldInterval(0);
  fw::Yield();
  EXPECT_EQ(delivered, 2);
  // The interval outlives this test, so it is put back to the 30 that the other yield test also
  // restores.
  fw::SetYieldInterval(30);
}


TEST_F(WindowTest, ResizingFollowsTheContentHeightWithinLimits) {
  TallWindow* w = fw::ImplicitInstance<TallWindow>::Get();
  fw::testing::ProcessEvents();
  EXPECT_EQ(calls["Tall_Resizing"], 0);
  EXPECT_EQ(w->Height(), 200);
  w->resize(w->width(), w->height() + 100);
  fw::testing::ProcessEvents();
  EXPECT_GE(calls["Tall_Resizing"], 1);
  EXPECT_EQ(w->Height(), 300);
  EXPECT_EQ(w->Find<fw::ScrollBar>("ScrollBar1")->Height(), 285);
  w->resize(w->width(), 2000);
  // The request for 2000 is limited by the recorded maximum height, so the content stops at 500.
  fw::testing::ProcessEvents();
  EXPECT_EQ(w->Height(), 500);
}

// A record naming a container that does not exist is a fault of the window's
// code: the accessor passes it out and keeps no half-built window.
constexpr fw::WindowRecord kBrokenWindow{.className = "BrokenWindow"};
constexpr fw::ControlRecord kBrokenControls[] = {
    {.kind = Kind::Label, .name = "orphan", .parent = "NoSuchBox"},
};
class BrokenWindow : public fw::Window {
 public:
  BrokenWindow() : fw::Window(kBrokenWindow, kBrokenControls) {}
};

TEST_F(WindowTest, ABrokenLayoutPassesOutOfTheAccessor) {
  EXPECT_THROW(fw::ImplicitInstance<BrokenWindow>::Get(), fw::MissingControl);
  EXPECT_FALSE(fw::ImplicitInstance<BrokenWindow>::IsOpen());
  TestWindow* w = Build();
  EXPECT_THROW(w->Find<fw::Label>("dataEntryT"), fw::MissingControl) << "wrong kind";
  EXPECT_THROW(w->Find<fw::Label>("nothing"), fw::MissingControl);
}

// A control declared in the window class but absent from its layout: the
// build fails at once, naming the window and the control, instead of leaving
// a null accessor for a handler to dereference later.
constexpr fw::WindowRecord kUndeclaredWindow{.className = "UndeclaredWindow"};
// Shared by the three classes below, which differ only in the controls they declare: one asks for
// a control that is absent, one for the wrong kind, and one matches the layout.
constexpr fw::ControlRecord kUndeclaredControls[] = {
    {.kind = Kind::Label, .name = "warning"},
    {.kind = Kind::TextField, .name = "dataEntryT"},
};
class UndeclaredWindow : public fw::Window {
 public:
  UndeclaredWindow() : fw::Window(kUndeclaredWindow, kUndeclaredControls) {}
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::PushButton, calculate);
};
class WrongKindWindow : public fw::Window {
 public:
  WrongKindWindow() : fw::Window(kUndeclaredWindow, kUndeclaredControls) {}
  FW_CONTROL(fw::Label, dataEntryT);
};
class DeclaredWindow : public fw::Window {
 public:
  DeclaredWindow() : fw::Window(kUndeclaredWindow, kUndeclaredControls) {}
  FW_CONTROL(fw::Label, warning);
  FW_CONTROL(fw::TextField, dataEntryT);
  // Copied from warning inside AttachHandlers. A null here after the build would mean that
  // declared controls were bound too late for handlers to use.
  fw::Label* boundBeforeHandlers = nullptr;

 protected:
  void AttachHandlers() override { boundBeforeHandlers = warning; }
};

TEST_F(WindowTest, ADeclaredControlMissingFromTheLayoutFailsTheBuildByName) {
  try {
    fw::ImplicitInstance<UndeclaredWindow>::Get();
    ADD_FAILURE() << "built without its control";
  } catch (const fw::MissingControl& e) {
    EXPECT_EQ(std::string(e.what()), "UndeclaredWindow: no control calculate");
  }
  EXPECT_FALSE(fw::ImplicitInstance<UndeclaredWindow>::IsOpen());
  try {
    fw::ImplicitInstance<WrongKindWindow>::Get();
    ADD_FAILURE() << "built with a control of another kind";
  } catch (const fw::MissingControl& e) {
    // The message begins with the className of the window record, which WrongKindWindow shares
    // with UndeclaredWindow, and not with the C++ class name.
    EXPECT_EQ(std::string(e.what()), "UndeclaredWindow: control of another kind: dataEntryT");
  }
  DeclaredWindow* w = fw::ImplicitInstance<DeclaredWindow>::Get();
  EXPECT_EQ(w->boundBeforeHandlers, w->FindControl("warning")) << "bound before AttachHandlers";
  EXPECT_EQ(static_cast<fw::Control*>(w->dataEntryT), w->FindControl("dataEntryT"));
  // One slot for each FW_CONTROL line; the plain pointer boundBeforeHandlers adds none.
  EXPECT_EQ(w->Slots().size(), 2u);
}

}  // namespace

namespace {

// What the user sees: white content, red warning text where it is recorded.
TEST_F(WindowTest, DrawsTheRecordedLook) {
  TestWindow* w = Build();
  w->ListBox1->AddRow({"N2", "0.123"});
  fw::testing::ProcessEvents();
  const QImage shot = w->Content()->grab().toImage();
  if (qEnvironmentVariableIsSet("TAMSEL_SAVE_GRABS")) shot.save(QDir::temp().filePath("fw_test_window.png"));
  // On a scaled display the grabbed image has more pixels than the window has units, hence the
  // factor.
  EXPECT_EQ(shot.size(), QSize(520, 400) * shot.devicePixelRatio());
  // This point lies below the lowest control, which ends at 385, so it shows the bare content
  // background.
  EXPECT_EQ(QColor(shot.pixel(515, 395)), QColor(Qt::white));
  int red = 0;
  for (int y = 345; y < 385; ++y)
    for (int x = 10; x < 200; ++x) {
      const QColor c(shot.pixel(x, y));
      // Counts clearly red pixels in the rows of the warning label. Smoothed glyph edges blend
      // with white and miss the thresholds, so the test asks for a modest minimum and not an exact
      // number.
      red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(red, 20);
}

}  // namespace

namespace {

// A window recorded invisible is built hidden and waits for Show().
constexpr fw::WindowRecord kHiddenWindow{
    .className = "HiddenWindow", .title = "Hidden", .width = 200, .height = 100, .visible = false};
// Listed in an order that differs from the tab order: second comes before first but has tabIndex 1
// against 0. The field inBox has no index of its own here and takes its turn through the box,
// which has 2.
constexpr fw::ControlRecord kHiddenControls[] = {
    {.kind = Kind::TextField, .name = "second", .left = 10, .top = 10, .width = 80, .height = 22, .tabIndex = 1},
    {.kind = Kind::GroupBox, .name = "box", .left = 100, .top = 5, .width = 90, .height = 60, .tabIndex = 2},
    {.kind = Kind::TextField, .name = "inBox", .left = 105, .top = 30, .width = 80, .height = 22,
     .parent = "box"},
    {.kind = Kind::TextField, .name = "first", .left = 10, .top = 40, .width = 80, .height = 22, .tabIndex = 0},
    {.kind = Kind::Label, .name = "hiddenLabel", .left = 10, .top = 70, .width = 80, .height = 20,
     .text = "not shown", .visible = false},
};
class HiddenWindow : public fw::Window {
 public:
  HiddenWindow() : fw::Window(kHiddenWindow, kHiddenControls) {}
};

TEST_F(WindowTest, AWindowRecordedInvisibleWaitsForShow) {
  HiddenWindow* w = fw::ImplicitInstance<HiddenWindow>::Get();
  fw::testing::ProcessEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(fw::ImplicitInstance<HiddenWindow>::IsOpen());
  EXPECT_EQ(fw::ImplicitInstance<HiddenWindow>::Get(), w) << "the accessor does not show it";
  EXPECT_FALSE(w->isVisible());
  w->Show();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Find<fw::Label>("hiddenLabel")->Visible());
  // Qt's isVisible is false for any widget in a hidden window, so it says something about the
  // label only after Show.
  EXPECT_FALSE(w->Find<fw::Label>("hiddenLabel")->isVisible());
  w->Find<fw::Label>("hiddenLabel")->SetVisible(true);
  EXPECT_TRUE(w->Find<fw::Label>("hiddenLabel")->isVisible());
}

TEST_F(WindowTest, AHiddenWindowCanBeClosedAndIsForgotten) {
  QPointer<HiddenWindow> w(fw::ImplicitInstance<HiddenWindow>::Get());
  // The window was never shown, so closing must not depend on its being visible; it is still
  // forgotten and then deleted.
  fw::ImplicitInstance<HiddenWindow>::CloseIfOpen();
  EXPECT_FALSE(fw::ImplicitInstance<HiddenWindow>::IsOpen());
  fw::testing::ProcessEvents();
  EXPECT_TRUE(w.isNull());
}

TEST_F(WindowTest, TabFollowsTabIndexPerContainer) {
  HiddenWindow* w = fw::ImplicitInstance<HiddenWindow>::Get();
  w->Show();
  // Follows Qt's focus chain past widgets that do not accept Tab, such as labels. The chain is a
  // ring, so the walk ends at the starting widget if no other one qualifies.
  auto next = [](QWidget* from) {
    QWidget* n = from->nextInFocusChain();
    while (n != from && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
    return n;
  };
  auto* first = w->Find<fw::TextField>("first");
  EXPECT_EQ(next(first), w->Find<fw::TextField>("second"));
  EXPECT_EQ(next(w->Find<fw::TextField>("second")), w->Find<fw::TextField>("inBox"));
}

}  // namespace

namespace {

// The title bar's buttons follow the window record.
constexpr fw::WindowRecord kButtonsWindow{
    .className = "ButtonsWindow", .title = "Buttons", .width = 200, .height = 100,
    .hasCloseButton = true, .hasMaximizeButton = false, .hasMinimizeButton = false,
    .hasFullScreenButton = true};
class ButtonsWindow : public fw::Window {
 public:
  ButtonsWindow() : fw::Window(kButtonsWindow, {}) {}
};

TEST_F(WindowTest, TitleBarButtonsFollowTheRecord) {
  const Qt::WindowFlags with = fw::ImplicitInstance<ButtonsWindow>::Get()->windowFlags();
  EXPECT_TRUE(with & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(with & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(with & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(with & Qt::WindowFullscreenButtonHint);
  // The test window's record says nothing about its buttons, so this checks the defaults: a
  // minimize button, but none for full screen.
  const Qt::WindowFlags without = Build()->windowFlags();
  EXPECT_TRUE(without & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(without & Qt::WindowFullscreenButtonHint);
}

}  // namespace
