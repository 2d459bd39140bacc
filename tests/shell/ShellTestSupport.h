#pragma once

// The shell tests' helpers on top of the shared root harness (tests/support/AppRoot.h). Each test makes its own
// store folder and its own root; the sample backend runs once per test program (the HTTP client trusts its CA
// for the run).

#include "AppRoot.h"
#include "TestPaths.h"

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

namespace shell_test {

using kelvatra::test::assetsDir;
using kelvatra::test::buildDir;
// A root on a top-level window of the design size, shown, its first frame marked as drawn.
using ShellRoot = kelvatra::test::AppRoot;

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
