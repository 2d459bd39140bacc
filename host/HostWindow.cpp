/*
 * Builds the frameless main window with one margin-free child view that fills it, and attaches a
 * FrameResizer. requestShow does nothing until setAllowedToShow(true) has been called. Every
 * window-state change is passed on as a signal.
 */
#include "HostWindow.h"

#include "FrameResizer.h"

#include <QEvent>
#include <QVBoxLayout>

HostWindow::HostWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromLatin1(Title));
    // Logical units: Qt applies the monitor's device-pixel ratio, so on a 144 DPI screen this is 15,15 and
    // 1920x1080 pixels.
    setGeometry(QRect(InitialOrigin, InitialSize));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("engineView"));
    layout->addWidget(m_view);

    new FrameResizer(this);
}

void HostWindow::requestShow()
{
    if (!m_allowedToShow)
        return;
    // show() alone leaves a minimized window minimized, so showNormal() restores it first.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void HostWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // This fires for every window-state change, whether the user or code caused it.
    if (event->type() == QEvent::WindowStateChange)
        Q_EMIT windowStateChangedByUser();
}
