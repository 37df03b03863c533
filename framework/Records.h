#pragma once
// Layout records: the plain data from which a window is built.
//
// A window is one WindowRecord plus a table of ControlRecords in creation
// order. Both are aggregates meant to be written with C++20 designated
// initializers; fields that a record does not name keep the defaults below.
// Designators must follow the declaration order of the fields, so the
// fields are grouped: common, text, per kind.
//
//   constexpr fw::WindowRecord kWindow{
//       .className = "VolumeWindow", .title = "Molar Volume",
//       .width = 600, .height = 400, .defaultButton = "calculate"};
//   constexpr fw::ControlRecord kControls[] = {
//       {.kind = fw::Kind::GroupBox, .name = "GroupBox1",
//        .left = 20, .top = 20, .width = 160, .height = 70,
//        .text = "Temp. Unit", .fontName = "Arial", .fontSize = 12},
//       {.kind = fw::Kind::RadioButton, .name = "Kelvin",
//        .left = 30, .top = 40, .width = 120, .height = 20,     // window coords
//        .parent = "GroupBox1", .text = " Kelvin", .fontName = "Arial",
//        .fontSize = 12, .value = 1},
//       ...
//   };
//
// Coordinates are window coordinates (origin at the top-left corner of the
// content area), also for a control inside a container: the layer converts.
// Font sizes are pixel sizes. Colours are 0xRRGGBB. A carriage return ("\r")
// in a text breaks a line.
//
// Recorded but not applied by this layer (a record keeps every property a
// control of this kind has, so a layout states each control whole; setting
// them changes nothing on screen):
//   WindowRecord: type, composite, macProcID, fullScreen.
//   ControlRecord: fontUnit, dataSource, dataField, transparent, the four
//   lock* anchors, tabPanelIndex, tabStop, allowAutoDeactivate, isDefault
//   (Return presses the window record's defaultButton), cancel,
//   macButtonStyle, format, validationMask, allowSpellChecking, allowTabs,
//   allowFocusRing, doubleBuffer, headingIndex, rowSelectionType,
//   requiresSelection, allowExpandableRows, allowRowDragging,
//   allowRowReordering, dropIndicatorVisible, scrollOffset, scrollWidth.
// Procedure windows take their window record from
// proc::ProcedureWindowRecord, which fills the fields they all share.

#include <cstdint>
#include <limits>

