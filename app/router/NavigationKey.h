#pragma once

#include <QPointer>
#include <QWidget>

struct AppContext;

// The one global way in for code that runs outside any screen (the tray menu): it marks the scaling wrapper
// at the top of the root. It may be empty (before the root is built, or after it is gone).
namespace NavigationKey {

void mark(QWidget* scalingWrapper, AppContext* context);
void clear(QWidget* scalingWrapper);

QWidget* currentWidget();
// The context of the marked root, or nullptr when there is none.
AppContext* currentContext();

} // namespace NavigationKey
