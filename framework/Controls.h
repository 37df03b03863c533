#pragma once
// The controls a window is built from. Each is the matching Qt widget plus
// the small common part `Control` (name, window coordinates, handler hooks).
// All Qt API stays available; handlers use the capitalised operations below.
//
// Handlers are attached with On<Event>(callable) after the build (see
// Window::AttachHandlers); every handler runs guarded by its window: an
// exception is caught and reported, and the window is not deleted while
// one of its handlers runs.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "framework/Records.h"

namespace fw {

class Window;

// The part every control shares. Positions are window coordinates (origin at
// the top-left of the window's content area), also inside containers.
class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& Name() const { return name_; }
  int Index() const { return index_; }
  Kind ControlKind() const { return kind_; }
  Window* OwnerWindow() const { return window_; }
  QWidget* Widget() { return widget_; }
  const QWidget* Widget() const { return widget_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  bool Visible() const;  // as recorded/set, whether or not the window shows
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

 protected:
  Control(Window* window, QWidget* widget, const ControlRecord& record);
  // Runs `handler` guarded by the owning window (see Window::RunHandler).
  void Run(const char* event, const std::function<void()>& handler);

 private:
  Window* window_;
  QWidget* widget_;
  QString name_;
  int index_;
  Kind kind_;
};

// A one-line label (not multiline) is never cut at its edge, where a
// right-aligned "-0.0003392732" would lose its sign and a "9.516221e-299"
// its first digit: a text wider than the label is drawn in a smaller size
// of the recorded font, one pixel at a time down to kMinimumTextPixels, and
// the label carries the whole text as its tooltip. Only a text that does not
// fit even then is shortened in the middle, with a visible "…". Text()
// always returns the whole text.
class Label : public QLabel, public Control {
 public:
  static constexpr int kMinimumTextPixels = 9;

  Label(Window* window, QWidget* parent, const ControlRecord& record);
  QString Text() const;
  void SetText(const QString& text);
  void SetTextColor(std::uint32_t rgb);
  // Whether the whole text is drawn (at whatever size) within the label.
  bool TextFits() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitText();
  QFont recordedFont_;
  QString recordedTooltip_;
};

// TextChange fires when the user edits the text and every time code calls
// SetText, also with the same text; never while the window is built.
class TextField : public QLineEdit, public Control {
 public:
  TextField(Window* window, QWidget* parent, const ControlRecord& record);
  QString Text() const;
  void SetText(const QString& text);
  void SetBackgroundColor(std::uint32_t rgb);
  void SetTextColor(std::uint32_t rgb);
  void OnTextChange(std::function<void()> handler);

 private:
  std::function<void()> textChange_;
};

// Action fires when the user presses the button (or Press() is called).
class PushButton : public QPushButton, public Control {
 public:
  PushButton(Window* window, QWidget* parent, const ControlRecord& record);
  QString Caption() const;
  void SetCaption(const QString& caption);
  void Press();
  void OnAction(std::function<void()> handler);

 private:
  std::function<void()> action_;
};

// Radio buttons with the same container form one group: turning one on turns
// the others off. Action fires whenever this button turns on, by a click or
// by SetValue(true) (a nested run); never when it turns off, and not for a
// click on a button that is already on. SetValue(false) turns a button off,
// so code can turn a whole group off.
//
// A caption wider than its button is never cut at the edge, where a root
// " 3.910294e-11 and -171.5426·i" would lose its "·i" and read as real: its
// font shrinks, one pixel at a time, down to kMinimumCaptionPixels, and the
// button carries the whole caption as its tooltip. Only a caption that does
// not fit even then is shortened in the middle, with a visible "…".
// Assistive technologies see a radio button (not a check box) named by its
// caption, an empty one when the caption is empty.
class RadioButton : public QRadioButton, public Control {
 public:
  static constexpr int kMinimumCaptionPixels = 9;

  RadioButton(Window* window, QWidget* parent, const ControlRecord& record);
  bool Value() const;
  void SetValue(bool on);
  QString Caption() const;
  void SetCaption(const QString& caption);
  void OnAction(std::function<void()> handler);

  // The font the caption is drawn in: the recorded one, or a smaller size
  // of it when the caption would not fit.
  const QFont& CaptionFont() const { return font(); }
  // Whether the whole caption is drawn (at whatever size) within the button.
  bool CaptionFits() const;

 protected:
  void nextCheckState() override;
  // The whole recorded frame answers a click, not only the caption.
  bool hitButton(const QPoint& pos) const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TurnOn();
  void FitCaption();
  int CaptionRoom() const;
  std::function<void()> action_;
  bool turnedOnByClick_ = false;
  QFont recordedFont_;
  QString recordedTooltip_;
};

class GroupBox : public QGroupBox, public Control {
 public:
  GroupBox(Window* window, QWidget* parent, const ControlRecord& record);
  QString Caption() const;
  void SetCaption(const QString& caption);
};

// Draws its backdrop picture at its top-left corner, nothing else.
class Canvas : public QWidget, public Control {
 public:
  Canvas(Window* window, QWidget* parent, const ControlRecord& record);
  const QPixmap& Backdrop() const { return backdrop_; }
  void SetBackdrop(const QPixmap& picture);
  bool HasBackdrop() const { return !backdrop_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap backdrop_;
};

// A filled, framed rectangle; also a container (the scroll panel of the tall
// windows is one: moving it with SetTop moves everything on it).
class Rectangle : public QWidget, public Control {
 public:
  Rectangle(Window* window, QWidget* parent, const ControlRecord& record);
  std::uint32_t FillColor() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t fill_, topLeft_, bottomRight_;
  double thickness_;
};

class RoundRectangle : public QWidget, public Control {
 public:
  RoundRectangle(Window* window, QWidget* parent, const ControlRecord& record);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t fill_, border_;
  double thickness_, cornerWidth_, cornerHeight_;
};

// ValueChanged fires whenever the value changes: by the user (while dragging
// only with live scrolling), or by code (SetValue, or a range change that
// moves the value).
class ScrollBar : public QScrollBar, public Control {
 public:
  ScrollBar(Window* window, QWidget* parent, const ControlRecord& record);
  int Value() const;
  void SetValue(int value);
  int Minimum() const;
  int Maximum() const;
  void SetMinimum(int minimum);
  void SetMaximum(int maximum);
  void OnValueChanged(std::function<void()> handler);

 private:
  std::function<void()> valueChanged_;
};

}  // namespace fw

#include "framework/Listbox.h"  // IWYU pragma: export
