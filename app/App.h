#pragma once
// The application object and the start-up of the program.
#include <QApplication>
#include <QString>
#include <functional>

class MenuBar1;

// The one application object. It adds no behaviour: it handles no
// application event and keeps only its version data and the menu bar.
class App {
 public:
  App() = default;  // nothing of its own

  // Version data, handed to the framework right after construction.
  int MajorVersion = 1;
  int MinorVersion = 0;
  int BugVersion = 0;
  int NonReleaseVersion = 0;
  int StageCode = 3;  // final release
  QString LongVersion;
  QString ShortVersion;
  QString PackageInfo;

  // Set once at start-up, never changed.
  MenuBar1* MenuBar = nullptr;

  // The application handles none of the framework's application events.
  bool IsEventImplemented(const QString&) const { return false; }

  // "1.0.0", as the framework reports the version.
  QString VersionText() const;
};

// The program's QApplication: an exception that escapes the delivery of any
// event (outside the guarded window handlers too) is reported instead of
// ending the program.
class ShellApplication : public QApplication {
 public:
  ShellApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;

  // Runs one delivery; an exception is reported and the event counts as not
  // handled.
  static bool Deliver(const std::function<bool()>& delivery);
};

// Reports an exception that no handler caught: a warning on the console and,
// where there is a screen, a non-modal message box. Returns the number of
// reports so far.
int ReportUnhandled(const QString& what);
int UnhandledReports();

// The application object, or nullptr before _NewAppInstance.
App* TheApp();

// Start-up steps, in the order main runs them (see main.cpp). They need a
// QApplication to exist.
void _EarlyStartup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();
void _MakeDefaultView();

// Runs the program once the QApplication exists: start-up, the event loop,
// and the report of an exception that escapes either. Returns the exit status.
int _Main();
