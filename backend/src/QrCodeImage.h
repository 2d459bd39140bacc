#pragma once

#include <QByteArray>

namespace kelvatra::backend {

// Draws a QR code (libqrencode) as a black-on-white PNG with the standard four-module quiet zone.
class QrCodeImage
{
public:
    // An empty result means the text could not be encoded (for example, too long for a QR code).
    static QByteArray png(const QByteArray& text, int pixelsPerModule = 8);
};

} // namespace kelvatra::backend
