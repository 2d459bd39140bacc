#pragma once

#include "model/VideoContentItemModel.h"
#include "model/VideoModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kelvatra {
class VideoPlayer;
}
struct AppContext;
class ChapterCard;
class HeaderTitle;
class LoadFailedView;
class MediaDownload;
class PlayerGlyphButton;
class QLabel;
class QScrollArea;
class QSlider;
class QVBoxLayout;

// The player page of one lesson video (route "video_detail", parameter "id"): the stage with the picture and the
// side list of chapters, the control bar below, the common header above (not in the full-screen layout).
// The player comes from the video-player plugin, asked for only when the first video starts.
class VideoPageDetailPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoPageDetailPage)
public:
    static constexpr double BarUnits = 60;
    static constexpr double BarMarginUnits = 15;
    static constexpr double PictureUnits = 720;
    static constexpr double WidePictureUnits = 920;
    static constexpr double ListUnits = 200;
    static constexpr double IconPoints = 20;
    static constexpr double SliderUnits = 720;
    static constexpr double TrackUnits = 10;
    static constexpr double TimeBoxUnits = 100;
    static constexpr double TitlePoints = 16;
    static constexpr qint64 SeekStepMs = 5000; // the arrow keys

    VideoPageDetailPage(AppContext& context, const QString& id, QWidget* parent = nullptr);
    ~VideoPageDetailPage() override;

    void _intData();
    void getVideoUril(qint64 chapterId);
    void reload(const QString& address);

    const QString& id() const { return m_id; }
    kelvatra::VideoPlayer* playerController() const { return m_player; }
    bool showList() const { return m_showList; }
    bool isFullScreen() const { return m_isFullScreen; }
    bool isLoading() const { return m_isLoading; }
    const VideoModel& currentVideo() const { return m_currentVideo; }
    const QList<VideoContentItemModel>& contentList() const { return m_contentList; }

    HeaderTitle* header() const { return m_header; }
    QWidget* body() const { return m_body; }
    QWidget* pictureArea() const { return m_pictureArea; }
    QScrollArea* sideList() const { return m_sideList; }
    PlayerGlyphButton* listToggle() const { return m_toggle; }
    PlayerGlyphButton* playButton() const { return m_play; }
    PlayerGlyphButton* windowButton() const { return m_window; }
    QSlider* slider() const { return m_slider; }
    QLabel* positionLabel() const { return m_positionText; }
    QLabel* durationLabel() const { return m_durationText; }
    const QList<ChapterCard*>& chapterCards() const { return m_chapters; }
    // Shown below the header while the video and its chapters could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }
    // Shown on the stage while the address of the chosen chapter could not be fetched.
    LoadFailedView* chapterFailedView() const { return m_chapterFailed; }
    // The video's bytes could not be fetched.
    LoadFailedView* mediaFailedView() const { return m_mediaFailed; }

    // What a click on the control bar's buttons and the toggle does.
    void togglePlay();
    void toggleList();
    void toggleFullScreen();
    // Seeks by `deltaMs` from the current position, kept inside the video.
    void seekBy(qint64 deltaMs);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildChapters();
    void releasePlayer();
    void refresh();
    void refreshProgress();
    void layoutStage();
    void applyScale();

    AppContext& m_context;
    QString m_id;
    kelvatra::VideoPlayer* m_player = nullptr;
    MediaDownload* m_download = nullptr; // the video the player plays from; goes after the player
    bool m_showList = true;
    bool m_isFullScreen = false;
    bool m_isLoading = true;
    VideoModel m_currentVideo;
    QList<VideoContentItemModel> m_contentList;
    quint64 m_addressRequest = 0;
    qint64 m_chapterId = 0; // the chapter chosen last, fetched again by the chapter retry

    QVBoxLayout* m_layout = nullptr;
    HeaderTitle* m_header = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_stage = nullptr;
    QWidget* m_pictureArea = nullptr;
    QWidget* m_side = nullptr;
    QScrollArea* m_sideList = nullptr;
    QVBoxLayout* m_chapterLayout = nullptr;
    PlayerGlyphButton* m_toggle = nullptr;
    QWidget* m_bar = nullptr;
    PlayerGlyphButton* m_play = nullptr;
    QWidget* m_progress = nullptr;
    QSlider* m_slider = nullptr;
    QWidget* m_timeBox = nullptr;
    QLabel* m_positionText = nullptr;
    QLabel* m_durationText = nullptr;
    PlayerGlyphButton* m_window = nullptr;
    QList<ChapterCard*> m_chapters;
    LoadFailedView* m_failed = nullptr;
    LoadFailedView* m_chapterFailed = nullptr;
    LoadFailedView* m_mediaFailed = nullptr;
};
