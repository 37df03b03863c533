#pragma once
// The application object and the start-up of the program.
#include <QString>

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
