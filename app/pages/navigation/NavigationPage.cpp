/*
 * Builds the shell frame once and then keeps it current. `refresh` rewrites the menu texts, the
 * highlight, the two title-bar boxes and the user panel whenever the home, user, language or
 * settings provider signals a change. `applyScale` resizes every part whenever the scale changes.
 * The router's page area is taken over as the stretching part of the body. `_getData` runs on the
 * next event-loop turn; it loads the home data, opens the licence-type dialog if no licence type
 * was stored beforehand, and then requests the user record. The language menu and the dialog are
 * held in guarded pointers, so at most one of each is open.
 */
#include "NavigationPage.h"

#include "CarTypeDialog.h"
#include "LanguageMenu.h"
#include "SideMenuEntry.h"
#include "TitleBarBox.h"
#include "buttons/WindowButtons.h"
#include "l10n/AppLocalizations.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "provider/UserProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/AssetPicture.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Fonts.h"
#include "widgets/MoveArea.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcShell, "kelvatra.shell")

namespace {
constexpr double TitleBarPaddingUnits = 16;
constexpr double BoxPoints = 13;
constexpr double MenuPoints = 15;
constexpr double MenuMarginUnits = 12;
constexpr double MenuGapUnits = 12;
constexpr double LanguageEntryUnits = 48;
constexpr double LanguageEntryPoints = 16;
constexpr double AvatarGapUnits = 10;
constexpr double BelowNicknameUnits = 100;
constexpr double NicknamePoints = 15;
constexpr double LogoRadius = 6;

// Filling the background from the palette's Window colour paints a plain widget in one colour
// without a style sheet.
QWidget* plainBox(QWidget* parent, const QColor& color, const QString& name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, color);
    box->setPalette(palette);
    return box;
}
} // namespace

const QList<NavigationPage::MenuItem>& NavigationPage::menuItems()
{
    // Built once on first call; the order is the contract shared by `m_entries`, the highlight in
    // `refresh` and the position passed to `select`.
    static const QList<MenuItem> items{
        {"assets/images/icon/exam.png", QStringLiteral("ئۈگۈنۈش"), QStringLiteral("学习"), "home"},
        {"assets/images/icon/book.png", QStringLiteral("ئىشلىتىش قوللانمىسى"), QStringLiteral("使用手册"), "manual"},
        {"assets/images/icon/customer.png", QStringLiteral("مۇلازىمەت"), QStringLiteral("客服"), "customer"},
        {"assets/images/icon/agent.png", QStringLiteral("ۋاكالەتچىلىك"), QStringLiteral("代理"), "agent"},
        {"assets/images/icon/about.png", QStringLiteral("سىستىما ھەققىدە"), QStringLiteral("关于"), "about"},
    };
    return items;
}

