/*
 * Lists the videos of one subject as MovieCard buttons in a scrolling ListBox. _getData fetches
 * the list once. On success it stores the list and calls rebuild. On failure it swaps the list for
 * a LoadFailedView whose attempt requests again. rebuild recreates the cards, and then applyScale
 * and refresh set their sizes and titles. Language and scale changes rerun refresh and applyScale
 * on the existing cards. A click on a card with an id goes to the video_detail route with that id.
 */
#include "HomeMoviePage.h"

#include "MovieCard.h"
#include "l10n/AppLocalizations.h"
#include "model/MovieModel.h"
#include "panels/LoadFailedView.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/BackendApi.h"
#include "services/HttpsManager.h"
#include "widgets/Fonts.h"
#include "widgets/ListBox.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMovies, "kelvatra.movies")

HomeMoviePage::HomeMoviePage(AppContext& context, int subject, QWidget* parent)
    : QWidget(parent), m_context(context), m_subject(subject)
{
    // The subject is part of the object name, so pages for different subjects stay apart.
    setObjectName(QStringLiteral("homeMoviePage%1").arg(subject));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new ListBox(QStringLiteral("movieScroll"), QStringLiteral("movieList"), ListBox::Ground::White, this);
    m_list = m_scroll->rows();
    layout->addWidget(m_scroll);
    m_failed = new LoadFailedView(m_context, this);
    m_failed->setObjectName(QStringLiteral("moviesFailed"));
    m_failed->setAutoFillBackground(true);
    QPalette white = m_failed->palette();
    white.setColor(QPalette::Window, Palette::Surface);
    m_failed->setPalette(white);
    m_failed->hide();
    // Each retry from the failure view sends the whole request again.
    m_failed->setAttempt([this] { _getData(); });
    layout->addWidget(m_failed);

    connect(m_context.providers->language(), &LanguageProvider::changed, this, &HomeMoviePage::refresh);
    connect(m_context.scale, &Scale::changed, this, &HomeMoviePage::applyScale);
    _getData();
}

void HomeMoviePage::_getData()
{
    HttpsManager::get(BackendApi::moviePath(m_subject), this, [this](const std::optional<QByteArray>& body) {
        // A missing body and text that does not parse are handled in the same way as a bad reply
        // below.
        const std::optional<Json> json = body ? JsonText::parse(*body) : std::nullopt;
        QString error;
        const std::optional<MovieModel> model = json ? MovieModel::fromJson(*json, &error) : std::nullopt;
        if (!model || model->code != 200) {
            // error holds whatever MovieModel::fromJson reported. It stays empty when the body or
            // the JSON was missing.
            qCInfo(lcMovies) << "no videos for subject" << m_subject << error;
            m_scroll->hide();
            m_failed->fetchFailed();
            return;
        }
        m_failed->fetchSucceeded();
        m_scroll->show();
        m_movieList = model->data;
        rebuild();
    });
}

void HomeMoviePage::rebuild()
{
    // Old cards are deleted first, so the lists of cards and videos keep equal length and the same
    // indices.
    qDeleteAll(m_cards);
    m_cards.clear();
    QWidget* box = m_scroll->widget();
    for (int i = 0; i < m_movieList.size(); ++i) {
        const MovieItemModel& item = m_movieList.at(i);
        auto* card = new MovieCard(box);
        card->setObjectName(QStringLiteral("movieCard%1").arg(i));
        card->setPicture(item.image.value_or(QString()));
        // The id is copied as an optional, so the lambda does not depend on m_movieList later.
        const std::optional<qint64> id = item.id;
        connect(card, &MovieCard::clicked, this, [this, id] {
            if (!id)
                return; // a video without an id has no page
            m_context.router->go(QStringLiteral("video_detail"), {{QStringLiteral("id"), QString::number(*id)}});
        });
        // Inserted at position i, in the order of m_movieList.
        m_list->insertWidget(i, card);
        m_cards.append(card);
    }
    // New cards need sizes and titles before they look right.
    applyScale();
    refresh();
}

void HomeMoviePage::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    for (int i = 0; i < m_cards.size(); ++i) {
        const MovieItemModel& item = m_movieList.at(i);
        // pick chooses between the Uyghur and Chinese titles according to the locale. A missing
        // title becomes empty.
        m_cards.at(i)->setTitle(texts.pick(item.uyTitle.value_or(QString()), item.zhTitle.value_or(QString())));
    }
}

void HomeMoviePage::applyScale()
{
    const Scale& scale = *m_context.scale;
    const QSize picture(scale.w(PictureWidthUnits), scale.h(PictureHeightUnits));
    // The smaller of the two scaled radii is used, so the corner is no larger along either axis.
    const int radius = std::min(scale.w(PictureRadiusUnits), scale.h(PictureRadiusUnits));
    const QFont font = Fonts::sized(scale, TitlePoints);
    for (MovieCard* card : m_cards)
        card->setMeasures(picture, radius, font, scale.w(SpacingUnits));
}
