/*
 * Shows one picture requested from the shared NetworkImageLoader, matched by address. setUrl asks
 * the loader, which can hand back a memory-cached image at once; later results arrive through
 * take, which ignores any address but the current one. A state of Empty, Loading, Ready or Failed
 * is kept, and stateChanged is emitted on each change. Painting goes through a cached pixmap that
 * is fitted, cropped and shaped for the current size and pixel ratio. Each resize and each setter
 * that changes the look drops that pixmap. Without a picture, a placeholder shape with a small
 * glyph is drawn.
 */
#include "NetworkImage.h"

#include "NetworkImageLoader.h"
#include "widgets/Palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Every widget hears every loader result; take filters them by address.
    connect(NetworkImageLoader::instance(), &NetworkImageLoader::finished, this, &NetworkImage::take);
}

QSize NetworkImage::sizeHint() const
{
    // The hint is the image's logical size: a 200 x 100 image at ratio 2 gives 100 x 50. With no
    // image the hint is 64 x 64.
    return m_image.isNull() ? QSize(64, 64) : m_image.size() / std::max<qreal>(1.0, m_image.devicePixelRatio());
}

void NetworkImage::setUrl(const QString& url)
{
    const QUrl address(url);
    // The same address is ignored unless the last attempt failed, so setting it again retries.
    if (address == m_url && m_state != State::Failed)
        return;
    m_url = address;
    // The old picture is dropped at once so the placeholder shows, not the previous image.
    m_image = QImage();
    invalidate();
    if (url.isEmpty()) {
        setState(State::Empty);
        update();
        return;
    }
    setState(State::Loading);
    // A non-null result is taken now; otherwise the picture comes later through the loader's
    // finished signal.
    const QImage ready = NetworkImageLoader::instance()->request(m_url);
    if (!ready.isNull())
        take(m_url, ready);
    update();
}

void NetworkImage::take(const QUrl& url, const QImage& image)
{
    if (url != m_url)
        return;
    if (image.isNull()) {
        // A null result marks failure only when no picture is shown, so an image already on screen
        // stays Ready.
        if (m_image.isNull())
            setState(State::Failed);
        return;
    }
    m_image = image;
    invalidate();
    setState(State::Ready);
    update();
}

void NetworkImage::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void NetworkImage::setFit(Fit fit)
{
    m_fit = fit;
    invalidate();
    update();
}

void NetworkImage::setCornerRadius(qreal radius)
{
    m_radius = radius;
    invalidate();
    update();
}

void NetworkImage::setCircle(bool circle)
{
    m_circle = circle;
    invalidate();
    update();
}

void NetworkImage::invalidate()
{
    m_rendered = QPixmap();
    // An empty size never matches a real widget size, which forces a new render on the next paint.
    m_renderedFor = {};
}

void NetworkImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidate();
}

QPainterPath NetworkImage::shapeOf(const QRectF& rect) const
{
    QPainterPath path;
    if (m_circle) {
        // For a circle, the shape is a square with the smaller side, centred, so it is round and
        // not an oval.
        const qreal side = std::min(rect.width(), rect.height());
        path.addEllipse(QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side));
    } else if (m_radius > 0) {
        path.addRoundedRect(rect, m_radius, m_radius);
    } else {
        path.addRect(rect);
    }
    return path;
}

QRectF NetworkImage::pictureRect() const
{
    const QRectF area = rect();
    if (m_circle) {
        const qreal side = std::min(area.width(), area.height());
        return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    if (m_fit == Fit::Cover || m_image.isNull())
        return area;
    // Contain keeps the picture's aspect inside the widget: a 400 x 200 picture in a 100 x 100
    // widget becomes 100 x 50, centred at y 25.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2, fitted.width(),
                  fitted.height());
}

void NetworkImage::paintPlaceholder(QPainter& painter) const
{
    const QRectF area = pictureRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::Placeholder);
    painter.drawPath(shapeOf(area));
    // A small picture glyph (frame, hill and sun) in the middle, when there is room for it.
    const qreal side = std::min(area.width(), area.height()) * 0.36;
    if (side < 12)
        return;
    const QRectF glyph(area.center().x() - side / 2, area.center().y() - side * 0.4, side, side * 0.8);
    QPen pen(Palette::PlaceholderGlyph, std::max<qreal>(1.5, side / 14));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(glyph, side / 10, side / 10);
    QPainterPath hill;
    hill.moveTo(glyph.left() + glyph.width() * 0.12, glyph.bottom() - glyph.height() * 0.15);
    hill.lineTo(glyph.left() + glyph.width() * 0.42, glyph.top() + glyph.height() * 0.45);
    hill.lineTo(glyph.left() + glyph.width() * 0.62, glyph.top() + glyph.height() * 0.68);
    hill.lineTo(glyph.left() + glyph.width() * 0.74, glyph.top() + glyph.height() * 0.56);
    hill.lineTo(glyph.right() - glyph.width() * 0.12, glyph.bottom() - glyph.height() * 0.15);
    painter.drawPath(hill);
    const qreal sun = glyph.width() * 0.14;
    painter.drawEllipse(QPointF(glyph.left() + glyph.width() * 0.72, glyph.top() + glyph.height() * 0.3), sun / 2,
                        sun / 2);
}

void NetworkImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A zero-sized widget also takes this path, so no zero-sized image is rendered.
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        paintPlaceholder(painter);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QRectF target = pictureRect();
    // The pixmap is rebuilt only when none exists or the widget size or pixel ratio has changed
    // since the last render.
    if (m_rendered.isNull() || m_renderedFor != size() || !qFuzzyCompare(m_renderedRatio, ratio)) {
        // Physical pixels are rounded up: 100.5 logical pixels at ratio 1.5 becomes 151.
        const QSize physical(int(std::ceil(target.width() * ratio)), int(std::ceil(target.height() * ratio)));
        if (physical.isEmpty())
            return;
        // Cover: scale until both sides are filled, then cut the middle out; Contain: the target already has
        // the picture's aspect.
        const QImage scaled = m_image.scaled(
            physical, m_fit == Fit::Cover || m_circle ? Qt::KeepAspectRatioByExpanding : Qt::IgnoreAspectRatio,
            Qt::SmoothTransformation);
        // The crop takes the middle. For Contain, IgnoreAspectRatio makes the scaled image exactly
        // the physical size, so both offsets are zero.
        const QImage cropped =
            scaled.copy((scaled.width() - physical.width()) / 2, (scaled.height() - physical.height()) / 2,
                        physical.width(), physical.height());
        QImage shaped(physical, QImage::Format_ARGB32_Premultiplied);
        shaped.fill(Qt::transparent);
        {
            // Filling the shape with the picture as brush gives antialiased edges, which a clip would not.
            QPainter shaper(&shaped);
            shaper.setRenderHint(QPainter::Antialiasing);
            shaper.setPen(Qt::NoPen);
            shaper.setBrush(QBrush(cropped));
            const QRectF local(0, 0, physical.width(), physical.height());
            QPainterPath path;
            if (m_circle)
                path.addEllipse(local);
            else if (m_radius > 0)
                path.addRoundedRect(local, m_radius * ratio, m_radius * ratio);
            else
                path.addRect(local);
            shaper.drawPath(path);
        }
        m_rendered = QPixmap::fromImage(shaped);
        // With the ratio set, the pixmap draws at its logical size, matching target.
        m_rendered.setDevicePixelRatio(ratio);
        m_renderedFor = size();
        m_renderedRatio = ratio;
    }
    painter.drawPixmap(target.topLeft(), m_rendered);
}
