#include "framework/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace fw {

namespace {

std::function<void(QMenuBar*)>& MenuBuilder() {
  static std::function<void(QMenuBar*)> builder;
  return builder;
}

std::function<void(const QString&, const QString&)>& Reporter() {
  static std::function<void(const QString&, const QString&)> reporter;
  return reporter;
}

int failures = 0;
QString& LastFailure() {
  static QString last;
  return last;
}

int handlersRunning = 0;  // over all windows

std::map<std::type_index, Window*>& Registry() {
  static std::map<std::type_index, Window*> registry;
  return registry;
}

void Report(const QString& where, const QString& what) {
  ++failures;
  LastFailure() = where + QStringLiteral(": ") + what;
  if (Reporter()) {
    Reporter()(where, what);
    return;
  }
  qWarning("Tamsel W: %s failed: %s", qUtf8Printable(where), qUtf8Printable(what));
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  // Non-modal: a nested event loop here would let the user act inside a
  // running handler.
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tamsel W"),
                              QStringLiteral("An internal error occurred in %1:\n%2").arg(where, what));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

QColor Rgb(std::uint32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

}  // namespace

void SetMenuBarBuilder(std::function<void(QMenuBar*)> builder) { MenuBuilder() = std::move(builder); }

void SetErrorReporter(std::function<void(const QString&, const QString&)> reporter) {
  Reporter() = std::move(reporter);
}

int HandlerFailureCount() { return failures; }
QString LastHandlerFailure() { return LastFailure(); }

namespace detail {
Window* OpenWindow(std::type_index type) {
  auto it = Registry().find(type);
  return it == Registry().end() ? nullptr : it->second;
}
void RegisterWindow(std::type_index type, Window* window) { Registry()[type] = window; }
void UnregisterWindow(std::type_index type, Window* window) {
  auto it = Registry().find(type);
  if (it != Registry().end() && it->second == window) Registry().erase(it);
}
void SetWindowType(Window* window, std::type_index type) { window->type_ = type; }
}  // namespace detail

std::vector<Window*> OpenWindows() {
  std::vector<Window*> result;
  for (const auto& [type, window] : Registry()) result.push_back(window);
  return result;
}

Window::Window(const WindowRecord& window, std::span<const ControlRecord> controls)
    : QMainWindow(nullptr), record_(window), controlRecords_(controls.begin(), controls.end()) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  setCentralWidget(content_);
}

Window::~Window() { Forget(); }

void Window::Build() {
  if (built_ || building_) return;
  building_ = true;
  Layout();
  CreateControls();
  OrderTabs();
  if (record_.defaultButton && *record_.defaultButton)
    SetDefaultButton(Find<PushButton>(QString::fromUtf8(record_.defaultButton)));
  ResolveSlots();
  building_ = false;
  AttachHandlers();
  QMenuBar* bar = menuBar();
  if (MenuBuilder()) MenuBuilder()(bar);
  bar->setVisible(record_.menuBarVisible && !bar->actions().isEmpty());
  // The record gives the size of the content area.
  const int menuHeight = bar->isVisible() ? bar->sizeHint().height() : 0;
  resize(record_.width, record_.height + menuHeight);
  if (layout()) layout()->activate();
  content_->resize(record_.width, record_.height);
  lastContentSize_ = QSize(record_.width, record_.height);
  // A record that stores no position (0) opens centred as well as one that
  // asks for the centre (2): left to the window system, a window lands in
  // a corner, over the window that opened it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  built_ = true;
  if (record_.visible) Show();
}

void Window::Layout() {
  setWindowTitle(QString::fromUtf8(record_.title));
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (record_.hasCloseButton) flags |= Qt::WindowCloseButtonHint;
  if (record_.hasMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (record_.hasMaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  // Only macOS draws this button; elsewhere the hint changes nothing.
  if (record_.hasFullScreenButton) flags |= Qt::WindowFullscreenButtonHint;
  setWindowFlags(flags);
  if (record_.hasBackgroundColor) {
    QPalette p = content_->palette();
    p.setColor(QPalette::Window, Rgb(record_.backgroundColor));
    content_->setPalette(p);
    content_->setAutoFillBackground(true);
  }
  if (!record_.resizeable) {
    content_->setFixedSize(record_.width, record_.height);
    // The window itself keeps the size of content plus menu bar, so that no
    // window manager can stretch a fixed layout.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    content_->setMinimumSize(record_.minimumWidth > 0 ? record_.minimumWidth : 0,
                             record_.minimumHeight > 0 ? record_.minimumHeight : 0);
    content_->setMaximumSize(record_.maximumWidth > 0 ? record_.maximumWidth : QWIDGETSIZE_MAX,
                             record_.maximumHeight > 0 ? record_.maximumHeight : QWIDGETSIZE_MAX);
  }
}

void Window::CreateControls() {
  for (const ControlRecord& record : controlRecords_) {
    const QString name = QString::fromUtf8(record.name);
    if (byName_.count(name))
      throw MissingControl(ClassName().toStdString() + ": two controls named " + name.toStdString());
    Control* control = CreateControl(record);
    controls_.push_back(control);
    byName_[name] = control;
  }
}

// The Tab key follows TabIndex among the controls of one container, and
// enters a container where the container stands.
void Window::OrderTabs() {
  std::vector<QWidget*> chain;
  std::function<void(QWidget*)> visit = [&](QWidget* container) {
    std::vector<std::pair<int, std::size_t>> members;
    for (std::size_t i = 0; i < controls_.size(); ++i)
      if (controls_[i]->Widget()->parentWidget() == container) members.emplace_back(controlRecords_[i].tabIndex, i);
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tab, i] : members) {
      QWidget* widget = controls_[i]->Widget();
      if (widget->focusPolicy() & Qt::TabFocus) chain.push_back(widget);
      visit(widget);
    }
  };
  visit(content_);
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  // The focus a new window opens with: the first text field of the chain,
  // else the first control that takes the focus at all.
  auto field = std::find_if(chain.begin(), chain.end(), [](QWidget* w) { return dynamic_cast<TextField*>(w); });
  firstFocus_ = field != chain.end() ? *field : chain.empty() ? nullptr : chain.front();
}

