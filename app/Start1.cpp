/*
 * Describes the title window as constant tables and opens the fluid window from its "next" button.
 * The constructor hands the window record and the control records to fw::Window, and
 * AttachHandlers connects the one control that reacts, continue1. Everything else in the window is
 * text, pictures and a rule that take no handler here. The window keeps no data of its own, so
 * what passes to Start2 is only the request to show itself.
 */
#include "app/Start1.h"

#include "app/ShellWindowRecord.h"
#include "app/Start2.h"

namespace {

// ShellWindowRecord also uses width and height as minimum and maximum, which fixes the window at
// 540 x 700. defaultButton refers to a control by name, so renaming continue1 means changing this
// entry, its control record and its accessor together.
constexpr fw::WindowRecord kWindow = ShellWindowRecord({
    .className = "Start1",
    .title = "Start",
    .width = 540,
    .height = 700,
    .hasFullScreenButton = true,
    .defaultButton = "continue1",
});

// The references, in citation form; continuation lines are indented by two
// blanks.
constexpr const char* kEquationReferences =
    "van der Waals J.D. (1873) Over de continu\u00efteit van den gas- en vloeistoftoestand.\r"
    "  Doctoral thesis, Leiden.\r"
    "Vortamo (2009) The software package Ondrel, of which Tamsel W is a part.";
// A carriage return separates the lines, and the text is broken by hand to suit Label3, which is
// 480 wide and 30 high. A further line would need a higher label, and the next heading, Label4,
// starts at 600, 15 below the end of Label3.
constexpr const char* kDerivationReference =
    "Thermodynamics textbook, second edition (1986), on which the derivations\r"
    "  of the thermodynamic functions of this program rest.";
// Three lines for Label2, which runs from 620 to 660, exactly where continue1 begins. The two
// overlap horizontally (30 to 510 against 455 to 525), so a higher label would run into the
// button.
constexpr const char* kIdealGasReference =
    "Tables of thermodynamic data of the ideal gases (1979), from which\r"
    "  the standard entropies, the enthalpies of formation from the elements\r"
    "  and the heat capacities of the eleven gases are taken.";

using fw::Kind;

// The rows stand in the same order as the accessors in Start1.h and carry the same names; change
// both together. Positions are absolute, so moving one block does not move its neighbours: the
// rule Rectangle1 sits at 74 because the logo above it is 74 high, and it spans the full window
// width of 540. A canvas names its picture by the picture's name, not by its file.
constexpr fw::ControlRecord kControls[] = {
    {.kind = Kind::Label, .name = "StaticText1", .left = 130, .top = 150, .width = 300, .height = 25,
     .text = "Software Package Ondrel", .fontName = "Arial", .fontSize = 18,
     .textAlignment = fw::kAlignCenter, .lockLeft = false, .lockTop = false},
    // Widened by 20 about the same centre: in Liberation Sans the 24-pixel
    // title is wider than 100 and its "W" was cut off.
    {.kind = Kind::Label, .name = "StaticText2", .left = 210, .top = 105, .width = 120, .height = 30,
     .text = "Tamsel W", .fontName = "Arial", .fontSize = 24, .textAlignment = fw::kAlignCenter,
     .lockLeft = false, .lockTop = false},
    {.kind = Kind::Label, .name = "StaticText3", .left = 20, .top = 192, .width = 500, .height = 70,
     .text = kEquationReferences, .fontName = "Arial", .fontSize = 12, .italic = true,
     .multiline = true, .lockLeft = false, .lockTop = false},
    {.kind = Kind::Label, .name = "StaticText4", .left = 20, .top = 470, .width = 92, .height = 20,
     .text = "Fluid system:", .fontName = "Arial", .fontSize = 14, .lockLeft = false, .lockTop = false},
    {.kind = Kind::PushButton, .name = "continue1", .left = 455, .top = 660, .width = 70, .height = 30,
     .text = "next", .fontName = "Arial", .fontSize = 14, .transparent = true, .lockLeft = false,
     .lockTop = false, .isDefault = true, .cancel = false},
    {.kind = Kind::Label, .name = "StaticText6", .left = 40, .top = 335, .width = 450, .height = 20,
     .text = "a-values and b-values of individual gases are obtained from critical-point properties",
     .fontName = "Arial", .fontSize = 12, .multiline = true, .lockLeft = false, .lockTop = false},
    {.kind = Kind::Label, .name = "StaticText7", .left = 20, .top = 370, .width = 92, .height = 20,
     .text = "Mixing rules:", .fontName = "Arial", .fontSize = 14, .lockLeft = false, .lockTop = false},
    {.kind = Kind::Label, .name = "StaticText8", .left = 20, .top = 275, .width = 73, .height = 20,
     .text = "Equation:", .fontName = "Arial", .fontSize = 14, .lockLeft = false, .lockTop = false},
    {.kind = Kind::Canvas, .name = "Canvas1", .left = 120, .top = 275, .width = 152, .height = 50,
     .transparent = true, .lockLeft = false, .lockTop = false, .picture = "EoS_152"},
    {.kind = Kind::Canvas, .name = "Canvas2", .left = 120, .top = 370, .width = 162, .height = 50,
     .transparent = true, .lockLeft = false, .lockTop = false, .picture = "amix_162"},
    {.kind = Kind::Canvas, .name = "Canvas3", .left = 120, .top = 425, .width = 127, .height = 50,
     .transparent = true, .lockLeft = false, .lockTop = false, .picture = "bmix_127"},
    {.kind = Kind::Canvas, .name = "Canvas4", .left = 30, .top = 495, .width = 488, .height = 30,
     .transparent = true, .lockLeft = false, .lockTop = false, .picture = "gases_488"},
    {.kind = Kind::Label, .name = "Label1", .left = 20, .top = 535, .width = 213, .height = 18,
     .text = "Theoretical thermodynamic derivations:", .fontName = "Arial", .fontSize = 10,
     .multiline = true},
    {.kind = Kind::Label, .name = "Label2", .left = 30, .top = 620, .width = 480, .height = 40,
     .text = kIdealGasReference, .fontName = "Arial", .fontSize = 10, .italic = true, .multiline = true},
    {.kind = Kind::Label, .name = "Label3", .left = 30, .top = 555, .width = 480, .height = 30,
     .text = kDerivationReference, .fontName = "Arial", .fontSize = 10, .italic = true, .multiline = true},
    {.kind = Kind::Label, .name = "Label4", .left = 20, .top = 600, .width = 227, .height = 18,
     .text = "Thermodynamic data ideal gases:", .fontName = "Arial", .fontSize = 10, .multiline = true},
    {.kind = Kind::Canvas, .name = "Canvas5", .left = 0, .top = 0, .width = 354, .height = 74,
     .transparent = true, .picture = "Logo"},
    {.kind = Kind::Rectangle, .name = "Rectangle1", .left = 0, .top = 74, .width = 540, .height = 2,
     .transparent = false, .fillColor = 0xFFFFFF, .borderColor = 0x000000, .bottomRightColor = 0x000000,
     .borderThickness = 1.0},
    {.kind = Kind::Label, .name = "StaticText13", .left = 380, .top = 28, .width = 123, .height = 15,
     .text = "modification 04/2025", .fontName = "Arial", .fontSize = 12,
     .textAlignment = fw::kAlignCenter, .transparent = true, .lockLeft = false, .lockTop = false},
};

}  // namespace

// Both tables have static storage, so they outlive every window built from them.
Start1::Start1() : fw::Window(kWindow, kControls) {}

// The handler captures a plain this, so it must not run once the window is gone.
void Start1::AttachHandlers() {
  continue1->OnAction([this] { continue1_Action(); });
}

// An open Start2 is not constructed again, so the entries its constructor would zero survive a
// second press. Nothing here closes the title window, and an exception raised while Start2 is
// built is not caught in this method.
void Start1::continue1_Action() {
  // Builds the fluid window on the first press (or after it was closed);
  // otherwise brings the open one, with its entries, to the front.
  fw::ImplicitInstance<Start2>::Get()->Show();
}
