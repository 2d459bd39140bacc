#include "DialogOverlay.h"

#include "AboveDialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {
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
    return new DialogOverlay(anchor->window(), panel, options);
}

DialogOverlay::DialogOverlay(QWidget* host, QWidget* panel, const Options& options)
    : QWidget(host), m_options(options), m_host(host), m_panel(panel)
{
    setObjectName(QStringLiteral("dialogOverlay"));
    // The barrier is fully transparent: what lies beneath stays visible, only the clicks are taken.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    m_panel->setParent(this);
    m_panel->hide();
    host->installEventFilter(this);
    registry().append(this);

    setGeometry(host->rect());
    relayout();
    // The window's own buttons stay usable above the barrier.
    AboveDialogs::keepUncovered(this);
    show();
    raise();
    setFocus(Qt::PopupFocusReason);

    // Drawn once at full size; while the entrance runs the overlay paints this picture scaled, so the panel's
    // contents grow as a whole instead of being laid out again at every size.
    m_panel->ensurePolished();
    if (m_panel->layout())
        m_panel->layout()->activate();
    m_snapshot = m_panel->grab();

    m_animation = new QPropertyAnimation(this, "panelScale", this);
    m_animation->setDuration(AnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QPropertyAnimation::finished, this, &DialogOverlay::finishEntrance);
    m_animation->start();
}

QList<DialogOverlay*> DialogOverlay::openDialogs()
{
    QList<DialogOverlay*> open;
    for (const QPointer<DialogOverlay>& overlay : registry()) {
        if (overlay && !overlay->m_dismissed)
            open.append(overlay.data());
    }
    return open;
}

DialogOverlay* DialogOverlay::topmost()
{
    const QList<DialogOverlay*> open = openDialogs();
    return open.isEmpty() ? nullptr : open.last();
}

bool DialogOverlay::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void DialogOverlay::setPanelScale(qreal scale)
{
    m_scale = scale;
    update();
}

QRect DialogOverlay::panelGeometry() const
{
    QSize size = m_options.panelSize ? m_options.panelSize() : m_panel->sizeHint();
    size = size.boundedTo(this->size());
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(rect().center());
    return geometry;
}

void DialogOverlay::relayout()
{
    if (m_host)
        setGeometry(m_host->rect());
    m_panel->setGeometry(panelGeometry());
}

void DialogOverlay::finishEntrance()
{
    m_snapshot = QPixmap();
    m_scale = 1.0;
    if (m_dismissed)
        return;
    m_panel->show();
    update();
    // The overlay holds the keyboard: Escape reaches it, Tab moves into the dialog.
    setFocus(Qt::PopupFocusReason);
}

void DialogOverlay::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    if (m_animation)
        m_animation->stop();
    if (m_host)
        m_host->removeEventFilter(this);
    hide();
    Q_EMIT closed();
    deleteLater();
}

bool DialogOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void DialogOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF full = panelGeometry();
    const QPointF centre = full.center();
    const QRectF current(centre.x() - full.width() * m_scale / 2, centre.y() - full.height() * m_scale / 2,
                         full.width() * m_scale, full.height() * m_scale);
    if (current.isEmpty())
        return;

    if (m_options.shadowRadius > 0) {
        // A soft shadow: rings around the panel, fading out, a little lower than the panel.
        painter.setPen(Qt::NoPen);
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
    if (!m_snapshot.isNull() && m_scale < 1.0)
        painter.drawPixmap(current, m_snapshot,
                           QRectF(QPointF(0, 0), m_snapshot.deviceIndependentSize() * m_snapshot.devicePixelRatio()));
}

void DialogOverlay::mousePressEvent(QMouseEvent* event)
{
    // Presses on the panel that its children leave unhandled end here too: only the barrier counts.
    m_pressedOutside = !panelGeometry().contains(event->position().toPoint());
    event->accept();
}

void DialogOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool outside = !panelGeometry().contains(event->position().toPoint());
    if (m_pressedOutside && outside && m_options.closeOnOutsideClick)
        dismiss();
    m_pressedOutside = false;
}

void DialogOverlay::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && m_options.closeOnEscape.value_or(m_options.closeOnOutsideClick)) {
        dismiss();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !isAnimating()) {
        if (QPushButton* button = defaultButton())
            button->click();
    }
    // Keys the dialog does not use never reach the screen beneath.
    event->accept();
}

QPushButton* DialogOverlay::defaultButton() const
{
    for (QPushButton* button : m_panel->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisibleTo(m_panel) && button->isEnabled())
            return button;
    }
    return nullptr;
}

bool DialogOverlay::focusNextPrevChild(bool next)
{
    // Tab moves within the dialog only.
    QWidget* start = focusWidget() && m_panel->isAncestorOf(focusWidget()) ? focusWidget() : m_panel;
    QWidget* candidate = start;
    for (int guard = 0; guard < 1000; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == start)
            return true;
        if (m_panel->isAncestorOf(candidate) && candidate->isVisibleTo(m_panel) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}
