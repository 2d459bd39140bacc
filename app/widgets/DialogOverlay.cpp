/*
 * Shows dialog panels inside a ModalLayer and tracks them in a list of weak pointers from which
 * openDialogs() and topmost() are answered. The constructor takes over the panel, hides it, grabs
 * a full-size snapshot and animates panelScale upwards. During that animation paintEvent draws the
 * snapshot scaled around the centre, with a ringed shadow. finishEntrance then drops the snapshot,
 * shows the real panel and takes the keyboard focus. Withdrawal is immediate: stop, hide, delete
 * later.
 */
#include "DialogOverlay.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {
// A function-local static created on first use; nothing here removes entries, so destroyed
// overlays read as null and are skipped.
QList<QPointer<DialogOverlay>>& registry()
{
    static QList<QPointer<DialogOverlay>> overlays;
    return overlays;
}

constexpr int ShadowSteps = 14;     // rings of the soft shadow
constexpr qreal ShadowAlpha = 0.11; // opacity of the innermost ring, fading outwards
} // namespace

DialogOverlay* DialogOverlay::open(QWidget* anchor, QWidget* panel, const Options& options)
{
    Q_ASSERT(anchor && panel);
    // The overlay is parented to the anchor's top-level window, so it covers the whole window.
    return new DialogOverlay(anchor->window(), panel, options);
}

// value_or makes Escape follow the outside-click setting unless set: {false, unset} ignores
// Escape, while {false, true} still closes on Escape.
DialogOverlay::DialogOverlay(QWidget* host, QWidget* panel, const Options& options)
    : ModalLayer(host, options.closeOnOutsideClick, options.closeOnEscape.value_or(options.closeOnOutsideClick)),
      m_options(options), m_panel(panel)
{
    setObjectName(QStringLiteral("dialogOverlay"));
    m_panel->setParent(this);
    // The panel stays hidden during the entrance; only the snapshot is painted.
    m_panel->hide();
    registry().append(this);
    present(m_panel);

    // Drawn once at full size; while the entrance runs the overlay paints this picture scaled, so the panel's
    // contents grow as a whole instead of being laid out again at every size.
    m_panel->ensurePolished();
    // Activating the layout before grab() makes the snapshot show the children at their final
    // positions.
    if (m_panel->layout())
        m_panel->layout()->activate();
    m_snapshot = m_panel->grab();

    QPropertyAnimation* entrance = animateIn("panelScale", AnimationMs);
    connect(entrance, &QPropertyAnimation::finished, this, &DialogOverlay::finishEntrance);
    entrance->start();
}

QList<DialogOverlay*> DialogOverlay::openDialogs()
{
    QList<DialogOverlay*> open;
    for (const QPointer<DialogOverlay>& overlay : registry()) {
        if (overlay && !overlay->isDismissed())
            open.append(overlay.data());
    }
    return open;
}

DialogOverlay* DialogOverlay::topmost()
{
    const QList<DialogOverlay*> open = openDialogs();
    // The last entry is the most recently opened dialog still on screen.
    return open.isEmpty() ? nullptr : open.last();
}

void DialogOverlay::setPanelScale(qreal scale)
{
    m_scale = scale;
    update();
}

QRect DialogOverlay::panelGeometry() const
{
    QSize size = m_options.panelSize ? m_options.panelSize() : m_panel->sizeHint();
    // The panel never exceeds the overlay: a requested 600x400 in a 500x700 overlay becomes
    // 500x400, centred.
    size = size.boundedTo(this->size());
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(rect().center());
    return geometry;
}

void DialogOverlay::relayout()
{
    ModalLayer::relayout();
    m_panel->setGeometry(panelGeometry());
}

void DialogOverlay::finishEntrance()
{
    // The snapshot memory is released, and a scale of exactly 1 makes paintEvent draw no snapshot.
    m_snapshot = QPixmap();
    m_scale = 1.0;
    // A dialog dismissed during its entrance never shows its real panel.
    if (isDismissed())
        return;
    m_panel->show();
    update();
    // The overlay holds the keyboard: Escape reaches it, Tab moves into the dialog.
    setFocus(Qt::PopupFocusReason);
}

void DialogOverlay::withdraw()
{
    if (QPropertyAnimation* entrance = animation())
        entrance->stop();
    // There is no exit animation: the overlay vanishes at once and is deleted on a later pass of
    // the event loop, together with its panel.
    hide();
    deleteLater();
}

void DialogOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The panel's rectangle is scaled around its centre: 400x300 at scale 0.5 gives 200x150 with
    // the same centre.
    const QRectF full = panelGeometry();
    const QPointF centre = full.center();
    const QRectF current(centre.x() - full.width() * m_scale / 2, centre.y() - full.height() * m_scale / 2,
                         full.width() * m_scale, full.height() * m_scale);
    // At scale 0, the start of the entrance, nothing is drawn.
    if (current.isEmpty())
        return;

    if (m_options.shadowRadius > 0) {
        // A soft shadow: rings around the panel, fading out, a little lower than the panel.
        painter.setPen(Qt::NoPen);
        // Rings are drawn from the outermost (grown 14 pixels, fade about 0.07) to the innermost
        // (grown 1 pixel, alpha about 0.11 × 0.93² / 2.2 ≈ 0.044). The overlapping translucent
        // rings darken towards the panel, and the whole shadow is shifted down by a quarter of the
        // spread.
        const qreal spread = 14 * m_scale;
        for (int step = ShadowSteps; step >= 1; --step) {
            const qreal grow = spread * step / ShadowSteps;
            const qreal fade = 1.0 - qreal(step) / (ShadowSteps + 1);
            QColor colour(0, 0, 0);
            colour.setAlphaF(ShadowAlpha * fade * fade / 2.2);
            painter.setBrush(colour);
            const QRectF ring = current.adjusted(-grow, -grow + spread * 0.25, grow, grow + spread * 0.25);
            const qreal radius = m_options.shadowRadius * m_scale + grow;
            painter.drawRoundedRect(ring, radius, radius);
        }
    }
    // The snapshot is drawn only while the panel grows; at full size the real panel paints itself.
    // The source rectangle is the snapshot's size in device pixels.
    if (!m_snapshot.isNull() && m_scale < 1.0)
        painter.drawPixmap(current, m_snapshot,
                           QRectF(QPointF(0, 0), m_snapshot.deviceIndependentSize() * m_snapshot.devicePixelRatio()));
}

void DialogOverlay::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // While isAnimating() is true, these keys go to ModalLayer's handling instead. Otherwise they
    // are consumed here even when there is no default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !isAnimating()) {
        if (QPushButton* button = defaultButton())
            button->click();
        event->accept();
        return;
    }
    ModalLayer::keyPressEvent(event);
}

QPushButton* DialogOverlay::defaultButton() const
{
    // The first match in findChildren order wins; isVisibleTo(m_panel) still works while the panel
    // itself is hidden during the entrance.
    for (QPushButton* button : m_panel->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisibleTo(m_panel) && button->isEnabled())
            return button;
    }
    return nullptr;
}
