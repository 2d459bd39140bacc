#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

struct AppContext;
class DialogOverlay;
class LanguageMenu;
class MoveArea;
class NetworkImage;
class QLabel;
class SideMenuEntry;
class TitleBarBox;
class WindowButtons;

// The frame around the pages of the shell route: the blue title bar (logo, language box, licence-type box,
// window buttons), the side menu on the leading side with the learner's picture below it, and the page area.
// When first shown it loads the home data and the user record and, on a first run, asks for a licence type.
class NavigationPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavigationPage)
public:
    static constexpr double TitleBarUnits = 65;  // height-scaled
    static constexpr double SideMenuUnits = 190; // width-scaled
    static constexpr double MenuTopUnits = 25;
    static constexpr double MenuEntryUnits = 50;
    static constexpr double MenuIconUnits = 24;
    static constexpr double LogoWidthUnits = 140;
    static constexpr double LogoHeightUnits = 50;
    static constexpr double LanguageBoxUnits = 150;
    static constexpr double CarBoxUnits = 200;
    static constexpr double BoxHeightUnits = 27;
    static constexpr double BoxGapUnits = 20;
    static constexpr double AvatarUnits = 70;

    struct MenuItem
    {
        const char* icon;
        QString uyghur;
        QString chinese;
        const char* route;
    };
    // The five entries of the side menu, in order; position i goes to `route` and selects menu index i + 1.
    static const QList<MenuItem>& menuItems();

    // `pageArea` is the router's area for the shell's pages; the page takes it over as its body.
    NavigationPage(AppContext& context, QWidget* pageArea, QWidget* parent = nullptr);
    ~NavigationPage() override;

    MoveArea* titleBar() const { return m_titleBar; }
    TitleBarBox* languageBox() const { return m_languageBox; }
    TitleBarBox* carTypeBox() const { return m_carTypeBox; }
    WindowButtons* windowButtons() const { return m_windowButtons; }
    const QList<SideMenuEntry*>& menuEntries() const { return m_entries; }
    QWidget* userPanel() const { return m_userPanel; }
    QLabel* nicknameLabel() const { return m_nickname; }
    NetworkImage* avatar() const { return m_avatar; }
    LanguageMenu* languageMenu() const;
    // The licence-type dialog this page opened, while it is open.
    DialogOverlay* carTypeDialog() const;

    // Start-up load: home data, then (first run) the licence-type dialog, then the user record.
    void _getData();
    // Refreshes the language box and the licence-type box of the title bar.
    void _localeCar();
    void _showCarTypeDialog();

private:
    void buildTitleBar();
    void buildSideMenu();
    void refresh();
    void applyScale();
    void select(int position);
    void openLanguageMenu();
    void switchLanguage(const QString& languageWord);

    AppContext& m_context;
    MoveArea* m_titleBar = nullptr;
    QWidget* m_logo = nullptr;
    TitleBarBox* m_languageBox = nullptr;
    TitleBarBox* m_carTypeBox = nullptr;
    WindowButtons* m_windowButtons = nullptr;
    QWidget* m_sideMenu = nullptr;
    QList<SideMenuEntry*> m_entries;
    QWidget* m_userPanel = nullptr;
    NetworkImage* m_avatar = nullptr;
    QLabel* m_nickname = nullptr;
    QWidget* m_pageArea = nullptr;
    QPointer<LanguageMenu> m_languageMenu;
    QPointer<DialogOverlay> m_carTypeDialog;
};
