#pragma once
// Helpers for window tests (GoogleTest + QTest; link Qt6::Test).
//
// Including this header in a test executable gives it a QApplication for the
// whole run (offscreen unless QT_QPA_PLATFORM says otherwise) through a
// GoogleTest global environment; no own main is needed.
//
//   auto* w = fw::ImplicitInstance<VolumeWindow>::Get();
//   fw::testing::Type(w, "dataEntryT", "300");
//   fw::testing::Click(w, "calculate");
//   fw::testing::ClickRadio(w->Celsius);
//   EXPECT_EQ(fw::testing::LabelText(w, "warning"), "");
//   fw::testing::CloseAllWindows();   // e.g. in TearDown

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QTest>

#include "app/PictureCatalogue.h"
#include "framework/Framework.h"

namespace fw::testing {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Window tests see the program's pictures, as the program does.
    app::InstallProgramPictures();
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tamsel_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override;

 private:
  QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Runs the posted events, deferred deletions included.
inline void ProcessEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes every open window and deletes it.
inline void CloseAllWindows() {
  for (Window* w : OpenWindows()) w->Close();
  ProcessEvents();
}

inline void ApplicationEnvironment::TearDown() {
  CloseAllWindows();
  delete app_;
  app_ = nullptr;
}

template <class T>
T* Get(const Window* w, const QString& name) {
  return w->Find<T>(name);
}

// Replaces a field's text as the user would: select all, then type. Each
// typed character raises TextChange (the selection-delete too, if any).
inline void Type(TextField* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  if (!field->text().isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}
inline void Type(const Window* w, const QString& field, const QString& text) {
  Type(w->Find<TextField>(field), text);
}

// Clicks with the mouse, as the user would.
inline void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
inline void Click(const Window* w, const QString& control) {
  Control* c = w->FindControl(control);
  if (!c) {
    ADD_FAILURE() << "no control " << control.toStdString() << " in " << w->ClassName().toStdString();
    return;
  }
  Click(c->Widget());
}

// Clicks a radio button on its indicator, as the user would.
inline void ClickRadio(RadioButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Presses Return in the window (with the focus wherever it is).
inline void PressReturn(Window* w) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != w) target = w;
  QTest::keyClick(target, Qt::Key_Return);
}

inline QString LabelText(const Window* w, const QString& label) {
  return w->Find<Label>(label)->Text();
}
inline QString FieldText(const Window* w, const QString& field) {
  return w->Find<TextField>(field)->Text();
}
inline bool RadioValue(const Window* w, const QString& radio) {
  return w->Find<RadioButton>(radio)->Value();
}
inline QString CellText(const Window* w, const QString& list, int row, int column) {
  return w->Find<Listbox>(list)->Cell(row, column);
}
inline int RowCount(const Window* w, const QString& list) {
  return w->Find<Listbox>(list)->RowCount();
}

// Clicks cell (row, column) of a list with the mouse.
inline void ClickCell(Listbox* list, int row, int column) {
  QRect r = list->visualRect(list->model()->index(row, column));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Types into the cell editor that is open in `list` (see Listbox::EditCell),
// replacing its text, one keystroke at a time.
inline void TypeIntoOpenCell(Listbox* list, const QString& text) {
  // The editor of the current cell: an editor closed a moment ago may still
  // be a child of the list until its deferred deletion.
  QWidget* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
  if (!editor) editor = list->viewport()->findChild<QLineEdit*>();
  if (!editor) editor = list->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr) << "no cell is being edited";
  auto* line = static_cast<QLineEdit*>(editor);
  line->selectAll();
  if (!line->text().isEmpty()) QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, text);
}

}  // namespace fw::testing
