/*
 * Builds Qt widgets from ControlRecord layouts and gives them one interface in window coordinates.
 * A control constructs its Qt base first, then Control, which applies position, visibility,
 * enabled state and tooltip; its own constructor adds the rest. User input arrives through Qt
 * signals and reaches the stored handler through Control::Run, which hands it to the window under
 * an event name. Labels and radio buttons keep their full text apart from what is drawn and refit
 * it on every resize. The accessibility classes at the top report buttons to assistive
 * technologies by their captions.
 */
#include "framework/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <stdexcept>

#include "framework/ControlSupport.h"
#include "framework/Pictures.h"
#include "framework/Window.h"

namespace fw {

namespace detail {

QString Utf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QFont MakeFont(const ControlRecord& r) {
  // Starting from the application's font leaves the platform's choice in place for whatever the
  // record does not set.
  QFont font = QApplication::font();
  const QString name = Utf8(r.fontName).trimmed();
  if (name.compare(QLatin1String("arial"), Qt::CaseInsensitive) == 0) {
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  } else if (name.isEmpty() || name.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0) {
    // Setting the families to their present value is not idle: it marks them as explicitly set, so
    // that a parent widget's font does not replace them. The size branches below do the same for a
    // record without a size.
    font.setFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
  } else {
    font.setFamilies({name});
  }
  if (r.fontSize > 0)
    font.setPixelSize(qRound(r.fontSize));
  else if (font.pixelSize() > 0)
    font.setPixelSize(font.pixelSize());
  else
    font.setPointSizeF(font.pointSizeF());
  font.setBold(r.bold);
  font.setItalic(r.italic);
  font.setUnderline(r.underline);
  return font;
}

}  // namespace detail

using detail::MakeFont;
using detail::Utf8;

namespace {

// Reads 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0. The top byte is ignored and the
// colour is opaque.
QColor Rgb(std::uint32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }


// A carriage return breaks a line in every text of the layouts and handlers.
QString Lines(const QString& text) {
  QString t = text;
  // The pair must go first: replacing single carriage returns beforehand would turn one "\r\n"
  // into two line breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// Button captions are plain text: '&' is no mnemonic marker.
QString Plain(const QString& caption) {
  QString t = Lines(caption);
  t.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return t;
}

// The layouts were drawn where one point is one pixel: sizes are pixel sizes.
// "Arial" is Liberation Sans (metric-compatible); "System" the platform font.

Qt::Alignment HorizontalAlignment(int code) {
  switch (code) {
    case kAlignCenter:
      return Qt::AlignHCenter;
    case kAlignRight:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Origin of `container` in window coordinates.
QPoint OriginOf(const Window* window, const QWidget* container) {
  // Subtracting this point turns a window position into one relative to the container: in a
  // container at (100, 50), a control recorded at left 120 sits at local x 20. Any other container
  // must lie inside the window's content, as mapTo requires an ancestor.
  if (!container || container == window->Content()) return QPoint(0, 0);
  return container->mapTo(window->Content(), QPoint(0, 0));
}

// What assistive technologies see of a push button or a radio button. The
// stock interface reports a radio button whose exclusivity is kept by code
// (ours: Qt's own cannot turn a group all off) as a check box, and names a
// button without a caption after its group box, so that an empty root
// button would be read as "Molar Volume: select mathematical solution*".
class ButtonAccessible : public QAccessibleWidget {
 public:
  ButtonAccessible(QAbstractButton* button, QString (*caption)(const QAbstractButton*), bool radio)
      : QAccessibleWidget(button, radio ? QAccessible::RadioButton : QAccessible::Button),
        caption_(caption),
        radio_(radio) {}

  // An accessible name set on the widget wins; otherwise the caption is fetched at each query, so
  // a later SetCaption is seen at once. An empty caption stays an empty name and does not fall
  // back to the base class.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString set = widget()->accessibleName();
    return set.isEmpty() ? caption_(Button()).trimmed() : set;
  }

  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    const QAbstractButton* b = Button();
    if (radio_) {
      st.checkable = true;
      st.checked = b->isChecked();
    } else if (const auto* push = qobject_cast<const QPushButton*>(b)) {
      st.defaultButton = push->isDefault();
    }
    if (b->isDown()) st.pressed = true;
    return st;
  }

  // The widget's own actions (focus) and the button's press or toggle.
  QStringList actionNames() const override {
    // The button's own action is put first, ahead of the focus action; a disabled button offers
    // only what the base class lists.
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled()) names.prepend(radio_ ? toggleAction() : pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name == pressAction() || name == toggleAction()) {
      // click() takes the same path as the mouse, through nextCheckState and the clicked signal,
      // so the Action handler runs under the same conditions.
      if (widget()->isEnabled()) Button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  // The cast holds because the constructor accepts nothing but a QAbstractButton.
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
  QString (*caption_)(const QAbstractButton*);
  bool radio_;
};

// Decides by the object's real type and ignores the class name Qt passes. Null for any other
// object lets Qt go on to the next factory; a returned interface belongs to Qt from then on.
QAccessibleInterface* ButtonAccessibleFactory(const QString&, QObject* object) {
  if (auto* radio = dynamic_cast<RadioButton*>(object)) {
    return new ButtonAccessible(
        radio, [](const QAbstractButton* b) { return dynamic_cast<const RadioButton*>(b)->Caption(); }, true);
  }
  if (auto* push = dynamic_cast<PushButton*>(object)) {
    return new ButtonAccessible(
        push, [](const QAbstractButton* b) { return dynamic_cast<const PushButton*>(b)->Caption(); }, false);
  }
  return nullptr;
}

// Installed with the first button; later factories are asked first, so it
// stands before the stock one of the widgets.
void InstallButtonAccessibility() {
  // The static initialiser runs once, so each button's constructor can call this without
  // installing the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(&ButtonAccessibleFactory);
    return true;
  }();
  (void)installed;
}

// The width a single-line text takes when drawn, italic overhang included.
int DrawnWidth(const QFontMetrics& metrics, const QString& text) {
  // The advance is how far the pen moves, while an italic last letter can lean past it, so the
  // larger of advance and ink edge counts. QRect::right() is the last pixel inside, hence the + 1:
  // an advance of 50 with ink over pixels 0 to 51 gives 52.
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max({widest, metrics.horizontalAdvance(line), metrics.boundingRect(line).right() + 1});
  return widest;
}

// The recorded font shrunk one pixel at a time, down to `minimumPixels`,
// until the text fits `room`; a text that does not fit even then is
// shortened in the middle. `shrunk` says that what is drawn is not the text
// at its recorded size, so the whole text goes into the tooltip.
struct FittedText {
  QFont font;
  QString shown;
  bool shrunk = false;
};
FittedText FitToRoom(const QFont& recorded, const QString& text, int room, int minimumPixels) {
  QFont font = recorded;
  // A font sized in points reports a pixel size of -1, so the resolved size is asked for instead.
  // From 14 pixels with a minimum of 10, the loop goes down through 13, 12 and 11 and stops at 10
  // even if the text is still too wide; a font already below the minimum is not enlarged.
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  while (DrawnWidth(QFontMetrics(font), text) > room && pixels > minimumPixels) font.setPixelSize(--pixels);
  const QFontMetrics metrics(font);
  const bool whole = DrawnWidth(metrics, text) <= room;
  // The max keeps the width from going negative when there is no room at all.
  const QString shown = whole ? text : metrics.elidedText(text, Qt::ElideMiddle, std::max(room - 1, 0));
  return {font, shown, font != recorded || !whole};
}

}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(Window* window, QWidget* widget, const ControlRecord& r)
    : window_(window), widget_(widget), name_(Utf8(r.name)), index_(r.index), kind_(r.kind) {
  // The widget is used straight away, so a control's Qt base must be constructed before its
  // Control base. The parent must already stand at its final place too, because its present
  // position is what gets subtracted.
  const QPoint origin = OriginOf(window, widget->parentWidget());
  widget->setGeometry(r.left - origin.x(), r.top - origin.y(), r.width, r.height);
  widget->setVisible(r.visible);
  widget->setEnabled(r.enabled);
  if (r.tooltip && *r.tooltip) widget->setToolTip(Utf8(r.tooltip));
  widget->setObjectName(name_);
}

int Control::Left() const { return widget_->x() + OriginOf(window_, widget_->parentWidget()).x(); }
int Control::Top() const { return widget_->y() + OriginOf(window_, widget_->parentWidget()).y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }

// Only the horizontal coordinate is converted; y() is already relative to the parent and goes back
// unchanged.
void Control::SetLeft(int left) {
  widget_->move(left - OriginOf(window_, widget_->parentWidget()).x(), widget_->y());
}
void Control::SetTop(int top) {
  widget_->move(widget_->x(), top - OriginOf(window_, widget_->parentWidget()).y());
}
void Control::SetWidth(int width) { widget_->resize(width, widget_->height()); }
void Control::SetHeight(int height) { widget_->resize(widget_->width(), height); }
// Asks for the control's own flag: a control that was not hidden counts as visible even while its
// window is not yet on screen, where isVisible() would say false.
bool Control::Visible() const { return !widget_->isHidden(); }
void Control::SetVisible(bool visible) { widget_->setVisible(visible); }
// Unlike Visible, this also depends on the ancestors: inside a disabled container it is false
// whatever was set here.
bool Control::Enabled() const { return widget_->isEnabled(); }
void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

// An event without a handler never reaches the window. Otherwise the handler goes there under
// control name and event, such as "Name_Action" for a control called Name.
void Control::Run(const char* event, const std::function<void()>& handler) {
  if (!handler) return;
  window_->RunHandler(name_ + QLatin1Char('_') + QLatin1String(event), handler);
}

// ---------------------------------------------------------------- Label

Label::Label(Window* window, QWidget* parent, const ControlRecord& r)
    : QLabel(parent), Control(window, this, r), recordedFont_(MakeFont(r)), recordedTooltip_(Utf8(r.tooltip)) {
  setFont(recordedFont_);
  // Plain text keeps Qt from reading markup into a text that contains tags.
  setTextFormat(Qt::PlainText);
  setWordWrap(r.multiline);
  if (r.selectable) setTextInteractionFlags(Qt::TextSelectableByMouse);
  setAlignment(HorizontalAlignment(r.textAlignment) | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  SetTextColor(r.textColor);
  // The text comes last because fitting it depends on the word wrap and the font set above.
  SetText(Utf8(r.text));
}

// The full text lives in a property, since QLabel's own text may be the version shortened in the
// middle.
QString Label::Text() const { return property("fwText").toString(); }

void Label::SetText(const QString& text) {
  setProperty("fwText", text);
  FitText();
}

// Fitting starts from the recorded font, not the current one, so that a label made wider gets its
// larger text and its recorded tooltip back.
void Label::FitText() {
  const QString text = Lines(Text());
  if (wordWrap()) {  // a multiline label wraps instead
    setText(text);
    return;
  }
  const FittedText fitted = FitToRoom(recordedFont_, text, contentsRect().width(), kMinimumTextPixels);
  setFont(fitted.font);
  setText(fitted.shown);
  setToolTip(fitted.shrunk ? text : recordedTooltip_);
}

// Measures the whole text in the font now in use, so a label showing a shortened text answers
// false.
bool Label::TextFits() const { return wordWrap() || DrawnWidth(fontMetrics(), Lines(Text())) <= contentsRect().width(); }

void Label::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  FitText();
}

void Label::SetTextColor(std::uint32_t rgb) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, Rgb(rgb));
  p.setColor(QPalette::Text, Rgb(rgb));
  setPalette(p);
}

