#pragma once

#include "ArticleRow.h"
#include "model/SkillItemModel.h"

#include <QList>
#include <QWidget>

struct AppContext;
class ListBox;
class LoadFailedView;
class QVBoxLayout;

// The scrolling list of the skills page and the manual: loads "skill?type=…" once and shows one row per
// article; a click opens the article in the web page (route "webview" with its "url").
class ArticleList : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArticleList)
public:
    static constexpr double PictureUnits = 50;
    static constexpr double TitlePoints = 16;
    static constexpr double SubtitlePoints = 14;
    static constexpr double ChevronPoints = 16;

    ArticleList(AppContext& context, int type, ArticleRow::Kind kind, QWidget* parent = nullptr);

    void _getData();

    const QList<SkillItemModel>& articleList() const { return m_articleList; }
    const QList<ArticleRow*>& rows() const { return m_rows; }
    // Shown instead of the rows while they could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }

private:
    void rebuild();
    void refresh();
    void applyScale();

    AppContext& m_context;
    int m_type;
    ArticleRow::Kind m_kind;
    QList<SkillItemModel> m_articleList;
    ListBox* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<ArticleRow*> m_rows;
    LoadFailedView* m_failed = nullptr;
};
