#pragma once

#include "model/MovieItemModel.h"

#include <QList>
#include <QWidget>

struct AppContext;
class LoadFailedView;
class MovieCard;
class ListBox;
class QVBoxLayout;

// The lesson videos of subject 2 or 3, inside the subject tabs: one card per video, in the order the backend
// sent them. A click opens the player page of that video.
class HomeMoviePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeMoviePage)
public:
    static constexpr double PictureWidthUnits = 150;
    static constexpr double PictureHeightUnits = 90;
    static constexpr double PictureRadiusUnits = 6;
    static constexpr double TitlePoints = 16;
    static constexpr double SpacingUnits = 10;

    HomeMoviePage(AppContext& context, int subject, QWidget* parent = nullptr);

    // Requests "movie?suject=" with the subject once; a reply with code 200 fills movieList.
    void _getData();

    int subject() const { return m_subject; }
    const QList<MovieItemModel>& movieList() const { return m_movieList; }
    const QList<MovieCard*>& cards() const { return m_cards; }
    // Shown instead of the cards while they could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }

private:
    void rebuild();
    void refresh();
    void applyScale();

    AppContext& m_context;
    int m_subject;
    QList<MovieItemModel> m_movieList;
    ListBox* m_scroll = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<MovieCard*> m_cards;
    LoadFailedView* m_failed = nullptr;
};