// ---------------------------------------------------------------- TextField

TextField::TextField(Window* window, QWidget* parent, const ControlRecord& r)
    : QLineEdit(parent), Control(window, this, r) {
  setFont(MakeFont(r));
  setFrame(r.hasBorder);
  setAlignment(HorizontalAlignment(r.textAlignment) | Qt::AlignVCenter);
  setReadOnly(r.readOnly);
  if (r.password) setEchoMode(QLineEdit::Password);
  // The limit is set before the text, so a longer recorded text is cut to it. Zero or less leaves
  // Qt's default limit.
  if (r.maximumCharactersAllowed > 0) setMaxLength(r.maximumCharactersAllowed);
  if (r.hint && *r.hint) setPlaceholderText(Utf8(r.hint));
  SetBackgroundColor(r.backgroundColor);
  SetTextColor(r.textColor);
  setText(Utf8(r.text));
  // Only the user's edits come through textEdited; SetText raises the
  // handler itself, so every change raises it exactly once.
  connect(this, &QLineEdit::textEdited, this, [this] { Run("TextChange", textChange_); });
}

QString TextField::Text() const { return text(); }

// The handler runs even when the new text equals the old one. It should read Text() for the
// result, as the maximum length may have cut what was passed in.
void TextField::SetText(const QString& text) {
  setText(text);
  Run("TextChange", textChange_);
}

