/*
 * Builds a fixed information window from two constant tables, one for the frame and one for its
 * picture and texts. The constructor hands both to the base class, and no further state is kept.
 */
#include "procedures/isochores/ExplainQtz.h"

#include "framework/Controls.h"
#include "framework/Records.h"

namespace isochores {

namespace {

// Minimum, maximum and initial sizes are equal, so a change of size has to be made in all three
// pairs.
constexpr fw::WindowRecord kExplainQtzRecord{
    .className = "ExplainQtz",
    .title = "Information Isochore Correction",
    .width = 540,
    .height = 530,
    .minimumWidth = 540,
    .minimumHeight = 530,
    .maximumWidth = 540,
    .maximumHeight = 530,
    .hasCloseButton = true,
    .hasMaximizeButton = false,
    .hasMinimizeButton = false,
    .hasFullScreenButton = false,
    .resizeable = false,
    .defaultLocation = 0,
    .visible = true,
    .hasBackgroundColor = true,
    .backgroundColor = 0xFFFFFF,
    .menuBarVisible = true,
};

// The items are stacked by hand: the picture ends at 327, the first text runs from 340 to 439 and
// the second from 450 to 510, which leaves 20 below in the height of 530. A longer text needs a
// larger height here and moves what follows.
constexpr fw::ControlRecord kExplainQtzControls[] = {
    {.kind = fw::Kind::Canvas, .name = "Canvas1", .left = 20, .top = 20, .width = 500, .height = 307,
     .transparent = true, .allowFocusRing = false, .picture = "Vcorrection", .allowFocus = false},
    {.kind = fw::Kind::Label, .name = "StaticText1", .left = 20, .top = 340, .width = 490, .height = 99,
     .text = kExplainQtzText, .fontName = "Arial", .fontSize = 12, .multiline = true, .transparent = true},
    {.kind = fw::Kind::Label, .name = "StaticText2", .left = 20, .top = 450, .width = 490, .height = 60,
     .text = kExplainQtzSource, .fontName = "Arial", .fontSize = 12, .multiline = true, .transparent = true},
};

}  // namespace
}  // namespace isochores

ExplainQtz::ExplainQtz() : fw::Window(isochores::kExplainQtzRecord, isochores::kExplainQtzControls) {}

bool ExplainQtz::IsEventImplemented(const QString&) const { return false; }
