/*
 * Keeps the marked root wrapper and its context in file-wide globals; the QPointer empties itself
 * once the wrapper is destroyed.
 */
#include "NavigationKey.h"

namespace {
QPointer<QWidget> g_widget;
AppContext* g_context = nullptr;
} // namespace

namespace NavigationKey {

void mark(QWidget* scalingWrapper, AppContext* context)
{
    g_widget = scalingWrapper;
    g_context = context;
}

void clear(QWidget* scalingWrapper)
{
    // Only the marked wrapper, or an already destroyed one, clears the mark, so an old root's
    // teardown leaves a newer root's mark alone.
    if (g_widget == scalingWrapper || !g_widget) {
        g_widget = nullptr;
        g_context = nullptr;
    }
}

QWidget* currentWidget()
{
    return g_widget;
}

AppContext* currentContext()
{
    return g_widget ? g_context : nullptr;
}

} // namespace NavigationKey
