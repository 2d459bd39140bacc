#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MyApp;
class NavigationPage;
class ProviderRegistry;
class Router;
struct AppContext;

namespace kelvatra {
class PluginRegistrar;
}

namespace kelvatra::test {

// The application root for one test, built the way the app module's entry builds it, on a plain top-level
// window instead of the host's, with the pictures and fonts of the build folder. It is shown at the size
// given (the design size by default) and its first frame is marked as drawn; the router starts at "/home".
// Deleting it deletes the window, the root and every dialog on it. The store is the test's to open first
// (FreshStore).
class AppRoot
{
public:
    struct Options
    {
        QSize size{920, 654};
        kelvatra::PluginRegistrar* plugins = nullptr;
        // Runs on the root before it starts (a clock handed to a state object, say).
        std::function<void(MyApp&)> beforeStart;
    };

    // The default options with `plugins`.
    static Options withPlugins(kelvatra::PluginRegistrar* plugins);

    AppRoot();
    explicit AppRoot(kelvatra::PluginRegistrar* plugins);
    explicit AppRoot(const Options& options);
    ~AppRoot();
    AppRoot(const AppRoot&) = delete;
    AppRoot& operator=(const AppRoot&) = delete;

    QWidget* window() const { return m_window.get(); }
    MyApp* root() const { return m_root; }
    AppContext& context() const;
    Router* router() const;
    ProviderRegistry* providers() const;
    // The shell page (home, side menu, title bar) while a shell route is shown.
    NavigationPage* shell() const;
    QString routeName() const;
    // The page the router shows now, as a T (nullptr when it is another).
    template <typename T> T* page() const { return qobject_cast<T*>(currentPage()); }

private:
    QWidget* currentPage() const;

    std::unique_ptr<QWidget> m_window;
    MyApp* m_root = nullptr;
};

} // namespace kelvatra::test