void TextField::SetBackgroundColor(std::uint32_t rgb) {
  QPalette p = palette();
  p.setColor(QPalette::Base, Rgb(rgb));
  setPalette(p);
}

void TextField::SetTextColor(std::uint32_t rgb) {
  QPalette p = palette();
  p.setColor(QPalette::Text, Rgb(rgb));
  setPalette(p);
}

void TextField::OnTextChange(std::function<void()> handler) { textChange_ = std::move(handler); }

// ---------------------------------------------------------------- PushButton

PushButton::PushButton(Window* window, QWidget* parent, const ControlRecord& r)
    : QPushButton(parent), Control(window, this, r) {
  InstallButtonAccessibility();
  setFont(MakeFont(r));
  // Otherwise a push button in a dialog could become the one that the Enter key presses.
  setAutoDefault(false);
  SetCaption(Utf8(r.text));
  connect(this, &QAbstractButton::clicked, this, [this] { Run("Action", action_); });
}

QString PushButton::Caption() const { return property("fwCaption").toString(); }

void PushButton::SetCaption(const QString& caption) {
  // The property keeps the caption as given, because the button's own text has each '&' doubled.
  setProperty("fwCaption", caption);
  setText(Plain(caption));
}

// Runs the Action handler through the clicked signal, as a mouse click does; on a disabled button
// it does nothing.
void PushButton::Press() { click(); }

