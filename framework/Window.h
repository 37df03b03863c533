#pragma once
// The window base class and the implicit instance of each window class.
//
// How a window is written (see framework/README.md for a full example):
//
//   class VolumeWindow : public fw::Window {
//    public:
//     VolumeWindow() : fw::Window(kWindow, kControls) {}   // records only
//     FW_CONTROL(fw::TextField, dataEntryT);              // declared once,
//     FW_CONTROL(fw::Label, warning);                     // bound by name
//     ...
//    protected:
//     void AttachHandlers() override {        // runs after all records
//       dataEntryT->OnTextChange([this] { dataEntryT_TextChange(); });
//       calculate->OnAction([this] { calculate_Action(); });
//     }
//     void Event_Activate() override;          // window events: override
//    private:
//     void calculate_Action();
//     void dataEntryT_TextChange();
//   };
//
//   fw::ImplicitInstance<VolumeWindow>::Get()->Show();
//
// Building (ImplicitInstance::Get) applies the window record, creates every
// control from its record (a canvas gets its catalogue picture first), calls
// AttachHandlers, installs the application's menu bar, and shows the window
// if its record is visible. No handler runs while a window is built.

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "framework/Controls.h"
#include "framework/Records.h"

class QMenuBar;

namespace fw {

// The application's menu bar content, installed into every window built
// after this call (the window carries its own QMenuBar).
void SetMenuBarBuilder(std::function<void(QMenuBar*)> builder);

// How an exception that escaped a handler is reported. The default writes a
// qWarning and, except on the offscreen platform, shows a non-modal message
// box. `where` names the window and the handler.
void SetErrorReporter(std::function<void(const QString& where, const QString& what)> reporter);
// Number of handler failures reported so far, and the last report (for tests).
int HandlerFailureCount();
QString LastHandlerFailure();

// Thrown by Find/Bind when a window has no control of that name and kind:
// a fault in the window's code, passed out of the accessor that builds it.
class MissingControl : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Window;

// A control accessor that binds itself: declared once as a member of the
// window class, it registers its name with the window, and the window looks
// the control up (typed) right after applying its records, before
// AttachHandlers. A layout without that control, or with one of another
// kind, makes the build fail with MissingControl naming window and control.
//
//   class VolumeWindow : public fw::Window {
//     FW_CONTROL(fw::TextField, dataEntryT);   // member `dataEntryT`
//     FW_CONTROL(fw::Label, warning);
//   };
//
// Use it like the pointer it holds: `dataEntryT->Text()`, or pass it where
// a `fw::TextField*` is expected.
class ControlSlot {
 public:
  ControlSlot(Window* owner, const char* name);
  // A copy is a plain view of the same control (as in `{Choice0, Choice1}`):
  // it is not registered with any window.
  ControlSlot(const ControlSlot& other) : name_(other.name_) {}
  ControlSlot& operator=(const ControlSlot&) = delete;
  const char* Name() const { return name_; }

 protected:
  ~ControlSlot() = default;

 private:
  friend class Window;
  virtual void Resolve(const Window& window) = 0;
  const char* name_;
};

template <class T>
class Ctl final : public ControlSlot {
 public:
  Ctl(Window* owner, const char* name) : ControlSlot(owner, name) {}
  Ctl(const Ctl& other) : ControlSlot(other), control_(other.control_) {}
  T* operator->() const { return control_; }
  T& operator*() const { return *control_; }
  operator T*() const { return control_; }
  T* get() const { return control_; }

 private:
  void Resolve(const Window& window) override;
  T* control_ = nullptr;
};

namespace detail {
Window* OpenWindow(std::type_index type);
void RegisterWindow(std::type_index type, Window* window);
void UnregisterWindow(std::type_index type, Window* window);
void SetWindowType(Window* window, std::type_index type);
}  // namespace detail

class Window : public QMainWindow {
 public:
  Window(const WindowRecord& window, std::span<const ControlRecord> controls);
  ~Window() override;

  // Builds the window from its records; ImplicitInstance calls it once.
  void Build();

  const WindowRecord& Record() const { return record_; }
  QString ClassName() const { return QString::fromUtf8(record_.className); }

  // Size of the content area (the origin of the record coordinates).
  int Width() const;
  int Height() const;
  QWidget* Content() const { return content_; }

  // Makes the window visible, non-modally, and brings it to the front. A
  // window first appears centred on the main screen, with the focus in the
  // first text field of its Tab chain (else on the first control that takes
  // the focus); later showings keep the focus where the user left it.
  void Show();
  // Closes the window: it is hidden and forgotten at once (the next access
  // builds a new one) and deleted once none of its handlers runs.
  void Close();
  bool IsClosed() const { return closed_; }

