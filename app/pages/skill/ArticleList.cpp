/*
 * Fetches the article list for one type from the backend and turns it into clickable rows inside a
 * scrolling ListBox, with a LoadFailedView swapped in when the fetch fails. The constructor builds
 * both views and starts _getData. A good reply replaces m_articleList and calls rebuild, which
 * recreates the rows and then runs applyScale and refresh. Those two are also tied to the scale
 * and language signals, and both walk m_rows, which refresh pairs with m_articleList by position
 * as rebuild created them.
 */
#include "ArticleList.h"

#include "l10n/AppLocalizations.h"
#include "model/SkillModel.h"
#include "panels/LoadFailedView.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/BackendApi.h"
#include "services/HttpsManager.h"
#include "widgets/Fonts.h"
#include "widgets/ListBox.h"
#include "widgets/Scale.h"

#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcArticles, "kelvatra.articles")

ArticleList::ArticleList(AppContext& context, int type, ArticleRow::Kind kind, QWidget* parent)
    : QWidget(parent), m_context(context), m_type(type), m_kind(kind)
{
    setObjectName(QStringLiteral("articleList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // On the grey content area, which shows through between the rows.
    m_scroll =
        new ListBox(QStringLiteral("articleScroll"), QStringLiteral("articleRows"), ListBox::Ground::Clear, this);
    m_list = m_scroll->rows();
    layout->addWidget(m_scroll);
    m_failed = new LoadFailedView(m_context, this);
    m_failed->setObjectName(QStringLiteral("articlesFailed"));
    m_failed->hide();
    // The retry action runs the same fetch again; a later success hides the failure view and shows
    // the list.
    m_failed->setAttempt([this] { _getData(); });
    layout->addWidget(m_failed);

    // A language change only redoes the texts; the rows themselves are kept.
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &ArticleList::refresh);
    connect(m_context.scale, &Scale::changed, this, &ArticleList::applyScale);
    _getData();
}

void ArticleList::_getData()
{
    HttpsManager::get(BackendApi::skillPath(m_type), this, [this](const std::optional<QByteArray>& body) {
        const std::optional<Json> json = body ? JsonText::parse(*body) : std::nullopt;
        QString error;
        const std::optional<SkillModel> model = json ? SkillModel::fromJson(*json, &error) : std::nullopt;
        // A missing body, unparsable JSON, a model that fails to parse or any code other than 200
        // all end here; the old m_articleList and rows stay as they were, only hidden.
        if (!model || model->code != 200) {
            qCInfo(lcArticles) << "no articles of type" << m_type << error;
            m_scroll->hide();
            m_failed->fetchFailed();
            return;
        }
        m_failed->fetchSucceeded();
        m_scroll->show();
        // The list is replaced wholesale, so rebuild must follow at once, because refresh indexes
        // m_articleList by row position.
        m_articleList = model->data;
        rebuild();
    });
}

void ArticleList::rebuild()
{
    // The old rows are deleted before new ones are made, and m_rows is cleared right after so
    // refresh and applyScale never reach freed widgets.
    qDeleteAll(m_rows);
    m_rows.clear();
    QWidget* box = m_scroll->widget();
    for (int i = 0; i < m_articleList.size(); ++i) {
        const SkillItemModel& item = m_articleList.at(i);
        auto* row = new ArticleRow(m_kind, box);
        // Names follow the position, e.g. the third article's row is articleRow2.
        row->setObjectName(QStringLiteral("articleRow%1").arg(i));
        row->setPicture(item.image.value_or(QString()));
        // The url is captured by value so each row opens its own article even after m_articleList
        // is replaced; an article without a url sends an empty string to the webview route.
        const QString url = item.url.value_or(QString());
        connect(row, &ArticleRow::clicked, this, [this, url] {
            m_context.router->go(QStringLiteral("webview"), {{QStringLiteral("url"), url}});
        });
        // Inserting at i puts the rows, in article order, ahead of any item already in the layout.
        m_list->insertWidget(i, row);
        m_rows.append(row);
    }
    // New rows have neither measures nor text yet, so both passes run once here.
    applyScale();
    refresh();
}

void ArticleList::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    for (int i = 0; i < m_rows.size(); ++i) {
        const SkillItemModel& item = m_articleList.at(i);
        // A missing title in either language is passed to pick as an empty string.
        m_rows.at(i)->setTitle(texts.pick(item.uyTitle.value_or(QString()), item.zhTitle.value_or(QString())));
        m_rows.at(i)->setSubtitle(texts.pick(item.uySubTitle.value_or(QString()), item.zhSubTitle.value_or(QString())));
        m_rows.at(i)->update(); // the chevron follows the direction
    }
}

void ArticleList::applyScale()
{
    const Scale& scale = *m_context.scale;
    // The square thumbnail follows the window height on both sides.
    const int side = scale.h(PictureUnits);
    const QFont title = Fonts::sized(scale, TitlePoints);
    const QFont subtitle = Fonts::sized(scale, SubtitlePoints);
    const int chevron = scale.sp(ChevronPoints);
    // Manual entries are separate rounded boxes with gaps between them. Skill rows sit flush with
    // no list margins or spacing and square corners, and each row paints its own dividing line.
    if (m_kind == ArticleRow::Kind::Manual) {
        // Boxes set apart by 5 units at the sides and 7 above and below, with 5 units of space inside.
        m_list->setContentsMargins(scale.w(5), scale.h(7), scale.w(5), scale.h(7));
        m_list->setSpacing(scale.h(14));
        const QMargins inner(scale.w(5), scale.h(5), scale.w(5), scale.h(5));
        // Taking the smaller scaled value keeps the corners round when width and height scale
        // differently.
        const int radius = std::min(scale.w(4), scale.h(4));
        for (ArticleRow* row : m_rows)
            row->setMeasures(side, title, subtitle, chevron, inner, radius);
        return;
    }
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    const QMargins inner(scale.w(10), scale.h(8), scale.w(10), scale.h(8));
    for (ArticleRow* row : m_rows)
        row->setMeasures(side, title, subtitle, chevron, inner, 0);
}
