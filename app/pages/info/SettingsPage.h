#pragma once

#include <QWidget>

struct AppContext;
class QLabel;

// The settings page of the shell: only its title, centred.
class SettingsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsPage)
public:
    static constexpr double TitlePoints = 16;

    explicit SettingsPage(AppContext& context, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }

private:
    void applyScale();

    AppContext& m_context;
    QLabel* m_title = nullptr;
};
