#include "resources/Pictures.h"

namespace nubo {

// The drawn pictures arrive with the icon work; until then there are none.
const Picture* FindPicture(int /*id*/) { return nullptr; }

}  // namespace nubo
