#pragma once

#include "widgets/MoveArea.h"

struct AppContext;
class BackButton;
class OfflineNotice;
class QLabel;
class WindowButtons;

// The blue header of every screen that fills the whole window: back button (to "home"), the product title
// and the window buttons, in a row that stays left to right in both languages. Its free space moves the
// window; a double click there maximises or restores it.
class HeaderTitle : public MoveArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderTitle)
public:
    static constexpr double HeightUnits = 60;
    static constexpr double PaddingUnits = 10;
    static constexpr double BackButtonUnits = 40;
    static constexpr int TitlePixels = 20; // fixed: the title does not grow with the window
    static const QString ProductTitle;

    explicit HeaderTitle(AppContext& context, QWidget* parent = nullptr);

    BackButton* backButton() const { return m_back; }
    QLabel* titleLabel() const { return m_title; }
    WindowButtons* windowButtons() const { return m_buttons; }
    OfflineNotice* offlineNotice() const { return m_offline; }

private:
    void applyScale();

    AppContext& m_context;
    BackButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    WindowButtons* m_buttons = nullptr;
    OfflineNotice* m_offline = nullptr;
};
