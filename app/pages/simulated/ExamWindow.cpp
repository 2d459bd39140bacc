#include "ExamWindow.h"

#include "router/AppContext.h"
#include "router/Router.h"
#include "widgets/WindowShell.h"

#include <QWidget>

ExamWindow::ExamWindow(AppContext& context, QWidget* page) : QObject(page), m_context(context), m_page(page)
{
    if (m_context.shell && !m_context.shell->isMaximized()) {
        m_context.shell->maximizeOrRestore();
        m_maximisedHere = true;
    }
    // Every way out of the screen is a route change (the router replaces the screen), and it happens while the
    // window and its shell still exist - unlike the screen's destruction, which may come with the program's end.
    if (m_context.router)
        connect(m_context.router, &Router::routeChanged, this, [this] {
            if (m_context.router->currentPage() != m_page)
                leave();
        });
}

void ExamWindow::leave()
{
    if (m_left)
        return;
    m_left = true;
    if (m_maximisedHere && m_context.shell && m_context.shell->isMaximized())
        m_context.shell->maximizeOrRestore();
}
