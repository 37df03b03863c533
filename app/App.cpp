/*
 * Brings the program up on an existing QApplication and turns escaping exceptions into counted
 * reports. _Main runs the early steps, which set the engine's yield hook, create the one App and
 * hand the menu bar builder and the picture table to the window layer; the late step then creates
 * the title window, and the event loop follows. Deliver guards single events and _Main guards
 * everything around them, and both end in ReportUnhandled.
 */
#include "app/App.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <exception>

#include "app/MenuBar1.h"
#include "app/PictureCatalogue.h"
#include "app/Start1.h"
#include "engine/Yield.h"
#include "framework/Window.h"
#include "framework/Yield.h"

namespace {
App* g_app = nullptr;
int g_reports = 0;
}  // namespace

int ReportUnhandled(const QString& what) {
  ++g_reports;
  qCritical("Tamsel W: unhandled exception: %s", qUtf8Printable(what));
  // show() does not wait for the user, so the caller goes on at once; WA_DeleteOnClose frees the
  // box when it is closed. On the offscreen platform only the console line and the count remain.
  if (QApplication::instance() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Tamsel W"),
                                QStringLiteral("An unexpected error occurred:\n%1").arg(what));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
  }
  return g_reports;
}

int UnhandledReports() { return g_reports; }

bool ShellApplication::Deliver(const std::function<bool()>& delivery) {
  try {
    return delivery();
  } catch (const std::exception& e) {
    ReportUnhandled(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportUnhandled(QStringLiteral("unknown exception"));
  }
  return false;
}

bool ShellApplication::notify(QObject* receiver, QEvent* event) {
  return Deliver([&] { return QApplication::notify(receiver, event); });
}

QString App::VersionText() const {
  return QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion);
}

App* TheApp() { return g_app; }

void _InitFileTypes() {}  // the program declares no document file types

void _ApplicationAddMenuHandlers() {}  // no application-level menu handlers

void _NewAppInstance() {
  // A second call keeps the first App and repeats none of the set-up below.
  if (g_app) return;
  g_app = new App();
  QCoreApplication::setApplicationName(QStringLiteral("Tamsel W"));
  QCoreApplication::setOrganizationName(QStringLiteral("Ondrel"));
  QCoreApplication::setApplicationVersion(g_app->VersionText());
  g_app->MenuBar = MenuBar1::Get();
  fw::SetMenuBarBuilder([](QMenuBar* bar) { MenuBar1::Get()->Install(bar); });
  app::InstallProgramPictures();
}

void _EarlyStartup() {
  // Long loops of the engine repaint through the window layer's yield.
  Globals::SetYieldHook(&fw::Yield);
  _InitFileTypes();
  _NewAppInstance();
  _ApplicationAddMenuHandlers();
}

void _MakeDefaultView() {
  // The title window shows itself: its record is visible.
  fw::ImplicitInstance<Start1>::Get();
}

void _LateStartup() { _MakeDefaultView(); }

int _Main() {
  try {
    _EarlyStartup();
    _LateStartup();
    return QApplication::exec();
  } catch (const std::exception& e) {
    ReportUnhandled(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportUnhandled(QStringLiteral("unknown exception"));
  }
  // Reached only after a reported exception; a normal end returns the event loop's own exit code.
  return 1;
}
