#pragma once

#include <QList>
#include <QWidget>

struct AppContext;
class QButtonGroup;
class QStackedWidget;
class SubjectTab;

// The first page of the shell: a bar of the four subject tabs over the selected subject's content. Subjects 1 and
// 4 show the practice dashboard, subjects 2 and 3 their videos. The selected subject is stored under "subject".
class HomePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomePage)
public:
    static constexpr double TabBarUnits = 50;
    static constexpr double TabPoints = 17;
    static constexpr int TabCount = 4;

    explicit HomePage(AppContext& context, QWidget* parent = nullptr);

    // What a tap on tab `index` (0 to 3) does: stores index + 1 under "subject" and shows that tab.
    void selectTab(int index);
    int currentIndex() const;
    SubjectTab* tab(int index) const { return m_tabs.at(index); }
    QWidget* tabContent(int index) const;

private:
    void refresh();
    void applyScale();

    AppContext& m_context;
    QWidget* m_tabBar = nullptr;
    QList<SubjectTab*> m_tabs;
    QButtonGroup* m_group = nullptr;
    QStackedWidget* m_stack = nullptr;
};