  // The control registered under `name`, or nullptr.
  Control* FindControl(const QString& name) const;
  // The control registered under `name` as kind T; throws MissingControl.
  template <class T>
  T* Find(const QString& name) const {
    Control* c = FindControl(name);
    T* typed = dynamic_cast<T*>(c);
    if (!typed) ThrowMissing(name, c != nullptr);
    return typed;
  }
  // Sets `member` to the control named `name` (typed accessor members).
  template <class T>
  void Bind(T*& member, const QString& name) const {
    member = Find<T>(name);
  }
  // The self-binding accessors declared by the window class (FW_CONTROL).
  const std::vector<ControlSlot*>& Slots() const { return slots_; }
  // All controls in creation order.
  const std::vector<Control*>& Controls() const { return controls_; }

  // The push button that the Return key presses (from the window record, or
  // set here); nullptr for none.
  PushButton* DefaultButton() const { return defaultButton_; }
  void SetDefaultButton(PushButton* button);

  // Window events. Override them in the window class; the base runs them
  // guarded. Activate: each time the window becomes the active window (also
  // when first shown); Resizing: while the window's size changes.
  virtual void Event_Activate() {}
  virtual void Event_Resizing() {}
  // Which window events the class implements; by default "Layout" and
  // "CreateControls" only. Override in classes that implement more.
  virtual bool IsEventImplemented(const QString& name) const;

  // Raises Activate as the window system would (tests; guarded).
  void RaiseActivate();

  // Runs `handler` as a handler of this window: counts it as running (so the
  // window is not deleted meanwhile), catches and reports any exception.
  // `what` names the handler in reports. Returns false if it threw.
  bool RunHandler(const QString& what, const std::function<void()>& handler);
  // Number of this window's handlers running right now (nested runs count).
  int RunningHandlers() const { return running_; }
  // True while any handler of any window runs.
  static bool AnyHandlerRunning();

  bool IsBuilt() const { return built_; }

 protected:
  // Attach the handlers and set the typed control members here. Runs once,
  // after all control records have been applied.
  virtual void AttachHandlers() {}

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class Control;
  friend class ControlSlot;
  void Layout();
  void ResolveSlots();
  void CreateControls();
  void OrderTabs();
  Control* CreateControl(const ControlRecord& record);
  QWidget* ContainerFor(const ControlRecord& record) const;
  void Forget();
  void DeleteWhenIdle();
  void RunActivate();
  [[noreturn]] void ThrowMissing(const QString& name, bool wrongKind) const;

  WindowRecord record_;
  std::vector<ControlRecord> controlRecords_;
  QWidget* content_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<ControlSlot*> slots_;
  std::map<QString, Control*> byName_;
  PushButton* defaultButton_ = nullptr;
  int running_ = 0;
  bool built_ = false;
  bool building_ = false;
  bool closed_ = false;
  bool deletePending_ = false;
  bool activatePending_ = false;
  std::type_index type_ = typeid(void);
  QSize lastContentSize_;
  QPointer<QWidget> firstFocus_;  // until the window is first shown

  template <class W>
  friend class ImplicitInstance;
  friend void detail::SetWindowType(Window*, std::type_index);
};

template <class T>
void Ctl<T>::Resolve(const Window& window) {
  control_ = window.Find<T>(QString::fromUtf8(Name()));
}

// All open windows (built and not closed), in no particular order.
std::vector<Window*> OpenWindows();

// The implicit instance of a window class: at most one open window of class
// W. Get() returns the open one untouched (not rebuilt, not shown) or builds
// a new one from the records (shown if its record is visible). A window
// closed by the user or by Close() is forgotten at once.
template <class W>
class ImplicitInstance {
 public:
  static W* Get() {
    if (Window* open = detail::OpenWindow(typeid(W))) return static_cast<W*>(open);
    W* window = new W();
    detail::SetWindowType(window, typeid(W));
    detail::RegisterWindow(typeid(W), window);
    try {
      window->Build();
    } catch (...) {
      detail::UnregisterWindow(typeid(W), window);
      delete window;
      throw;
    }
    return window;
  }
  // The open window, or nullptr; never builds one.
  static W* IfOpen() { return static_cast<W*>(detail::OpenWindow(typeid(W))); }
  static bool IsOpen() { return IfOpen() != nullptr; }
  // Closes the window if one is open; never builds one.
  static void CloseIfOpen() {
    if (W* w = IfOpen()) w->Close();
  }
};

}  // namespace fw

// Declares the member `name` of a window class as the control of that name.
#define FW_CONTROL(Type, name) ::fw::Ctl<Type> name{this, #name}
