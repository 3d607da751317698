#pragma once
// The pictures' own data, each file drawing one kind; Pictures.cpp finds them by id.
#include "resources/Pictures.h"

namespace nubo {

// Icons 128 and 137-140, or nullptr for another id.
const Picture* FindIcon(int id);
// Bitmap 153, the vertical banner with the program's name and version.
const Picture& Banner();

}  // namespace nubo
