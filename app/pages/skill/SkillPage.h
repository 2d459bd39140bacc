#pragma once

#include <QWidget>

struct AppContext;
class ArticleList;
class HeaderTitle;

// The driving-skills articles (route "skill"): the header, the QR column, and the list on a white panel inside a
// grey area.
class SkillPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SkillPage)
public:
    explicit SkillPage(AppContext& context, QWidget* parent = nullptr);

    ArticleList* list() const { return m_list; }
    HeaderTitle* header() const { return m_header; }

private:
    AppContext& m_context;
    HeaderTitle* m_header = nullptr;
    ArticleList* m_list = nullptr;
};
