// The example window of framework/README.md, kept compiling and working.
#include "tests/support/Testing.h"

namespace {
// The records describe a small temperature window, DemoWindow binds their controls to members and
// attaches handlers, and the test drives it as a user would. Typed text passes through
// calculate_Action, which writes either the temperature in kelvin or a refusal into the one label,
// warning.
constexpr fw::WindowRecord kWindow{
    .className = "DemoWindow", .title = "Demo",
    .width = 300, .height = 160,
    .defaultButton = "calculate"};

// Names are the keys that Bind and the test helpers look up, so renaming one means changing those
// strings too. Kelvin starts selected through its value of 1.
constexpr fw::ControlRecord kControls[] = {
    {.kind = fw::Kind::TextField, .name = "dataEntryT",
     .left = 20, .top = 20, .width = 100, .height = 22,
     .fontName = "Arial", .fontSize = 12},
    {.kind = fw::Kind::GroupBox, .name = "GroupBox1",
     .left = 140, .top = 10, .width = 140, .height = 70,
     .text = "Temp. Unit", .fontName = "Arial", .fontSize = 12},
    {.kind = fw::Kind::RadioButton, .name = "Kelvin",
     .left = 150, .top = 30, .width = 120, .height = 20, .parent = "GroupBox1",
     .text = " Kelvin", .fontName = "Arial", .fontSize = 12, .value = 1},
    {.kind = fw::Kind::RadioButton, .name = "Celsius",
     .left = 150, .top = 52, .width = 120, .height = 20, .parent = "GroupBox1",
     .text = " Celsius", .fontName = "Arial", .fontSize = 12},
    {.kind = fw::Kind::PushButton, .name = "calculate",
     .left = 20, .top = 100, .width = 100, .height = 24,
     .text = "calculate", .fontName = "Arial", .fontSize = 12, .isDefault = true},
    {.kind = fw::Kind::Label, .name = "warning",
     .left = 20, .top = 130, .width = 260, .height = 20,
     .fontName = "Arial", .fontSize = 12, .textColor = 0xFF0000},
};
}  // namespace

class DemoWindow : public fw::Window {
 public:
  DemoWindow() : fw::Window(kWindow, kControls) {}

  fw::TextField* dataEntryT = nullptr;
  fw::RadioButton* Kelvin = nullptr;
  fw::RadioButton* Celsius = nullptr;
  fw::PushButton* calculate = nullptr;
  fw::Label* warning = nullptr;

  // Answers for the Event_Activate override below; other names go to the base class, which the
  // test expects to deny Resizing.
  bool IsEventImplemented(const QString& name) const override {
    return name == "Activate" || fw::Window::IsEventImplemented(name);
  }

 protected:
  // The members are null until bound, so each Bind must come before the handler attached through
  // that pointer.
  void AttachHandlers() override {
    Bind(dataEntryT, "dataEntryT");
    Bind(Kelvin, "Kelvin");
    Bind(Celsius, "Celsius");
    Bind(calculate, "calculate");
    Bind(warning, "warning");
    // Editing the entry clears the label, so a result never stands beside a changed input.
    dataEntryT->OnTextChange([this] { warning->SetText(""); });
    calculate->OnAction([this] { calculate_Action(); });
    Celsius->OnAction([this] { warning->SetText(""); });
  }
  void Event_Activate() override { warning->SetText(""); }

 private:
  void calculate_Action() {
    double t = fw::TextToNumber(dataEntryT->Text());
    if (Celsius->Value()) t += 273.15;
    // Checked after conversion to kelvin: -300 in Celsius gives -26.85 and is refused. The negated
    // form also catches NaN.
    if (!(t > 0)) { warning->SetText("T must be above 0"); return; }
    warning->SetText(fw::NumberToText(t));
  }
};

namespace {

// Return reaches calculate as the default button, giving 25 + 273.15 = 298.15. Celsius stays
// selected for the second entry, whose typing must empty the label before Press fills it again.
TEST(ExampleWindow, TypedTemperatureInCelsiusWithReturn) {
  DemoWindow* w = fw::ImplicitInstance<DemoWindow>::Get();
  fw::testing::Type(w, "dataEntryT", "25");
  fw::testing::Click(w, "Celsius");
  fw::testing::PressReturn(w);
  EXPECT_EQ(fw::testing::LabelText(w, "warning"), "298.15");
  fw::testing::Type(w, "dataEntryT", "-300");
  EXPECT_EQ(fw::testing::LabelText(w, "warning"), "");
  w->calculate->Press();
  EXPECT_EQ(fw::testing::LabelText(w, "warning"), "T must be above 0");
  EXPECT_TRUE(w->IsEventImplemented("Activate"));
  EXPECT_FALSE(w->IsEventImplemented("Resizing"));
  fw::testing::CloseAllWindows();
}

}  // namespace
