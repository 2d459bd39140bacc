#pragma once

#include "router/Router.h"

#include <QWidget>

struct AppContext;
class HeaderTitle;
class QLabel;

// What a route shows while its real screen is not built yet: a short line in the interface language that the
// page is not available yet. A full-window placeholder carries the shared header (back to "home", the window
// buttons) and also goes back with Escape or Backspace; inside the shell the title bar and the side menu around
// it are the way out.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderPage)
public:
    enum class Kind { FullWindow, InsideShell };

    static const QString UyghurText;
    static const QString ChineseText;

    PlaceholderPage(AppContext& context, Kind kind, QWidget* parent = nullptr);

    // A route builder that shows this page; the route table marks such routes as not built.
    static Router::PageBuilder builder(Kind kind);

    HeaderTitle* header() const { return m_header; }
    QLabel* message() const { return m_message; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    AppContext& m_context;
    Kind m_kind;
    HeaderTitle* m_header = nullptr;
    QLabel* m_message = nullptr;
};
