// Draws the application icon (the digits 1 to 9 in three rows of three, dark
// bold type on a light grey rounded tile) and writes the PNGs and the Windows
// .ico that resources/ carries. Run once by hand when the icon changes:
//   cmake --build <dir> --target brenlow_make_icons
//   QT_QPA_PLATFORM=offscreen <dir>/resources/brenlow_make_icons resources/icons

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cstdio>

namespace {

// Lays everything out on a 256-unit square and multiplies by unit, so each size shows the same
// picture. An icon of 16 is drawn on a canvas of 128, where unit is 0.5 and the digits are 36
// pixels high in font size.
QImage DrawIcon(int size)
{
    // Small sizes come out sharper drawn large and scaled down.
    const int canvas = size < 128 ? size * 8 : size;
    QImage image(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const qreal unit = canvas / 256.0;
    const QRectF tile(4 * unit, 4 * unit, 248 * unit, 248 * unit);
    QPainterPath path;
    path.addRoundedRect(tile, 40 * unit, 40 * unit);
    painter.fillPath(path, QColor(0xE4, 0xE4, 0xE4));
    // The stroke is centred on the path, so 3 of its 6 units lie outside the tile. With the tile
    // inset by 4, one unit stays free at the edge and the border is not clipped.
    painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 6 * unit));
    painter.drawPath(path);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(int(72 * unit));
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x28));
    // The digits share 224 units, the tile area left after 16 units on each side. Digit 6 lands in
    // row 1, column 2.
    const qreal cell = 224 * unit / 3;
    for (int digit = 1; digit <= 9; ++digit) {
        const int row = (digit - 1) / 3;
        const int column = (digit - 1) % 3;
        const QRectF box(16 * unit + column * cell, 16 * unit + row * cell, cell, cell);
        painter.drawText(box, Qt::AlignCenter, QString::number(digit));
    }
    // Painting has to be finished before the image is scaled and returned.
    painter.end();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// One image of an .ico: a bottom-up DIB (header, palette, pixels) followed
// by the 1-bit transparency mask.
QByteArray DibEntry(const QImage& argb, bool paletted)
{
    const int size = argb.width();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const QImage indexed = paletted
        ? argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither | Qt::PreferDither)
        : QImage();
    const int bits = paletted ? 8 : 32;
    // The header is 40 bytes long and gives twice the real height, because the icon format counts
    // the mask rows as well: a 16-pixel icon states 32.
    out << quint32(40) << qint32(size) << qint32(size * 2) << quint16(1) << quint16(bits)
        << quint32(0) << quint32(0) << qint32(0) << qint32(0)
        << quint32(paletted ? 256 : 0) << quint32(0);
    if (paletted) {
        QList<QRgb> table = indexed.colorTable();
        // The header promises 256 palette entries, so a shorter table is filled up with black;
        // otherwise the pixels would start at the wrong place.
        table.resize(256, qRgb(0, 0, 0));
        for (QRgb colour : table)
            out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    }
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            if (paletted) {
                out << quint8(indexed.pixelIndex(x, y));
            } else {
                const QRgb p = argb.pixel(x, y);
                out << quint8(qBlue(p)) << quint8(qGreen(p)) << quint8(qRed(p)) << quint8(qAlpha(p));
            }
        }
        // Pixel rows end on a multiple of four bytes. A paletted row of 17 would leave 1 and get 3
        // padding bytes; a row already aligned gives 0 and skips the loop.
        for (int pad = (paletted ? size : size * 4) % 4; pad && pad < 4; ++pad)
            out << quint8(0);
    }
    // Mask rows are rounded up to 32 bits: a width of 16 takes 4 bytes, 48 takes 8.
    const int maskStride = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.writeRawData(row.constData(), row.size());
    }
    return bytes;
}

QByteArray PngEntry(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct IcoImage {
    int size;
    int colours; // 256 for paletted, 0 for 32-bit
    QByteArray data;
};

// Writes the file header, then one directory entry per image, then the image data in the same
// order. The offsets hold only while both loops run over the list in that order.
QByteArray Ico(const QList<IcoImage>& images)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    // The first image starts after the 6-byte header and the 16-byte entries: seven images put it
    // at 118.
    quint32 offset = 6 + 16 * images.size();
    for (const IcoImage& image : images) {
        // Width and height have one byte each, so 256 is written as 0, which the format reads as
        // 256.
        out << quint8(image.size >= 256 ? 0 : image.size) << quint8(image.size >= 256 ? 0 : image.size)
            << quint8(0) << quint8(0) << quint16(1) << quint16(image.colours ? 8 : 32)
            << quint32(image.data.size()) << quint32(offset);
        offset += image.data.size();
    }
    for (const IcoImage& image : images)
        out.writeRawData(image.data.constData(), image.data.size());
    return bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, since Qt removes the options it recognises from
    // argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QList<IcoImage> ico;
    // The paletted entries are placed first without data, so they precede the 32-bit ones in the
    // file; the loop below fills each when its size is drawn.
    for (int size : {16, 32, 48})
        ico.append({size, 256, {}});
    for (int size : {16, 32, 48, 256}) {
        const QImage image = DrawIcon(size);
        const QString png = folder.filePath(QStringLiteral("brenlow-sudoku-%1.png").arg(size));
        if (!image.save(png, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
            return 1;
        }
        for (IcoImage& entry : ico)
            if (entry.size == size)
                entry.data = DibEntry(image, true);
        // Large icons are stored as PNG inside the .ico, as Windows expects.
        ico.append({size, 0, size >= 256 ? PngEntry(image) : DibEntry(image, false)});
    }
    const QByteArray bytes = Ico(ico);
    // QSaveFile replaces the old icon only on commit, so a failed write leaves it in place. PNGs
    // saved earlier in the run stay.
    QSaveFile file(folder.filePath(QStringLiteral("brenlow-sudoku.ico")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        std::fprintf(stderr, "cannot write the .ico\n");
        return 1;
    }
    return file.commit() ? 0 : 1;
}
