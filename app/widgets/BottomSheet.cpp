/*
 * A ModalLayer whose content is reparented into a body widget, positioned entirely by the
 * "progress" property. sheetGeometry places the body's top at the window's height minus the
 * visible part of the sheet. Opening animates progress upwards; withdraw runs the same animation
 * back towards 0 and then deletes the sheet. paintEvent draws the shade, faded in step with
 * progress, and the white body with rounded top corners. open() and current() find sheets as
 * direct children of the anchor's window by object name.
 */
#include "BottomSheet.h"

#include "widgets/Palette.h"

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
    // The sheet is parented to the top-level window, so it covers the whole window whichever
    // widget the anchor is.
    return new BottomSheet(anchor->window(), content, height);
}

BottomSheet* BottomSheet::current(QWidget* anchor)
{
    const QList<BottomSheet*> sheets =
        anchor->window()->findChildren<BottomSheet*>(QString::fromLatin1(ObjectName), Qt::FindDirectChildrenOnly);
    // The scan runs from the back, so the last sheet in the window's child list that is not yet
    // dismissed is returned.
    for (auto it = sheets.crbegin(); it != sheets.crend(); ++it) {
        if (!(*it)->isDismissed())
            return *it;
    }
    return nullptr;
}

BottomSheet::BottomSheet(QWidget* host, QWidget* content, int height)
    : ModalLayer(host, true, true), m_content(content), m_height(height)
{
    setObjectName(QString::fromLatin1(ObjectName));

    m_sheet = new QWidget(this); // its white body is drawn by paintEvent
    m_sheet->setObjectName(QStringLiteral("bottomSheetBody"));
    auto* layout = new QVBoxLayout(m_sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The content becomes a child of the body and is deleted with the sheet.
    content->setParent(m_sheet);
    layout->addWidget(content);

    present(m_sheet);
    // Each animation step writes "progress" through setProgress, which moves the body.
    animateIn("progress", AnimationMs)->start();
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
    // The sheet is never taller than the window: a 500-pixel sheet in a 400-pixel window is 400
    // high.
    const int h = qMin(m_height, height());
    // For a window 800 high, h = 300 and progress 0.5, the top is 800 - 150 = 650; the + 0.5
    // rounds to the nearest pixel.
    const int top = height() - int(h * progress + 0.5);
    return {0, top, width(), h};
}

QRect BottomSheet::contentRect() const
{
    return m_sheet->geometry();
}

void BottomSheet::relayout()
{
    ModalLayer::relayout();
    // After a window resize, the body is placed again at the current progress.
    m_sheet->setGeometry(sheetGeometry(m_progress));
}

void BottomSheet::withdraw()
{
    // From now on clicks pass through the sheet and it gives up the keyboard focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    clearFocus();
    QPropertyAnimation* slide = animation();
    slide->stop();
    slide->setStartValue(m_progress);
    slide->setEndValue(0.0);
    // The duration is proportional to the remaining progress, e.g. 90 ms from 0.5, so the sheet
    // slides at the same speed as a full close.
    slide->setDuration(int(AnimationMs * m_progress));
    connect(slide, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    slide->start();
}

void BottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor shade = Palette::Shade;
    // The shade's alpha is scaled by progress, so half-way up it is half as dark.
    shade.setAlphaF(shade.alphaF() * m_progress);
    painter.fillRect(rect(), shade);

    // The white body of the sheet, its top corners rounded.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = m_sheet->geometry();
    // The corner radius is 14, or a tenth of the body's height if smaller: a 100-pixel body gets
    // 10.
    const qreal radius = qMin<qreal>(14, body.height() / 10.0);
    QPainterPath path;
    // The rectangle is extended below the body by the radius, so its bottom corners fall outside
    // the body and only the top corners show rounded.
    path.addRoundedRect(body.adjusted(0, 0, 0, radius), radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::Surface);
    painter.drawPath(path);
}
