#include "framework/Testing.h"
