/*
 * Keeps two route tables, shell pages and full-window routes, each with its registration order,
 * and turns route names plus parameters into location strings and back. go builds a location and
 * hands it to goLocation, which parses it, looks the name up (shell pages first), checks required
 * parameters and calls the matching builder. show then places the new widget: inside the shell's
 * page area, building the shell on first need, or straight into the outlet's stacked layout, in
 * both cases retiring whatever it replaces. setOutlet must come before the first go, or shown
 * screens are never added to any layout.
 */
#include "Router.h"

#include <QLoggingCategory>
#include <QStackedLayout>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWidget>

Q_LOGGING_CATEGORY(lcRouter, "kelvatra.router")

Router::Router(AppContext& context, QObject* parent) : QObject(parent), m_context(context) {}

void Router::setShell(ShellBuilder builder)
{
    m_shellBuilder = std::move(builder);
}

void Router::addShellPage(const QString& name, PageBuilder builder)
{
    // Only a new name joins the order list, so registering a name again swaps its builder but
    // keeps its place; it also clears any not-built mark.
    if (!m_shellPages.contains(name))
        m_shellOrder.append(name);
    m_shellPages.insert(name, Route{std::move(builder), {}});
    m_notBuilt.remove(name);
}

void Router::addRoute(const QString& name, PageBuilder builder, const QStringList& requiredParams)
{
    if (!m_routes.contains(name))
        m_routeOrder.append(name);
    m_routes.insert(name, Route{std::move(builder), requiredParams});
    m_notBuilt.remove(name);
}

void Router::setBuilt(const QString& name, bool built)
{
    if (built)
        m_notBuilt.remove(name);
    else
        m_notBuilt.insert(name);
}

void Router::setFallback(PageBuilder builder)
{
    m_fallback = std::move(builder);
}

void Router::setOutlet(QWidget* outlet)
{
    m_outlet = outlet;
    // The stacked layout, parented to the outlet, becomes its layout; each full-window page or the
    // shell is added to it and made current.
    m_outletLayout = new QStackedLayout(outlet);
    m_outletLayout->setContentsMargins(0, 0, 0, 0);
}

QString Router::buildLocation(const QString& name, const RouteParams& params)
{
    // Keys and values are percent-encoded; for example "exam" with {suject: 4, source: null
    // QVariant} gives "/exam?suject=4&source".
    QString location = QLatin1Char('/') + name;
    QStringList parts;
    for (const auto& [key, value] : params) {
        const QString encodedKey = QString::fromUtf8(QUrl::toPercentEncoding(key));
        if (value.isNull())
            parts.append(encodedKey);
        else
            parts.append(encodedKey + QLatin1Char('=') + QString::fromUtf8(QUrl::toPercentEncoding(value.toString())));
    }
    if (!parts.isEmpty())
        location += QLatin1Char('?') + parts.join(QLatin1Char('&'));
    return location;
}

RouteState Router::parseLocation(const QString& location)
{
    RouteState state;
    state.location = location;
    // Splits at the first '?': "/exam?suject=4&source" gives path "/exam", name "exam" and query
    // {suject: "4", source: ""}.
    const qsizetype question = location.indexOf(QLatin1Char('?'));
    state.path = question < 0 ? location : location.left(question);
    state.name = state.path.startsWith(QLatin1Char('/')) ? state.path.mid(1) : state.path;
    if (question >= 0) {
        const QString query = location.mid(question + 1);
        for (const QString& part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // Only the first '=' splits, so "a=b=c" reads as key "a" with value "b=c"; a repeated
            // key keeps the last value the map received.
            const qsizetype equals = part.indexOf(QLatin1Char('='));
            const QString key = QUrl::fromPercentEncoding((equals < 0 ? part : part.left(equals)).toUtf8());
            const QString value = equals < 0 ? QString() : QUrl::fromPercentEncoding(part.mid(equals + 1).toUtf8());
            // A part without '=' stores an empty string, so hasParam finds it and param returns
            // "".
            state.query.insert(key, equals < 0 ? QStringLiteral("") : value);
        }
    }
    return state;
}

