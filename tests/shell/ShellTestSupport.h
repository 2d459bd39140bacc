#pragma once

// Starts the application root the way the app module's entry does, on a plain top-level window instead of the
// host's, with the program's pictures and fonts from the build folder. Each test makes its own store folder
// and its own root; the sample backend runs once per test program (the HTTP client trusts its CA for the run).

#include "main/AppFonts.h"
#include "main/MyApp.h"
#include "pages/navigation/NavigationPage.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "widgets/DialogOverlay.h"
#include "widgets/WindowShell.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace shell_test {

inline QString buildDir()
{
    const QString fromRunner = qEnvironmentVariable("KELVATRA_BUILD_DIR");
    return fromRunner.isEmpty() ? QStringLiteral(KELVATRA_TEST_BUILD_DIR) : fromRunner;
}

inline QString assetsDir()
{
    return QDir(buildDir()).filePath(QStringLiteral("data/assets"));
}

inline void registerFontsOnce()
{
    static bool done = false;
    if (!done) {
        AppFonts::registerFonts(QDir(buildDir()).filePath(QStringLiteral("data/fonts")));
        done = true;
    }
}

// A root on a top-level window of the design size, shown, its first frame marked as drawn.
class ShellRoot
{
public:
    explicit ShellRoot(kelvatra::PluginRegistrar* plugins = nullptr)
    {
        registerFontsOnce();
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("mainWindow"));
        m_window->resize(920, 654);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        AppContext context;
        context.shell = new WindowShell(nullptr, m_window.get(), m_window.get());
        context.plugins = plugins;
        context.assetsDir = assetsDir();
        m_root = new MyApp(std::move(context), m_window.get());
        layout->addWidget(m_root);
        m_root->start();
        m_root->context().shell->markFirstFrameDrawn();
        m_root->context().shell->show();
    }

    ~ShellRoot()
    {
        // Dialogs live on the window; they go with it.
        m_window.reset();
    }

    QWidget* window() const { return m_window.get(); }
    MyApp* root() const { return m_root; }
    AppContext& context() const { return m_root->context(); }
    Router* router() const { return m_root->context().router; }
    ProviderRegistry* providers() const { return m_root->context().providers; }
    NavigationPage* shell() const { return qobject_cast<NavigationPage*>(router()->currentShell()); }

private:
    std::unique_ptr<QWidget> m_window;
    MyApp* m_root = nullptr;
};

// Clicks the middle of a widget with the left button.
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(widget, button, Qt::NoModifier, widget->rect().center());
}

// The dialog panel on top, when it is a `T` and has finished growing.
template <typename T> T* openPanel()
{
    DialogOverlay* overlay = DialogOverlay::topmost();
    if (!overlay || overlay->isAnimating())
        return nullptr;
    return qobject_cast<T*>(overlay->panel());
}

} // namespace shell_test