QWidget* Window::ContainerFor(const ControlRecord& record) const {
  if (!record.parent || !*record.parent) return content_;
  Control* container = FindControl(QString::fromUtf8(record.parent));
  if (!container)
    throw MissingControl(ClassName().toStdString() + ": control " + record.name + " names the container " +
                         record.parent + ", which is not created before it");
  return container->Widget();
}

Control* Window::CreateControl(const ControlRecord& r) {
  QWidget* parent = ContainerFor(r);
  switch (r.kind) {
    case Kind::Label:
      return new Label(this, parent, r);
    case Kind::TextField:
      return new TextField(this, parent, r);
    case Kind::PushButton:
      return new PushButton(this, parent, r);
    case Kind::RadioButton:
      return new RadioButton(this, parent, r);
    case Kind::GroupBox:
      return new GroupBox(this, parent, r);
    case Kind::Canvas:
      return new Canvas(this, parent, r);
    case Kind::Rectangle:
      return new Rectangle(this, parent, r);
    case Kind::RoundRectangle:
      return new RoundRectangle(this, parent, r);
    case Kind::Listbox:
      return new Listbox(this, parent, r);
    case Kind::ScrollBar:
      return new ScrollBar(this, parent, r);
  }
  throw MissingControl("unknown control kind");
}

int Window::Width() const { return content_->width(); }
int Window::Height() const { return content_->height(); }

void Window::Show() {
  if (closed_) return;
  show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
  activateWindow();
}

void Window::Close() {
  if (closed_) return;
  close();  // through closeEvent, as a click on the close button
  if (!closed_) {
    closed_ = true;
    Forget();
    hide();
    DeleteWhenIdle();
  }
}

void Window::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closed_) return;
  closed_ = true;
  Forget();
  DeleteWhenIdle();
}

void Window::Forget() { detail::UnregisterWindow(type_, this); }

void Window::DeleteWhenIdle() {
  if (running_ > 0)
    deletePending_ = true;
  else
    deleteLater();
}

Control* Window::FindControl(const QString& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

ControlSlot::ControlSlot(Window* owner, const char* name) : name_(name) { owner->slots_.push_back(this); }

void Window::ResolveSlots() {
  for (ControlSlot* slot : slots_) slot->Resolve(*this);
}

void Window::ThrowMissing(const QString& name, bool wrongKind) const {
  throw MissingControl(ClassName().toStdString() + (wrongKind ? ": control of another kind: " : ": no control ") +
                       name.toStdString());
}

void Window::SetDefaultButton(PushButton* button) {
  if (defaultButton_) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (defaultButton_) defaultButton_->setDefault(true);
}

bool Window::IsEventImplemented(const QString& name) const {
  return name == QLatin1String("Layout") || name == QLatin1String("CreateControls");
}

bool Window::AnyHandlerRunning() { return handlersRunning > 0; }

bool Window::RunHandler(const QString& what, const std::function<void()>& handler) {
  if (!handler) return true;
  ++running_;
  ++handlersRunning;
  bool ok = true;
  try {
    handler();
  } catch (const std::exception& e) {
    ok = false;
    Report(ClassName() + QLatin1Char('.') + what, QString::fromUtf8(e.what()));
  } catch (...) {
    ok = false;
    Report(ClassName() + QLatin1Char('.') + what, QStringLiteral("unknown exception"));
  }
  --handlersRunning;
  if (--running_ == 0 && deletePending_) {
    deletePending_ = false;
    deleteLater();
  }
  return ok;
}

void Window::RaiseActivate() { RunActivate(); }

void Window::RunActivate() {
  if (!built_ || closed_) return;
  // The user came back to this window while one of its own handlers runs a
  // long loop: the inputs could not change meanwhile (the yield excludes
  // user input), so the results the loop is writing stay; clearing them
  // after the loop would make them vanish.
  if (running_ > 0) return;
  // An activation that arrives inside another window's running handler
  // (through a yield) runs after it: a handler never runs inside another
  // one's loop.
  if (AnyHandlerRunning()) {
    if (!activatePending_) {
      activatePending_ = true;
      QTimer::singleShot(1, this, [this] {
        activatePending_ = false;
        RunActivate();
      });
    }
    return;
  }
  RunHandler(QStringLiteral("Event_Activate"), [this] { Event_Activate(); });
}

bool Window::event(QEvent* event) {
  if (event->type() == QEvent::Show && firstFocus_) {
    // Once, when the window first appears; later showings keep the user's
    // focus.
    firstFocus_->setFocus(Qt::OtherFocusReason);
    firstFocus_ = nullptr;
  }
  if (event->type() == QEvent::WindowActivate) {
    const bool result = QMainWindow::event(event);
    RunActivate();
    return result;
  }
  return QMainWindow::event(event);
}

void Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!built_ || closed_ || content_->size() == lastContentSize_) return;
  lastContentSize_ = content_->size();
  RunHandler(QStringLiteral("Event_Resizing"), [this] { Event_Resizing(); });
}

void Window::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ &&
      defaultButton_->isEnabled() && defaultButton_->isVisible()) {
    event->accept();
    defaultButton_->Press();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace fw
