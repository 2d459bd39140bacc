#pragma once

#include <QObject>
#include <QUrl>

class QWidget;

namespace kelvatra {

// An embedded web view with page callbacks and a script message channel.
class WebViewPlugin : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // A new web view; the caller owns it (it is parented to `parent`).
    virtual QWidget* createView(QWidget* parent) = 0;
};

} // namespace kelvatra
