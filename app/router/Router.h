#pragma once

#include "RouteState.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class QWidget;
class QStackedLayout;
struct AppContext;

// The one route table. Going to a route replaces what is shown; there is no history. Pages of the shell
// route are shown inside the shell, which stays while the learner moves between them; a full-window route
// replaces the shell.
class Router : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Router)
public:
    using PageBuilder = std::function<QWidget*(AppContext& context, const RouteState& state)>;
    // Receives the page area and returns the shell wrapping it.
    using ShellBuilder = std::function<QWidget*(AppContext& context, QWidget* pageArea)>;

    static constexpr const char* InitialLocation = "/home";

    explicit Router(AppContext& context, QObject* parent = nullptr);

    void setShell(ShellBuilder builder);
    void addShellPage(const QString& name, PageBuilder builder);
    void addRoute(const QString& name, PageBuilder builder, const QStringList& requiredParams = {});
    // A route whose real screen is not there yet stands in with a placeholder; callers that would prepare data
    // for the screen (a fetch, a stored exam type) leave that undone. Adding a route again marks it built.
    void setBuilt(const QString& name, bool built);
    bool isBuilt(const QString& name) const { return hasRoute(name) && !m_notBuilt.contains(name); }
    // Shown for a location that matches no route, so no location ends in a screen without a way back.
    void setFallback(PageBuilder builder);

    // Where screens are shown; the router owns what it puts there.
    void setOutlet(QWidget* outlet);

    // Shows the route `name`; false (and nothing changes) for an unknown name or a missing required parameter.
    bool go(const QString& name, const RouteParams& params = {});
    // Shows a location such as "/exam?suject=4&source". An unknown path shows the fallback screen.
    bool goLocation(const QString& location);

    bool isShellPage(const QString& name) const { return m_shellPages.contains(name); }
    bool hasRoute(const QString& name) const { return m_shellPages.contains(name) || m_routes.contains(name); }
    QStringList shellPageNames() const { return m_shellOrder; }
    QStringList routeNames() const { return m_routeOrder; }

    const RouteState& current() const { return m_current; }
    QWidget* currentPage() const { return m_page; }
    QWidget* currentShell() const { return m_shell; }

    static QString buildLocation(const QString& name, const RouteParams& params);
    static RouteState parseLocation(const QString& location);

Q_SIGNALS:
    void routeChanged(const QString& name);

private:
    struct Route
    {
        PageBuilder builder;
        QStringList requiredParams;
    };
    void show(const RouteState& state, QWidget* page, bool insideShell);
    void retire(QWidget* widget);

    AppContext& m_context;
    ShellBuilder m_shellBuilder;
    QHash<QString, Route> m_shellPages;
    QHash<QString, Route> m_routes;
    QSet<QString> m_notBuilt;
    PageBuilder m_fallback;
    QStringList m_shellOrder;
    QStringList m_routeOrder;
    QPointer<QWidget> m_outlet;
    QStackedLayout* m_outletLayout = nullptr;
    QPointer<QWidget> m_shell;
    QPointer<QWidget> m_pageArea;
    QPointer<QWidget> m_page;
    RouteState m_current;
};
