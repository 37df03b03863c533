#pragma once

namespace Globals {
}  // namespace Globals