bool Router::go(const QString& name, const RouteParams& params)
{
    // Unknown names are turned down here, before any location is built, so go never shows the
    // fallback screen.
    if (!hasRoute(name)) {
        qCWarning(lcRouter) << "no route named" << name;
        return false;
    }
    return goLocation(buildLocation(name, params));
}

bool Router::goLocation(const QString& location)
{
    const RouteState state = parseLocation(location);
    // Shell pages are looked up first, and they have no required parameters to check.
    if (auto shellPage = m_shellPages.constFind(state.name); shellPage != m_shellPages.constEnd()) {
        show(state, shellPage->builder(m_context, state), true);
        return true;
    }
    if (auto route = m_routes.constFind(state.name); route != m_routes.constEnd()) {
        // A missing required parameter returns false before show, so the current screen stays.
        for (const QString& required : route->requiredParams) {
            if (!state.hasParam(required)) {
                qCWarning(lcRouter) << "location" << location << "lacks the parameter" << required;
                return false;
            }
        }
        show(state, route->builder(m_context, state), false);
        return true;
    }
    // No route matches: the fallback screen (with its way back) stands in the page's place.
    qCWarning(lcRouter) << "no route matches" << location;
    // Returns false although the fallback (or an empty widget) is now shown.
    show(state, m_fallback ? m_fallback(m_context, state) : nullptr, false);
    return false;
}

void Router::retire(QWidget* widget)
{
    if (!widget)
        return;
    // Deleted later: the old screen may be the one whose click handler is asking to leave.
    widget->hide();
    // Unparenting takes the widget out of its layout at once, while deletion waits for the event
    // loop.
    widget->setParent(nullptr);
    widget->deleteLater();
}

void Router::show(const RouteState& state, QWidget* page, bool insideShell)
{
    // A builder that returns null gets the fallback, then an empty widget, so page is never null
    // below.
    if (!page && m_fallback)
        page = m_fallback(m_context, state);
    if (!page)
        page = new QWidget();
    // A page without its own object name gets the route name plus "Page", for example "homePage".
    page->setObjectName(page->objectName().isEmpty() ? state.name + QStringLiteral("Page") : page->objectName());
    if (insideShell) {
        // The shell is built once, on the first shell page after a full-window route; later shell
        // pages only swap the page inside it.
        if (!m_shell) {
            // m_page here is the previous full-window page, since a shell page area did not exist.
            retire(m_page);
            auto* pageArea = new QWidget();
            pageArea->setObjectName(QStringLiteral("shellPageArea"));
            auto* areaLayout = new QVBoxLayout(pageArea);
            areaLayout->setContentsMargins(0, 0, 0, 0);
            m_pageArea = pageArea;
            // Without a shell builder the bare page area stands in as the shell.
            QWidget* shell = m_shellBuilder ? m_shellBuilder(m_context, pageArea) : pageArea;
            m_shell = shell;
            if (m_outletLayout) {
                m_outletLayout->addWidget(shell);
                m_outletLayout->setCurrentWidget(shell);
            }
        } else {
            retire(m_page);
        }
        // The page area's layout is the QVBoxLayout made when the shell was built, which is kept
        // while m_shell lives.
        m_pageArea->layout()->addWidget(page);
        page->show();
    } else {
        retire(m_page);
        // A full-window route drops the shell and its page area, so the next shell page builds a
        // fresh shell.
        retire(m_shell);
        m_shell = nullptr;
        m_pageArea = nullptr;
        if (m_outletLayout) {
            m_outletLayout->addWidget(page);
            m_outletLayout->setCurrentWidget(page);
        }
    }
    // The current page and state are stored before routeChanged, so listeners that read current()
    // see the new route.
    m_page = page;
    m_current = state;
    Q_EMIT routeChanged(state.name);
}