NavigationPage::NavigationPage(AppContext& context, QWidget* pageArea, QWidget* parent)
    : QWidget(parent), m_context(context), m_pageArea(pageArea)
{
    setObjectName(QStringLiteral("navigationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    buildTitleBar();
    layout->addWidget(m_titleBar);

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    buildSideMenu();
    body->addWidget(m_sideMenu);
    auto* divider = plainBox(this, Palette::Divider, QStringLiteral("sideMenuDivider"));
    divider->setFixedWidth(1);
    body->addWidget(divider);
    // The page area is reparented into this page and given stretch 1, so it takes all the width
    // left after the side menu and the 1-pixel divider.
    m_pageArea->setParent(this);
    m_pageArea->setAutoFillBackground(true);
    QPalette areaPalette = m_pageArea->palette();
    areaPalette.setColor(QPalette::Window, Palette::Background);
    m_pageArea->setPalette(areaPalette);
    body->addWidget(m_pageArea, 1);
    layout->addLayout(body, 1);

    HomeProvider* home = m_context.providers->home();
    // Every change signal goes to `refresh`, which rewrites all texts and visibility from scratch,
    // so repeated signals are harmless.
    connect(home, &HomeProvider::changed, this, &NavigationPage::refresh);
    connect(m_context.providers->user(), &UserProvider::changed, this, &NavigationPage::refresh);
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &NavigationPage::refresh);
    connect(m_context.providers->settings(), &SettingsProvider::changed, this, &NavigationPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &NavigationPage::applyScale);
    applyScale();
    refresh();

    // Started, not awaited, once the page stands in the window (the dialog opens over that window).
    QTimer::singleShot(0, this, &NavigationPage::_getData);
}

NavigationPage::~NavigationPage()
{
    if (m_languageMenu)
        m_languageMenu->close();
}

LanguageMenu* NavigationPage::languageMenu() const
{
    return m_languageMenu;
}

DialogOverlay* NavigationPage::carTypeDialog() const
{
    return m_carTypeDialog;
}

void NavigationPage::buildTitleBar()
{
    m_titleBar = new MoveArea(m_context.shell, this);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setColor(Palette::Brand);
    // The title bar's row reads left to right in both languages.
    m_titleBar->setLayoutDirection(Qt::LeftToRight);

    auto* logo = new AssetPicture(m_context.asset(QStringLiteral("assets/images/image/logo.png")), m_titleBar);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setCornerRadius(LogoRadius);
    logo->setAttribute(Qt::WA_TransparentForMouseEvents); // the logo is move area too
    m_logo = logo;

    // The two boxes share one widget, so the grid's centred middle column centres them as a pair.
    auto* boxes = new QWidget(m_titleBar);
    boxes->setObjectName(QStringLiteral("localeCar"));
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(0, 0, 0, 0);
    m_languageBox = new TitleBarBox(boxes);
    m_languageBox->setObjectName(QStringLiteral("languageBox"));
    m_carTypeBox = new TitleBarBox(boxes);
    m_carTypeBox->setObjectName(QStringLiteral("carTypeBox"));
    boxRow->addWidget(m_languageBox);
    boxRow->addWidget(m_carTypeBox);
    // `openLanguageMenu` toggles, so pressing the box while the menu is open closes it.
    connect(m_languageBox, &TitleBarBox::primaryPressed, this, &NavigationPage::openLanguageMenu);
    connect(m_carTypeBox, &TitleBarBox::clicked, this, &NavigationPage::_showCarTypeDialog);

    m_windowButtons = new WindowButtons(m_context, m_titleBar);

    auto* row = new QGridLayout(m_titleBar);
    row->setSpacing(0);
    row->addWidget(m_logo, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(boxes, 0, 1, Qt::AlignCenter);
    row->addWidget(m_windowButtons, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // Equal outer columns put the two boxes in the middle of the bar.
    row->setColumnStretch(0, 1);
    row->setColumnStretch(2, 1);
}

void NavigationPage::buildSideMenu()
{
    m_sideMenu = plainBox(this, Palette::Surface, QStringLiteral("sideMenu"));
    auto* column = new QVBoxLayout(m_sideMenu);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(0); // the space above the entries, sized by applyScale
    const QList<MenuItem>& items = menuItems();
    for (int i = 0; i < items.size(); ++i) {
        auto* entry = new SideMenuEntry(m_context.asset(QString::fromLatin1(items.at(i).icon)), m_sideMenu);
        entry->setObjectName(QStringLiteral("menuEntry_") + QLatin1String(items.at(i).route));
        // The loop index is captured by value, so each entry passes its own menu position to
        // `select`.
        connect(entry, &QAbstractButton::clicked, this, [this, i] { select(i); });
        column->addWidget(entry);
        m_entries.append(entry);
    }
    column->addStretch(1);

    m_userPanel = new QWidget(m_sideMenu);
    m_userPanel->setObjectName(QStringLiteral("userPanel"));
    auto* panel = new QVBoxLayout(m_userPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    m_avatar = new NetworkImage(m_userPanel);
    m_avatar->setObjectName(QStringLiteral("avatar"));
    m_avatar->setCircle(true);
    m_nickname = new QLabel(m_userPanel);
    m_nickname->setObjectName(QStringLiteral("nickname"));
    m_nickname->setTextFormat(Qt::PlainText); // the backend's text, never rich text

    m_nickname->setAlignment(Qt::AlignCenter);
    m_nickname->setWordWrap(true);
    QPalette nicknamePalette = m_nickname->palette();
    nicknamePalette.setColor(QPalette::WindowText, Palette::Text);
    m_nickname->setPalette(nicknamePalette);
    panel->addWidget(m_avatar, 0, Qt::AlignHCenter);
    // These two zero spacings are placeholders at layout items 1 and 3; `applyScale` resizes them
    // by index, so the order avatar, spacing, nickname, spacing must stay.
    panel->addSpacing(0);
    panel->addWidget(m_nickname);
    panel->addSpacing(0);
    column->addWidget(m_userPanel);
    // Hidden until `refresh` finds a logged-in user.
    m_userPanel->hide();
}

void NavigationPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    // Square pictures take the smaller factor, so they never distort when the window is not 920 x 654 in shape.
    const auto square = [&scale](double units) { return std::min(scale.w(units), scale.h(units)); };

    m_titleBar->setFixedHeight(scale.h(TitleBarUnits));
    m_titleBar->layout()->setContentsMargins(scale.w(TitleBarPaddingUnits), 0, scale.w(TitleBarPaddingUnits), 0);
    // The logo keeps its 140 by 50 shape: width factor 1.2 and height factor 1.0 give 140 by 50
    // pixels, rounded to the nearest pixel.
    const double logoFactor = std::min(scale.widthFactor(), scale.heightFactor());
    m_logo->setFixedSize(int(LogoWidthUnits * logoFactor + 0.5), int(LogoHeightUnits * logoFactor + 0.5));
    m_languageBox->setFixedSize(scale.w(LanguageBoxUnits), scale.h(BoxHeightUnits));
    m_carTypeBox->setFixedSize(scale.w(CarBoxUnits), scale.h(BoxHeightUnits));
    // Relies on the boxes' layout being the QHBoxLayout created in `buildTitleBar`.
    static_cast<QHBoxLayout*>(m_languageBox->parentWidget()->layout())->setSpacing(scale.w(BoxGapUnits));
    const QFont boxFont = Fonts::sized(scale, BoxPoints);
    m_languageBox->setFont(boxFont);
    m_carTypeBox->setFont(boxFont);

    m_sideMenu->setFixedWidth(scale.w(SideMenuUnits));
    auto* column = static_cast<QVBoxLayout*>(m_sideMenu->layout());
    // Item 0 is the spacing added first in `buildSideMenu`; inserting anything before it breaks
    // this resize.
    column->itemAt(0)->spacerItem()->changeSize(0, scale.h(MenuTopUnits), QSizePolicy::Minimum, QSizePolicy::Fixed);
    const QFont menuFont = Fonts::sized(scale, MenuPoints);
    for (SideMenuEntry* entry : m_entries) {
        entry->setFixedHeight(scale.h(MenuEntryUnits));
        entry->setFont(menuFont);
        entry->setMetrics(square(MenuIconUnits), scale.w(MenuMarginUnits), scale.w(MenuGapUnits));
    }
    const int avatar = square(AvatarUnits);
    m_avatar->setFixedSize(avatar, avatar);
    auto* panel = static_cast<QVBoxLayout*>(m_userPanel->layout());
    panel->itemAt(1)->spacerItem()->changeSize(0, scale.h(AvatarGapUnits), QSizePolicy::Minimum, QSizePolicy::Fixed);
    panel->itemAt(3)->spacerItem()->changeSize(0, scale.h(BelowNicknameUnits), QSizePolicy::Minimum,
                                               QSizePolicy::Fixed);
    panel->setContentsMargins(scale.w(MenuMarginUnits), 0, scale.w(MenuMarginUnits), 0);
    m_nickname->setFont(Fonts::sized(scale, NicknamePoints));
    // Spacers resized with `changeSize` after being added only take effect once their layout is
    // invalidated.
    column->invalidate();
    panel->invalidate();
}

void NavigationPage::refresh()
{
    LanguageProvider* language = m_context.providers->language();
    const AppLocalizations& texts = AppLocalizations::of(language->locale());
    HomeProvider* home = m_context.providers->home();

    const QList<MenuItem>& items = menuItems();
    // Example: menu index 1 highlights entry 0.
    const int highlighted = home->menuIndex() - 1; // 5 (the settings page) highlights no entry
    for (int i = 0; i < m_entries.size(); ++i) {
        m_entries.at(i)->setText(texts.pick(items.at(i).uyghur, items.at(i).chinese));
        m_entries.at(i)->setHighlighted(i == highlighted);
    }
    _localeCar();

    const UserModel& user = m_context.providers->user()->userModel();
    // A user counts as logged in only with a non-empty union id; a missing value counts as empty.
    const bool loggedIn = !user.unionid.value_or(QString()).isEmpty();
    if (loggedIn) {
        m_avatar->setUrl(user.avatarurl.value_or(QString()));
        m_nickname->setText(user.nickname.value_or(QString()));
    }
    // Logging out only hides the panel; the last avatar and nickname stay set behind it.
    m_userPanel->setVisible(loggedIn);
}

void NavigationPage::_localeCar()
{
    LanguageProvider* language = m_context.providers->language();
    const AppLocalizations& texts = AppLocalizations::of(language->locale());
    HomeProvider* home = m_context.providers->home();

    // The boxes stand left to right, but each writes its text in the interface's own direction.
    const Qt::LayoutDirection direction = language->textDirection();
    m_languageBox->setLayoutDirection(direction);
    m_carTypeBox->setLayoutDirection(direction);
    m_languageBox->setText(texts.pick(QStringLiteral("تىلى : ئۇيغۇرچە"), QStringLiteral("语言：简体中文")));

    QString label = texts.pick(QStringLiteral("ماشىنا تىپى"), QStringLiteral("车型")) + QStringLiteral(" :");
    // The car title is appended only once home data exists; before that the box shows the label
    // and colon alone.
    if (home->hasHomeData()) {
        const CarModel& car = home->carModel();
        // Only the locale "uz" picks the Uyghur title; any other locale picks the Chinese one.
        const bool uyghur = languageCodeOf(language->locale()) == QLatin1String("uz");
        label += QLatin1Char(' ') + (uyghur ? car.uyTitle : car.zhTitle).value_or(QString());
    }
    m_carTypeBox->setText(label);
}

void NavigationPage::_getData()
{
    // Whether a licence type was stored before this load: the home data stores the first one offered on a
    // first run, and the dialog is for exactly that case.
    const bool carStored = Storage::getData(StoreKeys::Car).is_object();
    // The page may be destroyed before the home data arrives; the guarded pointer then turns null
    // and the callback does nothing.
    QPointer<NavigationPage> self(this);
    m_context.providers->home()->getHomeData([self, carStored] {
        if (!self)
            return;
        if (!carStored)
            self->_showCarTypeDialog(); // not awaited
        // The user record is requested right after the dialog opens, without waiting for a choice.
        self->m_context.providers->user()->getUserInfo();
    });
}

void NavigationPage::_showCarTypeDialog()
{
    // A second request while the dialog is open does nothing; the guarded pointer becomes null
    // once the overlay is destroyed, so the dialog can open again later.
    if (m_carTypeDialog)
        return;
    m_carTypeDialog = CarTypeDialog::open(m_context, this);
}

void NavigationPage::select(int position)
{
    const QList<MenuItem>& items = menuItems();
    // Out-of-range positions are ignored.
    if (position < 0 || position >= items.size())
        return;
    // The page already shown stays as it is (the home page would start over on subject 1).
    if (m_context.router->current().name == QLatin1String(items.at(position).route))
        return;
    // The route changes first, then the home provider's subject is set to the same position.
    m_context.router->go(QString::fromLatin1(items.at(position).route));
    m_context.providers->home()->setSubject(position);
}

void NavigationPage::openLanguageMenu()
{
    // The pointer is still set while the menu is open, so this acts as a toggle; after the menu's
    // delete-on-close it becomes null again.
    if (m_languageMenu) {
        m_languageMenu->close();
        return;
    }
    const Scale& scale = *m_context.scale;
    // Entry height and font size are converted to pixels here, since the menu takes them already
    // scaled.
    m_languageMenu = new LanguageMenu(scale.h(LanguageEntryUnits), scale.sp(LanguageEntryPoints), this);
    connect(m_languageMenu, &LanguageMenu::chosen, this, &NavigationPage::switchLanguage);
    m_languageMenu->popUpUnder(m_languageBox);
}

void NavigationPage::switchLanguage(const QString& languageWord)
{
    // Any word other than "zh" is treated as Uyghur.
    const bool chinese = languageWord == QLatin1String("zh");
    // Stored first, so anything the switch sets off reads the new language.
    if (!Storage::setData(StoreKeys::Lang,
                          JsonText::fromQString(chinese ? QStringLiteral("zh") : QStringLiteral("uy"))))
        qCWarning(lcShell) << "the language could not be stored";
    // The stored word for Uyghur is "uy", while the locale handed to the providers is "uz", the
    // code `_localeCar` checks for.
    const QString locale = chinese ? QStringLiteral("zh") : QStringLiteral("uz");
    // Each language keeps its own progress record: the practice positions shown are those of the new one.
    m_context.providers->home()->refreshPositions();
    m_context.providers->language()->setLocale(locale);
    // The font family is chosen from the same locale, so each language gets its own font.
    m_context.providers->settings()->setFontFamily(locale);
}
