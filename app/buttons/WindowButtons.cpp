/*
 * Builds the row of three caption buttons from the context's icon assets and wires each click to
 * the window shell held by the AppContext. The maximise button's pictures follow the shell's state
 * and are refreshed on each of its clicks and on each windowStateChanged. The button size and the
 * gap follow the context's Scale through applyScale(). Either context member may be null: clicks
 * then do nothing, the maximise button shows the not-maximised pair, and sizes fall back to the
 * raw unit values.
 */
#include "WindowButtons.h"

#include "WindowButton.h"
#include "router/AppContext.h"
#include "widgets/AboveDialogs.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <QHBoxLayout>

namespace {
QString icon(const AppContext& context, const char* name)
{
    // "remove", for example, becomes assets/images/icon/remove.png resolved by the context; each
    // hover picture uses the same name with a "mouse_" prefix.
    return context.asset(QStringLiteral("assets/images/icon/") + QLatin1String(name) + QStringLiteral(".png"));
}
} // namespace

WindowButtons::WindowButtons(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("windowButtons"));
    // Caption buttons keep their order in both languages.
    setLayoutDirection(Qt::LeftToRight);
    // Minimise and close answer whatever dialog covers the window.
    AboveDialogs::markUsable(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_minimize = new WindowButton(this);
    m_minimize->setObjectName(QStringLiteral("minimizeButton"));
    m_minimize->setPictures(icon(context, "remove"), icon(context, "mouse_remove"));
    // Its pictures are set by updateMaximizePictures() at the end, because they depend on the
    // window state.
    m_maximize = new WindowButton(this);
    m_maximize->setObjectName(QStringLiteral("maximizeButton"));
    m_close = new WindowButton(this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setPictures(icon(context, "cancel"), icon(context, "mouse_cancel"));
    for (WindowButton* button : {m_minimize, m_maximize, m_close})
        layout->addWidget(button, 0, Qt::AlignVCenter);

    connect(m_minimize, &QAbstractButton::clicked, this, [this] {
        if (m_context.shell)
            m_context.shell->minimize();
    });
    connect(m_maximize, &QAbstractButton::clicked, this, [this] {
        if (m_context.shell)
            m_context.shell->maximizeOrRestore();
        // Refreshed here as well as through windowStateChanged; setPictures ignores an unchanged
        // pair, so the second refresh costs no repaint.
        updateMaximizePictures();
    });
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_context.shell)
            m_context.shell->close();
    });
    // Each signal is connected only when its object exists; the context is held by reference, so
    // it must outlive this widget.
    if (m_context.shell)
        connect(m_context.shell, &WindowShell::windowStateChanged, this, &WindowButtons::updateMaximizePictures);
    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &WindowButtons::applyScale);
    // Run once at the end so that the pictures and sizes are in place before the row is first
    // shown.
    updateMaximizePictures();
    applyScale();
}

void WindowButtons::applyScale()
{
    // The side is height-scaled and the gap width-scaled; without a Scale the row uses 22 px
    // squares with a 20 px gap.
    const int side = m_context.scale ? m_context.scale->h(ButtonUnits) : int(ButtonUnits);
    for (WindowButton* button : {m_minimize, m_maximize, m_close})
        button->setFixedSize(side, side);
    // The cast holds because the constructor installed a QHBoxLayout on this widget.
    static_cast<QHBoxLayout*>(layout())->setSpacing(m_context.scale ? m_context.scale->w(GapUnits) : int(GapUnits));
}

void WindowButtons::updateMaximizePictures()
{
    const bool maximized = m_context.shell && m_context.shell->isMaximized();
    if (maximized)
        m_maximize->setPictures(icon(m_context, "isfull_screen"), icon(m_context, "mouse_isfull_screen"));
    else
        m_maximize->setPictures(icon(m_context, "full_screen"), icon(m_context, "mouse_full_screen"));
}
