// nubo-icons OUTDIR: writes the program's pictures as PNG files for installing (build step).
#include <QImage>
#include <QString>
#include <cstdio>

#include "platform/qt/Icons.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: nubo-icons OUTDIR\n", stderr);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    struct Item {
        int id;
        const char* name;
        int size;
    };
    // Picture 128 is written twice, at 16 and 48 pixels; the others are needed at 16 only.
    for (const Item& item :
         {Item{128, "nubo", 16}, Item{128, "nubo-48", 48}, Item{137, "nubo-offline", 16},
          Item{138, "nubo-connecting", 16}, Item{139, "nubo-online", 16}, Item{140, "nubo-suspended", 16}}) {
        QImage image = nubo::qt::PictureImage(item.id);
        // Only the width is compared, so a picture already of the wanted width is saved unscaled.
        if (image.width() != item.size)
            image = image.scaled(item.size, item.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The first failed write ends the run with 1, so the build step stops; pictures saved
        // before it stay in the folder.
        if (!image.save(dir + "/" + item.name + ".png", "PNG")) {
            std::fprintf(stderr, "nubo-icons: cannot write %s/%s.png\n", argv[1], item.name);
            return 1;
        }
    }
    return 0;
}
