#include "BottomSheet.h"

#include "AboveDialogs.h"

#include "widgets/Palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
const char* const ObjectName = "bottomSheet";
} // namespace

BottomSheet* BottomSheet::open(QWidget* anchor, QWidget* content, int height)
{
    Q_ASSERT(anchor && content);
    return new BottomSheet(anchor->window(), content, height);
}

BottomSheet* BottomSheet::current(QWidget* anchor)
{
    const QList<BottomSheet*> sheets =
        anchor->window()->findChildren<BottomSheet*>(QString::fromLatin1(ObjectName), Qt::FindDirectChildrenOnly);
    for (auto it = sheets.crbegin(); it != sheets.crend(); ++it) {
        if (!(*it)->m_dismissed)
            return *it;
    }
    return nullptr;
}

BottomSheet::BottomSheet(QWidget* host, QWidget* content, int height)
    : QWidget(host), m_host(host), m_content(content), m_height(height)
{
    setObjectName(QString::fromLatin1(ObjectName));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);

    m_sheet = new QWidget(this); // its white body is drawn by paintEvent
    m_sheet->setObjectName(QStringLiteral("bottomSheetBody"));
    auto* layout = new QVBoxLayout(m_sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    content->setParent(m_sheet);
    layout->addWidget(content);

    host->installEventFilter(this);
    setGeometry(host->rect());
    m_sheet->setGeometry(sheetGeometry(0));
    // The window's own buttons stay usable above the barrier.
    AboveDialogs::keepUncovered(this);
    show();
    raise();
    setFocus(Qt::PopupFocusReason);

    m_animation = new QPropertyAnimation(this, "progress", this);
    m_animation->setDuration(AnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->start();
}

bool BottomSheet::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void BottomSheet::setSheetHeight(int height)
{
    m_height = height;
    relayout();
}

void BottomSheet::setProgress(qreal progress)
{
    m_progress = progress;
    m_sheet->setGeometry(sheetGeometry(progress));
    update();
}

QRect BottomSheet::sheetGeometry(qreal progress) const
{
    const int h = qMin(m_height, height());
    const int top = height() - int(h * progress + 0.5);
    return {0, top, width(), h};
}

void BottomSheet::relayout()
{
    if (m_host)
        setGeometry(m_host->rect());
    m_sheet->setGeometry(sheetGeometry(m_progress));
}

void BottomSheet::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    if (m_host)
        m_host->removeEventFilter(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    clearFocus();
    Q_EMIT closed();
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(0.0);
    m_animation->setDuration(int(AnimationMs * m_progress));
    connect(m_animation, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    m_animation->start();
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor shade = Palette::Shade;
    shade.setAlphaF(shade.alphaF() * m_progress);
    painter.fillRect(rect(), shade);

    // The white body of the sheet, its top corners rounded.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = m_sheet->geometry();
    const qreal radius = qMin<qreal>(14, body.height() / 10.0);
    QPainterPath path;
    path.addRoundedRect(body.adjusted(0, 0, 0, radius), radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::Surface);
    painter.drawPath(path);
}

void BottomSheet::mousePressEvent(QMouseEvent* event)
{
    m_pressedOutside = !m_sheet->geometry().contains(event->position().toPoint());
    event->accept();
}

void BottomSheet::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_pressedOutside && !m_sheet->geometry().contains(event->position().toPoint()))
        dismiss();
    m_pressedOutside = false;
}

void BottomSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        dismiss();
    // The screen beneath is modal-blocked: no key reaches it.
    event->accept();
}

bool BottomSheet::focusNextPrevChild(bool next)
{
    // Tab moves within the sheet only.
    QWidget* start = focusWidget() && m_sheet->isAncestorOf(focusWidget()) ? focusWidget() : m_sheet;
    QWidget* candidate = start;
    for (int guard = 0; guard < 1000; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == start)
            return true;
        if (m_sheet->isAncestorOf(candidate) && candidate->isVisibleTo(m_sheet) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}