namespace fw {

enum class Kind {
  Label,
  TextField,
  PushButton,
  RadioButton,
  GroupBox,
  Canvas,
  Rectangle,
  RoundRectangle,
  Listbox,
  ScrollBar,
};

// Index of a control that is not part of a control array.
inline constexpr int kNoIndex = std::numeric_limits<std::int32_t>::min();

// Text alignment codes of labels and text fields.
inline constexpr int kAlignDefault = 0;  // left
inline constexpr int kAlignLeft = 1;
inline constexpr int kAlignCenter = 2;
inline constexpr int kAlignRight = 3;

struct WindowRecord {
  // Name of the window class (used in reports and by IsEventImplemented).
  const char* className = "";
  const char* title = "";
  // Size of the content area (below the menu bar).
  int width = 400;
  int height = 300;
  // 0 means "no limit" for the maxima; a window that is not resizeable is
  // fixed at width x height whatever the limits say.
  int minimumWidth = 0;
  int minimumHeight = 0;
  int maximumWidth = 0;
  int maximumHeight = 0;
  int type = 0;
  bool hasCloseButton = true;
  bool hasMaximizeButton = false;
  bool hasMinimizeButton = true;
  bool hasFullScreenButton = false;
  bool resizeable = false;
  bool composite = false;
  int macProcID = 0;
  bool fullScreen = false;
  // 0: no position stored; 2: centred on the main screen. The layer opens
  // every window centred on the main screen, whichever code it carries.
  int defaultLocation = 0;
  // Shown as soon as it is built; a window recorded invisible waits for Show().
  bool visible = true;
  bool hasBackgroundColor = true;
  std::uint32_t backgroundColor = 0xFFFFFF;
  bool menuBarVisible = true;
  // Name of the push button that the Return key presses (the window's main
  // action: "calculate", "next", the final calculation); null or "" for none.
  // Never name a "clear" button here.
  const char* defaultButton = nullptr;
};

struct ControlRecord {
  // --- every kind -----------------------------------------------------
  Kind kind = Kind::Label;
  const char* name = "";
  int index = kNoIndex;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // Name of the containing group box, rectangle or round rectangle; "" for
  // the window itself. The container must come earlier in the table.
  const char* parent = "";
  // Label and TextField: Text. PushButton, RadioButton, GroupBox: Caption.
  const char* text = "";
  // --- text properties ------------------------------------------------
  // "Arial" (any case) is Liberation Sans, "System" (any case) or "" the
  // platform font; anything else is taken as a family name.
  const char* fontName = "System";
  // Pixel size; 0 keeps the platform font's size.
  double fontSize = 0;
  int fontUnit = 0;  // 0 in every layout: sizes are taken as pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::uint32_t textColor = 0x000000;
  int textAlignment = kAlignDefault;
  bool multiline = false;  // Label: wraps
  bool selectable = false;  // Label: the user can select the text
  const char* dataSource = "";  // Label, TextField, Listbox: no binding here
  const char* dataField = "";
  // --- common state -----------------------------------------------------
  bool visible = true;
  bool enabled = true;
  bool transparent = false;
  bool lockLeft = true;
  bool lockTop = true;
  bool lockRight = false;
  bool lockBottom = false;
  int tabIndex = 0;  // focus order among the controls of one container
  int tabPanelIndex = 0;
  bool tabStop = true;
  bool allowAutoDeactivate = true;
  const char* tooltip = "";
  // RadioButton: 1 = on when built. ScrollBar: the initial position.
  int value = 0;
  // --- PushButton -------------------------------------------------------
  bool isDefault = false;  // drawn as default; Return is the window record's
  bool cancel = false;
  int macButtonStyle = 0;
  // --- TextField ----------------------------------------------------------
  std::uint32_t backgroundColor = 0xFFFFFF;
  bool hasBorder = true;
  bool readOnly = false;
  bool password = false;
  const char* hint = "";
  int maximumCharactersAllowed = 0;  // 0: no limit
  const char* format = "";
  const char* validationMask = "";
  bool allowSpellChecking = false;
  bool allowTabs = false;  // also Canvas
  bool allowFocusRing = true;  // also Canvas, Listbox
  // --- Canvas ---------------------------------------------------------------
  // Name of the catalogue picture shown as backdrop (see Pictures.h); null or
  // "" for none.
  const char* picture = nullptr;
  bool doubleBuffer = false;  // a canvas never takes the focus, whatever allowFocus says
  // --- Rectangle, RoundRectangle -----------------------------------------
  std::uint32_t fillColor = 0xFFFFFF;
  // Rectangle: TopLeftColor/BottomRightColor; RoundRectangle: BorderColor.
  std::uint32_t borderColor = 0x000000;
  std::uint32_t bottomRightColor = 0x000000;
  double borderThickness = 1.0;
  double cornerWidth = 16.0;
  double cornerHeight = 16.0;
  // --- Listbox ----------------------------------------------------------------
  int columnCount = 1;
  // Widths in percent of the list's width, separated by blanks and/or commas
  // ("40% 60%", "28%, 20%, 18%, 20%, 14%"); "" shares the width equally.
  const char* columnWidths = "";
  bool hasHeader = false;
  // Initial rows: rows separated by "\r" (or "\n"), cells by "\t"; with
  // hasHeader the first row gives the headings.
  const char* initialValue = "";
  int headingIndex = -1;
  int defaultRowHeight = -1;  // -1: from the font
  int gridLinesHorizontalStyle = 0;  // 0: none, otherwise thin lines
  int gridLinesVerticalStyle = 0;
  bool hasVerticalScrollbar = true;
  bool hasHorizontalScrollbar = false;
  bool allowAutoHideScrollbars = true;
  int rowSelectionType = 0;
  bool requiresSelection = false;
  bool allowExpandableRows = false;
  bool allowResizableColumns = false;
  bool allowRowDragging = false;
  bool allowRowReordering = false;
  bool dropIndicatorVisible = false;
  int scrollOffset = 0;  // _ScrollOffset
  int scrollWidth = -1;  // _ScrollWidth
  // --- ScrollBar ----------------------------------------------------------------
  int minimumValue = 0;
  int maximumValue = 100;
  int lineStep = 1;
  int pageStep = 20;
  bool allowLiveScrolling = true;
  bool allowFocus = true;  // also Canvas (ignored there)
};

}  // namespace fw