void PushButton::OnAction(std::function<void()> handler) { action_ = std::move(handler); }

// ---------------------------------------------------------------- RadioButton

RadioButton::RadioButton(Window* window, QWidget* parent, const ControlRecord& r)
    : QRadioButton(parent), Control(window, this, r), recordedFont_(MakeFont(r)), recordedTooltip_(Utf8(r.tooltip)) {
  InstallButtonAccessibility();
  // Exclusivity is ours: Qt's exclusive groups cannot be turned all off.
  setAutoExclusive(false);
  setFont(recordedFont_);
  SetCaption(Utf8(r.text));
  // Sets the recorded state directly, without TurnOn: no handler runs and the other buttons of the
  // group are left as they are.
  setChecked(r.value != 0);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Qt emits clicked even for a button that was already on. nextCheckState runs before the
    // signal and sets the flag only if the click turned the button on, so other clicks end here.
    // The flag is cleared before the handler runs, so it cannot carry over to a later click.
    if (!turnedOnByClick_) return;
    turnedOnByClick_ = false;
    Run("Action", action_);
  });
}

bool RadioButton::Value() const { return isChecked(); }

// The group is the set of radio buttons that are direct children of the same parent; those in a
// nested container form their own. The others are switched off without their Action running, since
// setChecked does not emit clicked.
void RadioButton::TurnOn() {
  if (QWidget* container = parentWidget()) {
    for (QObject* child : container->children()) {
      auto* other = dynamic_cast<RadioButton*>(child);
      if (other && other != this && other->isChecked()) other->setChecked(false);
    }
  }
  setChecked(true);
}

