#pragma once

#include <QWidget>

struct AppContext;
class ArticleList;

// The user manual, a page of the shell (route "manual"): the list of manual entries on a white card.
class ManualPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualPage)
public:
    static constexpr double PaddingUnits = 12;

    explicit ManualPage(AppContext& context, QWidget* parent = nullptr);

    ArticleList* list() const { return m_list; }

private:
    void applyScale();

    AppContext& m_context;
    ArticleList* m_list = nullptr;
};
