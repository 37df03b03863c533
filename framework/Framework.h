#pragma once
// Everything a window needs: records, controls, the window base with the
// implicit instance, conversions, the yield and the picture catalogue.
#include "framework/Controls.h"
#include "framework/Convert.h"
#include "framework/Pictures.h"
#include "framework/Records.h"
#include "framework/Window.h"
#include "framework/Yield.h"
