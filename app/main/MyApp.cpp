#include "MyApp.h"

#include "Routes.h"
#include "l10n/AppLocalizations.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/NavigationKey.h"
#include "router/Router.h"
#include "widgets/Scale.h"
#include "widgets/StoreNotice.h"
#include "widgets/WindowShell.h"

#include <QApplication>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

MyApp::MyApp(AppContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(QString::fromUtf8(Title));
    m_context.providers = new ProviderRegistry(this);
    m_context.scale = new Scale(this);
    m_context.router = new Router(m_context, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scalingWrapper = new QWidget(this);
    m_scalingWrapper->setObjectName(QStringLiteral("navigationKey"));
    layout->addWidget(m_scalingWrapper);
    auto* wrapperLayout = new QVBoxLayout(m_scalingWrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    m_outlet = new QWidget(m_scalingWrapper);
    m_outlet->setObjectName(QStringLiteral("routeOutlet"));
    wrapperLayout->addWidget(m_outlet);
    NavigationKey::mark(m_scalingWrapper, &m_context);
    // Below the screens, so it never covers what the learner works with.
    m_storeNotice = new StoreNotice(this);
    layout->addWidget(m_storeNotice);
    connect(m_storeNotice, &StoreNotice::shapeChanged, this, &MyApp::updateScale);

    // The first build creates the two state objects the root depends on, in registry order.
    LanguageProvider* language = m_context.providers->language();
    SettingsProvider* settings = m_context.providers->settings();
    connect(language, &LanguageProvider::changed, this, &MyApp::build);
    connect(settings, &SettingsProvider::changed, this, &MyApp::build);

    m_context.router->setOutlet(m_outlet);
    registerRoutes(*m_context.router);
    // The exam countdown ends on whatever screen is shown and opens its result route itself. Connected when
    // the engine is first created, so the root's own start-up does not create it.
    connect(m_context.providers, &ProviderRegistry::examProviderCreated, this, [this](ExamProvider* exam) {
        connect(exam, &ExamProvider::routeRequested, this,
                [this](const QString& route) { m_context.router->go(route); });
    });
    // The frameless window has no system menu of its own here: Alt+F4 closes it like the close button, whatever
    // screen or dialog is shown.
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    closeKey->setContext(Qt::WindowShortcut);
    connect(closeKey, &QShortcut::activated, this, [this] {
        if (m_context.shell)
            m_context.shell->close();
    });
    build();
}

MyApp::~MyApp()
{
    NavigationKey::clear(m_scalingWrapper);
}

void MyApp::build()
{
    LanguageProvider* language = m_context.providers->language();
    SettingsProvider* settings = m_context.providers->settings();

    const Qt::LayoutDirection direction = language->textDirection();
    setLayoutDirection(direction);
    // Pop-up menus and dialogs are top-level widgets: they follow the application's direction.
    QApplication::setLayoutDirection(direction);
    setLocale(QLocale(language->isChinese() ? QStringLiteral("zh_CN") : QStringLiteral("ug_CN")));
    m_storeNotice->setTexts(AppLocalizations::of(language->locale()));

    QFont font = QApplication::font();
    font.setFamily(settings->fontFamily());
    if (QApplication::font().family() != font.family())
        QApplication::setFont(font);
    QFont rootFont;
    rootFont.setFamily(settings->fontFamily());
    setFont(rootFont);
}

void MyApp::start()
{
    m_context.router->goLocation(QString::fromLatin1(Router::InitialLocation));
}

void MyApp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_sized = true;
    updateScale();
}

void MyApp::updateScale()
{
    if (!m_sized)
        return; // the first resize sets the scale; until then the root has no size of its own
    QSize room = size();
    if (!m_storeNotice->isHidden()) {
        const int notice = m_storeNotice->hasHeightForWidth() ? m_storeNotice->heightForWidth(room.width())
                                                              : m_storeNotice->sizeHint().height();
        room.setHeight(qMax(1, room.height() - notice));
    }
    m_context.scale->setWindowSize(room);
}
