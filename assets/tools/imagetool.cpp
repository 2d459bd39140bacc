// Build-time helper that turns pictures rendered from SVG into the two formats rsvg-convert cannot write:
//
//   kelvatra_imagetool bmp <in.png> <out.bmp>        flatten onto white, write a 24-bit BMP (menu bitmaps)
//   kelvatra_imagetool ico <out.ico> <in.png>...     pack square pictures (16..256 px) into one icon file
//
// Qt's own ICO writer stores a single picture per file, so the icon container is written here: every size up to
// 64 as a 32-bit DIB with its AND mask (readable by every Windows version and by Qt), 256 as embedded PNG, which is
// how Windows itself stores the large size.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

constexpr int kLargestDibSize = 64;
constexpr int kLargestIconSize = 256;

void appendU8(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xff));
}

void appendU16(QByteArray& out, int value)
{
    appendU8(out, value);
    appendU8(out, value >> 8);
}

void appendU32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        appendU8(out, static_cast<int>(value >> shift));
}

void fail(const QString& message)
{
    std::fprintf(stderr, "kelvatra_imagetool: %s\n", qPrintable(message));
}

std::optional<QImage> loadImage(const QString& path)
{
    QImage image;
    if (!image.load(path)) {
        fail(QStringLiteral("cannot read %1").arg(path));
        return std::nullopt;
    }
    return image;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        fail(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    return true;
}

// One icon entry as a bottom-up BGRA bitmap followed by the 1-bit transparency mask; height counts both halves.
QByteArray dibEntry(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;

    QByteArray data;
    appendU32(data, 40);
    appendU32(data, static_cast<std::uint32_t>(size));
    appendU32(data, static_cast<std::uint32_t>(size * 2));
    appendU16(data, 1);
    appendU16(data, 32);
    appendU32(data, 0);
    appendU32(data, static_cast<std::uint32_t>(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i)
        appendU32(data, 0);

    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            appendU8(data, qBlue(line[x]));
            appendU8(data, qGreen(line[x]));
            appendU8(data, qRed(line[x]));
            appendU8(data, qAlpha(line[x]));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray maskLine(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(line[x]) == 0)
                maskLine[x / 8] = static_cast<char>(maskLine[x / 8] | (0x80 >> (x % 8)));
        }
        data.append(maskLine);
    }
    return data;
}

std::optional<QByteArray> pngEntry(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return data;
}

int writeIcon(const QString& output, const QStringList& inputs)
{
    QList<QByteArray> entries;
    QList<int> sizes;
    for (const QString& path : inputs) {
        const auto image = loadImage(path);
        if (!image)
            return 1;
        const int size = image->width();
        if (image->height() != size || size < 1 || size > kLargestIconSize) {
            fail(QStringLiteral("%1 is %2x%3; icon pictures are square, 1 to %4 pixels")
                     .arg(path)
                     .arg(image->width())
                     .arg(image->height())
                     .arg(kLargestIconSize));
            return 1;
        }
        if (size > kLargestDibSize) {
            const auto png = pngEntry(*image);
            if (!png) {
                fail(QStringLiteral("cannot encode %1 as PNG").arg(path));
                return 1;
            }
            entries.append(*png);
        } else {
            entries.append(dibEntry(*image));
        }
        sizes.append(size);
    }

    constexpr int headerSize = 6;
    constexpr int directoryEntrySize = 16;
    QByteArray out;
    appendU16(out, 0);
    appendU16(out, 1);
    appendU16(out, static_cast<int>(entries.size()));
    auto offset = static_cast<std::uint32_t>(headerSize + directoryEntrySize * entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int size = sizes.at(i);
        appendU8(out, size == kLargestIconSize ? 0 : size); // 0 means 256 in the directory
        appendU8(out, size == kLargestIconSize ? 0 : size);
        appendU8(out, 0);
        appendU8(out, 0);
        appendU16(out, 1);
        appendU16(out, 32);
        appendU32(out, static_cast<std::uint32_t>(entries.at(i).size()));
        appendU32(out, offset);
        offset += static_cast<std::uint32_t>(entries.at(i).size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return writeFile(output, out) ? 0 : 1;
}

int writeBitmap(const QString& input, const QString& output)
{
    const auto image = loadImage(input);
    if (!image)
        return 1;
    // Menus draw the bitmap as it is: transparent parts become the white the pictures are designed on.
    QImage flat(image->size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, *image);
    }
    QByteArray data;
    QBuffer buffer(&data);
    // Qt writes 32-bit pictures as 24-bit BMP files.
    if (!buffer.open(QIODevice::WriteOnly) || !flat.save(&buffer, "BMP")) {
        fail(QStringLiteral("cannot encode %1 as BMP").arg(input));
        return 1;
    }
    return writeFile(output, data) ? 0 : 1;
}

void usage()
{
    fail(QStringLiteral("usage: kelvatra_imagetool bmp <in.png> <out.bmp>\n"
                        "       kelvatra_imagetool ico <out.ico> <in.png>..."));
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    if (args.size() == 3 && args.at(0) == QLatin1String("bmp"))
        return writeBitmap(args.at(1), args.at(2));
    if (args.size() >= 3 && args.at(0) == QLatin1String("ico"))
        return writeIcon(args.at(1), args.mid(2));
    usage();
    return 2;
}
