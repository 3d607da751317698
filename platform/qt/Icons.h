#pragma once
// The program's pictures as Qt images; a drawn stand-in where a picture is missing.
#include <QIcon>
#include <QImage>

namespace nubo::qt {

// Picture `id` from the resources, or a plain stand-in of the same size class.
QImage PictureImage(int id);
QIcon PictureIcon(int id);

}  // namespace nubo::qt
