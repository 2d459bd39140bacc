#pragma once

#include "router/AppContext.h"

#include <QWidget>

#include <memory>

class QStackedLayout;
class StoreNotice;

// The application root. It keeps no state of its own: it binds the interface to the language (locale, text
// direction, font family), scales against the design size and hands every screen to the route table.
class MyApp : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyApp)
public:
    static constexpr const char* Title = "驾校";

    // `context` must carry settings, plugins and the shell; the root adds the registry, router and scale.
    MyApp(AppContext context, QWidget* parent = nullptr);
    ~MyApp() override;

    AppContext& context() { return m_context; }
    QWidget* scalingWrapper() const { return m_scalingWrapper; }
    StoreNotice* storeNotice() const { return m_storeNotice; }

    // Binds locale, direction and font to the state objects; runs on every change of either.
    void build();

    // Shows the initial location.
    void start();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The screens scale to the room left beside the store's notice.
    void updateScale();

    AppContext m_context;
    QWidget* m_scalingWrapper = nullptr;
    QWidget* m_outlet = nullptr;
    StoreNotice* m_storeNotice = nullptr;
    bool m_sized = false;
};
