#pragma once
// What the control implementations share; not for windows.
#include <QFont>
#include <QString>

#include "framework/Records.h"

namespace fw::detail {

QString Utf8(const char* s);
// The record's font: "Arial" is Liberation Sans, sizes are pixel sizes.
QFont MakeFont(const ControlRecord& r);

}  // namespace fw::detail
