/*
 * Sends id 153 to the banner and other ids to the icon lookup, whose nullptr passes through.
 */
#include "resources/Pictures.h"

#include "resources/PictureData.h"

namespace nubo {

const Picture* FindPicture(int id) {
    return id == 153 ? &Banner() : FindIcon(id);
}

}  // namespace nubo
