// Tamsel W: van der Waals gas mixtures for the study of fluid inclusions.
#include "app/App.h"

int main(int argc, char** argv) {
  ShellApplication application(argc, argv);
  return _Main();
}
