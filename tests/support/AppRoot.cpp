/*
 * Builds one test's application root on a plain top-level window. It registers the fonts once per
 * process, then lays a MyApp over the whole window with a context holding a new WindowShell, the
 * given plugins and the assets folder. It then starts the root, marks the first frame drawn and
 * shows the window. The accessors reach the router and providers through the root's context, which
 * lives as long as the window does.
 */
#include "AppRoot.h"

#include "TestPaths.h"

#include "main/AppFonts.h"
#include "main/MyApp.h"
#include "pages/navigation/NavigationPage.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "widgets/WindowShell.h"

#include <QTest>
#include <QVBoxLayout>

namespace kelvatra::test {

namespace {
void registerFontsOnce()
{
    // A function-level flag, so a second AppRoot in the same process does not register the fonts
    // again.
    static bool done = false;
    if (!done) {
        AppFonts::registerFonts(fontsDir());
        done = true;
    }
}
} // namespace

AppRoot::Options AppRoot::withPlugins(kelvatra::PluginRegistrar* plugins)
{
    Options options;
    options.plugins = plugins;
    return options;
}

AppRoot::AppRoot() : AppRoot(Options{}) {}

AppRoot::AppRoot(kelvatra::PluginRegistrar* plugins) : AppRoot(withPlugins(plugins)) {}

AppRoot::AppRoot(const Options& options)
{
    registerFontsOnce();
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("mainWindow"));
    m_window->resize(options.size);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AppContext context;
    context.shell = new WindowShell(nullptr, m_window.get(), m_window.get());
    context.plugins = options.plugins;
    context.assetsDir = assetsDir();
    m_root = new MyApp(std::move(context), m_window.get());
    layout->addWidget(m_root);
    // Runs after the root exists but before start(), so anything it hands to the root is already
    // in place when start() runs.
    if (options.beforeStart)
        options.beforeStart(*m_root);
    m_root->start();
    m_root->context().shell->markFirstFrameDrawn();
    m_root->context().shell->show();
    // The root scales against the size it is shown at.
    (void)QTest::qWaitForWindowExposed(m_window.get());
}

AppRoot::~AppRoot()
{
    // Dialogs live on the window; they go with it.
    m_window.reset();
}

AppContext& AppRoot::context() const
{
    return m_root->context();
}

Router* AppRoot::router() const
{
    return m_root->context().router;
}

ProviderRegistry* AppRoot::providers() const
{
    return m_root->context().providers;
}

NavigationPage* AppRoot::shell() const
{
    return qobject_cast<NavigationPage*>(router()->currentShell());
}

QString AppRoot::routeName() const
{
    return router()->current().name;
}

QWidget* AppRoot::currentPage() const
{
    return router()->currentPage();
}

} // namespace kelvatra::test