// Turning off is silent and can leave the whole group off. Turning on runs Action only if the
// button was off; it is called here because TurnOn emits no clicked signal.
void RadioButton::SetValue(bool on) {
  if (!on) {
    setChecked(false);
    return;
  }
  if (isChecked()) return;
  TurnOn();
  Run("Action", action_);
}

// A click turns an off button on (and its group off); a click on a button
// that is on changes nothing.
void RadioButton::nextCheckState() {
  if (isChecked()) return;
  TurnOn();
  turnedOnByClick_ = true;
}

// The whole rectangle takes clicks, including the empty space beside a short caption.
bool RadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

QString RadioButton::Caption() const { return property("fwCaption").toString(); }

void RadioButton::SetCaption(const QString& caption) {
  setProperty("fwCaption", caption);
  FitCaption();
}

// The room the style leaves the caption: from the end of the indicator and
// its spacing to the button's right edge.
int RadioButton::CaptionRoom() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
  // With a width of 120 and contents starting at 20, the caption has 100 pixels.
  return width() - contents.left();
}

void RadioButton::FitCaption() {
  const QString caption = Lines(Caption());
  // The caption is measured before its '&' signs are doubled, because a doubled sign is drawn as
  // one and would make the text seem wider than it is.
  const FittedText fitted = FitToRoom(recordedFont_, caption, CaptionRoom(), kMinimumCaptionPixels);
  setFont(fitted.font);
  QString shown = fitted.shown;
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no mnemonic marker
  setText(shown);
  setToolTip(fitted.shrunk ? caption : recordedTooltip_);
}

bool RadioButton::CaptionFits() const {
  return DrawnWidth(fontMetrics(), Lines(Caption())) <= CaptionRoom();
}

void RadioButton::resizeEvent(QResizeEvent* event) {
  QRadioButton::resizeEvent(event);
  FitCaption();
}

void RadioButton::OnAction(std::function<void()> handler) { action_ = std::move(handler); }

// ---------------------------------------------------------------- GroupBox

GroupBox::GroupBox(Window* window, QWidget* parent, const ControlRecord& r)
    : QGroupBox(parent), Control(window, this, r) {
  setFont(MakeFont(r));
  SetCaption(Utf8(r.text));
}

QString GroupBox::Caption() const { return property("fwCaption").toString(); }

void GroupBox::SetCaption(const QString& caption) {
  setProperty("fwCaption", caption);
  setTitle(Plain(caption));
}

// ---------------------------------------------------------------- Canvas

