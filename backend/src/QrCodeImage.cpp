/*
 * Encodes text with libqrencode at error-correction level M. Each dark module is painted as a
 * black square of pixelsPerModule pixels on a white grayscale image with a four-module margin, and
 * the image is returned as PNG bytes.
 */
#include "QrCodeImage.h"

#include <QBuffer>
#include <QImage>

#include <qrencode.h>

#include <memory>

namespace kelvatra::backend {

QByteArray QrCodeImage::png(const QByteArray& text, int pixelsPerModule)
{
    // Empty input returns empty bytes, the same result as an encoding failure.
    if (text.isEmpty())
        return {};
    // The unique_ptr releases the QRcode with QRcode_free on every return path.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return {};
    constexpr int kQuietModules = 4;
    const int modules = code->width;
    // For example, a 25-module code at 8 pixels per module gives (25 + 8) * 8 = 264 pixels per
    // side.
    const int side = (modules + 2 * kQuietModules) * pixelsPerModule;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // Only the lowest bit of a module byte decides whether it is dark; the other bits are
            // ignored.
            if (!(code->data[y * modules + x] & 1))
                continue;
            const int left = (x + kQuietModules) * pixelsPerModule;
            const int top = (y + kQuietModules) * pixelsPerModule;
            // A dark module fills pixelsPerModule rows of pixelsPerModule bytes, one byte per
            // grayscale pixel, with 0 as black.
            for (int row = top; row < top + pixelsPerModule; ++row)
                std::fill_n(image.scanLine(row) + left, pixelsPerModule, uchar(0));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace kelvatra::backend
