// Tamsel W: van der Waals gas mixtures for the study of fluid inclusions.
#include <QApplication>

#include "app/App.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return _Main();
}