Canvas::Canvas(Window* window, QWidget* parent, const ControlRecord& r)
    : QWidget(parent), Control(window, this, r) {
  // The picture comes before the rest of the record.
  if (r.picture && *r.picture) backdrop_ = Picture(Utf8(r.picture));
  setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetBackdrop(const QPixmap& picture) {
  backdrop_ = picture;
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  // Without a picture nothing is painted, and what lies behind the canvas shows through.
  if (backdrop_.isNull()) return;
  QPainter painter(this);
  // Drawn from the top left corner at its own size, not stretched; whatever exceeds the canvas is
  // cut off.
  painter.drawPixmap(0, 0, backdrop_);
}

// ---------------------------------------------------------------- Rectangle

Rectangle::Rectangle(Window* window, QWidget* parent, const ControlRecord& r)
    : QWidget(parent),
      Control(window, this, r),
      fill_(r.fillColor),
      topLeft_(r.borderColor),
      bottomRight_(r.bottomRightColor),
      thickness_(r.borderThickness) {
  setFocusPolicy(Qt::NoFocus);
}

void Rectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Rgb(fill_));
  // The thickness is rounded to whole pixels, so 0.4 draws no border at all.
  const int t = qRound(thickness_);
  if (t <= 0) return;
  const int w = width(), h = height();
  painter.fillRect(0, 0, w, t, Rgb(topLeft_));
  painter.fillRect(0, 0, t, h, Rgb(topLeft_));
  // These strips come after the top and left ones and so own the shared corners: at width 100 and
  // thickness 2, the right strip covers the last two pixels of the top one.
  painter.fillRect(0, h - t, w, t, Rgb(bottomRight_));
  painter.fillRect(w - t, 0, t, h, Rgb(bottomRight_));
}

// ---------------------------------------------------------------- RoundRectangle

RoundRectangle::RoundRectangle(Window* window, QWidget* parent, const ControlRecord& r)
    : QWidget(parent),
      Control(window, this, r),
      fill_(r.fillColor),
      border_(r.borderColor),
      thickness_(r.borderThickness),
      cornerWidth_(r.cornerWidth),
      cornerHeight_(r.cornerHeight) {
  setFocusPolicy(Qt::NoFocus);
}

void RoundRectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so the box is drawn in by half the thickness to keep the border
  // inside the widget: a thickness of 3 moves the path in by 1.5 and the stroke covers 0 to 3.
  const double half = thickness_ / 2.0;
  QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
  painter.setBrush(Rgb(fill_));
  if (thickness_ > 0)
    painter.setPen(QPen(Rgb(border_), thickness_));
  else
    painter.setPen(Qt::NoPen);
  // The recorded corner sizes are full widths and heights while Qt takes radii: a corner width of
  // 16 gives a radius of 8.
  painter.drawRoundedRect(box, cornerWidth_ / 2.0, cornerHeight_ / 2.0);
}

// ---------------------------------------------------------------- ScrollBar

ScrollBar::ScrollBar(Window* window, QWidget* parent, const ControlRecord& r)
    : QScrollBar(r.height >= r.width ? Qt::Vertical : Qt::Horizontal, parent), Control(window, this, r) {
  // The range must precede the value, which Qt would otherwise clamp to its default range of 0 to
  // 99. The signal is connected last, so the recorded value raises no handler.
  setRange(r.minimumValue, r.maximumValue);
  setSingleStep(r.lineStep);
  setPageStep(r.pageStep);
  // Without tracking, dragging reports the new value only when the slider is released.
  setTracking(r.allowLiveScrolling);
  setFocusPolicy(r.allowFocus ? Qt::StrongFocus : Qt::NoFocus);
  setValue(r.value);
  connect(this, &QAbstractSlider::valueChanged, this, [this] { Run("ValueChanged", valueChanged_); });
}

int ScrollBar::Value() const { return value(); }
// Qt clamps the value to the range and signals only a real change, so setting the present value
// again runs no handler, unlike TextField::SetText.
void ScrollBar::SetValue(int v) { setValue(v); }
int ScrollBar::Minimum() const { return minimum(); }
int ScrollBar::Maximum() const { return maximum(); }
// A minimum above the maximum raises the maximum to it, and SetMaximum mirrors this. If the new
// range moves the current value, the ValueChanged handler runs.
void ScrollBar::SetMinimum(int v) { setMinimum(v); }
void ScrollBar::SetMaximum(int v) { setMaximum(v); }
void ScrollBar::OnValueChanged(std::function<void()> handler) { valueChanged_ = std::move(handler); }

}  // namespace fw
