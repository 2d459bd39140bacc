/*
 * Plays one lesson video with its chapter list. The constructor builds the widgets and keys, then
 * _intData fetches the video's detail for the logged-in user; on success it keeps the video and
 * its chapters, builds one card per chapter and passes the video's address to reload, while a card
 * click first fetches that chapter's address through getVideoUril. reload takes a player from the
 * video-player plugin, downloads the file through MediaDownload and opens it once the download
 * finishes. The flags m_isLoading, m_showList and m_isFullScreen and the player's state feed
 * refresh, which ends in refreshProgress and layoutStage; releasePlayer runs before every new
 * player and on destruction.
 */
#include "VideoPageDetailPage.h"

#include "ChapterCard.h"
#include "PlayerGlyphButton.h"
#include "VideoTimeText.h"
#include "l10n/AppLocalizations.h"
#include "model/ReplyJson.h"
#include "model/VideoDetailModel.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "services/BackendApi.h"
#include "services/HttpsManager.h"
#include "services/MediaDownload.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <kelvatra/PluginRegistrar.h>
#include <kelvatra/VideoPlayerPlugin.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcVideo, "kelvatra.video")

namespace {
// Makes a plain-text label whose text colour is set through the WindowText role of its palette, as
// the bar's two time labels use it.
QLabel* barLabel(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, colour);
    label->setPalette(text);
    return label;
}

// Paints the widget's background in the given colour: without autoFillBackground the palette's
// Window colour would not be drawn and the parent would show through.
void fill(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}
} // namespace

VideoPageDetailPage::VideoPageDetailPage(AppContext& context, const QString& id, QWidget* parent)
    : QWidget(parent), m_context(context), m_id(id)
{
    setObjectName(QStringLiteral("videoPageDetailPage"));
    setFocusPolicy(Qt::StrongFocus);
    build();
    // A change of language re-picks the chapter titles in refresh; a change of window state
    // re-picks the full-screen or restore glyph.
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &VideoPageDetailPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &VideoPageDetailPage::applyScale);
    if (m_context.shell)
        connect(m_context.shell, &WindowShell::windowStateChanged, this, &VideoPageDetailPage::refresh);

    // The keys of the player, wherever the focus is on this page.
    const auto key = [this](const QKeySequence& sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, this);
        // WidgetWithChildrenShortcut fires the keys while the focus is on this page or any child;
        // the slider, the list and the video view take no focus, so clicking them leaves the keys
        // working.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::Key_Space), [this] { togglePlay(); });
    // Forward is the reading direction: to the left in Uyghur.
    key(QKeySequence(Qt::Key_Right),
        [this] { seekBy(layoutDirection() == Qt::RightToLeft ? -SeekStepMs : SeekStepMs); });
    key(QKeySequence(Qt::Key_Left),
        [this] { seekBy(layoutDirection() == Qt::RightToLeft ? SeekStepMs : -SeekStepMs); });
    key(QKeySequence(Qt::Key_Escape), [this] {
        // Escape only leaves full screen; outside it the key does nothing.
        if (m_isFullScreen)
            toggleFullScreen();
    });

    // Sizes and a first refresh come before the fetch, so the header stands and the body stays
    // hidden (no video id yet) until the answer arrives.
    applyScale();
    refresh();
    _intData();
}

VideoPageDetailPage::~VideoPageDetailPage()
{
    // Leaving the page releases the player while the page's members its reports touch still stand.
    releasePlayer();
}

void VideoPageDetailPage::build()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header = new HeaderTitle(m_context, this);
    // At the top also while the body is hidden (no video yet, or none for a learner not logged in).
    m_layout->addWidget(m_header, 0, Qt::AlignTop);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("videoBody"));
    fill(m_body, Palette::PlayerStage);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The body and the failure view share the stretch below the header; the body is shown only
    // once a video has an id.
    m_layout->addWidget(m_body, 1);
    m_failed = new LoadFailedView(m_context, this);
    m_failed->setObjectName(QStringLiteral("videoFailed"));
    m_failed->setAutoFillBackground(true);
    fill(m_failed, Palette::Surface);
    m_failed->hide();
    // Retrying the page fetch runs _intData again with the same id.
    m_failed->setAttempt([this] { _intData(); });
    m_layout->addWidget(m_failed, 1);

    // The stage: the picture fixed to the left edge, the chapter list and its toggle fixed to the right edge.
    m_stage = new QWidget(m_body);
    m_stage->setObjectName(QStringLiteral("videoStage"));
    // The stage has no layout: its two children are placed by layoutStage, which the filter reruns
    // on each resize of the stage.
    m_stage->installEventFilter(this);
    body->addWidget(m_stage, 1);
    m_pictureArea = new QWidget(m_stage);
    m_pictureArea->setObjectName(QStringLiteral("videoPicture"));
    fill(m_pictureArea, Palette::PlayerStage);
    auto* picture = new QVBoxLayout(m_pictureArea);
    picture->setContentsMargins(0, 0, 0, 0);
    m_chapterFailed = new LoadFailedView(m_context, m_pictureArea);
    m_chapterFailed->setObjectName(QStringLiteral("chapterFailed"));
    m_chapterFailed->hide();
    // The chapter retry fetches again the address of the chapter chosen last, kept in m_chapterId.
    m_chapterFailed->setAttempt([this] { getVideoUril(m_chapterId); });
    picture->addWidget(m_chapterFailed);
    m_mediaFailed = new LoadFailedView(m_context, m_pictureArea);
    m_mediaFailed->setObjectName(QStringLiteral("mediaFailed"));
    m_mediaFailed->hide();
    // A failed download stays until the next video starts: it names the address to fetch again.
    m_mediaFailed->setAttempt([this] {
        // m_download is cleared only by releasePlayer, so after a failed download it still holds
        // the address to fetch again.
        if (m_download)
            reload(m_download->address().toString());
    });
    picture->addWidget(m_mediaFailed);

    m_side = new QWidget(m_stage);
    m_side->setObjectName(QStringLiteral("videoSide"));
    // The toggle stays at the window's edge in both languages: on the picture's side the video surface (a native
    // window of its own) would cover it.
    m_side->setLayoutDirection(Qt::LeftToRight);
    auto* side = new QHBoxLayout(m_side);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    m_sideList = new QScrollArea(m_side);
    m_sideList->setObjectName(QStringLiteral("chapterList"));
    m_sideList->setFrameShape(QFrame::NoFrame);
    m_sideList->setWidgetResizable(true);
    m_sideList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sideList->setFocusPolicy(Qt::NoFocus);
    // The card box becomes the scroll area's widget; its trailing stretch keeps the cards at the
    // top, and buildChapters inserts each card before it.
    auto* chapters = new QWidget();
    fill(chapters, Palette::Surface);
    m_chapterLayout = new QVBoxLayout(chapters);
    m_chapterLayout->setContentsMargins(0, 0, 0, 0);
    m_chapterLayout->addStretch(1);
    m_sideList->setWidget(chapters);
    side->addWidget(m_sideList);
    m_toggle = new PlayerGlyphButton(PlayerGlyphButton::Glyph::ListShown, m_side);
    m_toggle->setObjectName(QStringLiteral("chapterListToggle"));
    m_toggle->setBackdrop(Palette::PlayerToggle, 3);
    side->addWidget(m_toggle, 0, Qt::AlignVCenter);
    connect(m_toggle, &PlayerGlyphButton::clicked, this, &VideoPageDetailPage::toggleList);

    // The control bar: always left to right, also in Uyghur.
    m_bar = new QWidget(m_body);
    m_bar->setObjectName(QStringLiteral("videoControlBar"));
    m_bar->setLayoutDirection(Qt::LeftToRight);
    fill(m_bar, Palette::PlayerBar);
    auto* bar = new QHBoxLayout(m_bar);
    bar->setSpacing(0);
    body->addWidget(m_bar);
    m_play = new PlayerGlyphButton(PlayerGlyphButton::Glyph::Play, m_bar);
    m_play->setObjectName(QStringLiteral("playButton"));
    connect(m_play, &PlayerGlyphButton::clicked, this, &VideoPageDetailPage::togglePlay);
    bar->addWidget(m_play);
    bar->addStretch(1);

    m_progress = new QWidget(m_bar);
    m_progress->setObjectName(QStringLiteral("videoProgress"));
    auto* progress = new QHBoxLayout(m_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(0);
    m_slider = new QSlider(Qt::Horizontal, m_progress);
    m_slider->setObjectName(QStringLiteral("videoSlider"));
    m_slider->setFocusPolicy(Qt::NoFocus);
    // The slider counts seconds and the player milliseconds: a slider at 75 seeks to 75000 ms.
    // Both a drag and a click or step on the track seek.
    const auto seekToSlider = [this] {
        if (m_player)
            m_player->seek(qint64(m_slider->sliderPosition()) * 1000);
    };
    connect(m_slider, &QSlider::sliderMoved, this, seekToSlider);
    connect(m_slider, &QSlider::actionTriggered, this, seekToSlider);
    progress->addWidget(m_slider);
    m_timeBox = new QWidget(m_progress);
    auto* time = new QHBoxLayout(m_timeBox);
    time->setContentsMargins(0, 0, 0, 0);
    time->setSpacing(0);
    m_positionText = barLabel(m_timeBox, QStringLiteral("positionText"), Palette::OnBrand);
    m_durationText = barLabel(m_timeBox, QStringLiteral("durationText"), Palette::PlayerDuration);
    time->addStretch(1);
    time->addWidget(m_positionText);
    time->addWidget(m_durationText);
    time->addStretch(1);
    progress->addWidget(m_timeBox);
    bar->addWidget(m_progress);
    bar->addStretch(1);

    m_window = new PlayerGlyphButton(PlayerGlyphButton::Glyph::FullScreen, m_bar);
    m_window->setObjectName(QStringLiteral("windowButton"));
    connect(m_window, &PlayerGlyphButton::clicked, this, &VideoPageDetailPage::toggleFullScreen);
    bar->addWidget(m_window);
}

void VideoPageDetailPage::_intData()
{
    // Only a logged-in learner gets a video: without a stored user object the page returns,
    // m_isLoading stays true and the body stays hidden.
    const Json user = Storage::getData(StoreKeys::UserInfo);
    if (!user.is_object()) {
        qCInfo(lcVideo) << "nobody logged in: no video";
        return;
    }
    const QString unionid = JsonText::stringAt(user, "unionid");
    HttpsManager::get(BackendApi::videoDetailPath(m_id, unionid), this, [this](const std::optional<QByteArray>& body) {
        const std::optional<Json> json = body ? JsonText::parse(*body) : std::nullopt;
        QString error;
        const std::optional<VideoDetailModel> model = json ? VideoDetailModel::fromJson(*json, &error) : std::nullopt;
        // A missing body, JSON that does not parse, a model that does not read or a code other
        // than 200 all end in the failure view.
        if (!model || model->code != 200) {
            qCInfo(lcVideo) << "no video" << error;
            m_failed->fetchFailed();
            return;
        }
        m_failed->fetchSucceeded();
        m_currentVideo = model->data.video;
        m_contentList = model->data.videoContent;
        // Chapters are built and refreshed before reload, so the body and the chapter titles stand
        // while the player is set up; a missing video address is passed as an empty string.
        buildChapters();
        refresh();
        reload(m_currentVideo.url.value_or(QString()));
        // Loading ends only once the first player exists; the second refresh then shows the
        // progress and the video view and lets the play and seek keys act.
        m_isLoading = false;
        refresh();
    });
}

void VideoPageDetailPage::getVideoUril(qint64 chapterId)
{
    m_mediaFailed->fetchSucceeded(); // the video that failed is not wanted any more
    // The old player goes and the page refreshes, so the stage drops the old picture before the
    // new address arrives.
    releasePlayer();
    refresh();
    m_chapterId = chapterId;
    // Each request takes a new number and an answer carrying an older one is dropped: with
    // chapters 1 then 2 clicked quickly only chapter 2's address reaches reload, whichever answer
    // comes first.
    const quint64 request = ++m_addressRequest;
    HttpsManager::get(BackendApi::videoUrlPath(chapterId), this,
                      [this, request](const std::optional<QByteArray>& body) {
                          if (request != m_addressRequest)
                              return; // another chapter was chosen since: its answer decides
                          const std::optional<Json> reply = ReplyJson::decode(body);
                          // Only a decoded reply that counts as success and carries a data text
                          // gives an address; any other answer shows the chapter failure view.
                          const std::optional<QString> address =
                              reply && ReplyJson::isSuccess(*reply) ? ReplyJson::dataText(*reply) : std::nullopt;
                          if (!address) {
                              qCInfo(lcVideo) << "no address for the chapter";
                              m_chapterFailed->fetchFailed();
                              return;
                          }
                          m_chapterFailed->fetchSucceeded();
                          reload(*address);
                      });
}

void VideoPageDetailPage::reload(const QString& address)
{
    // Any earlier player and download go first; if no plugin is found the page is left with no
    // player at all.
    releasePlayer();
    auto* plugin = m_context.plugins ? qobject_cast<kelvatra::VideoPlayerPlugin*>(m_context.plugins->plugin(
                                           QString::fromLatin1(kelvatra::PluginNames::VideoPlayer)))
                                     : nullptr;
    if (!plugin) {
        qCWarning(lcVideo) << "no video player available";
        return;
    }
    // The player is parented to the picture area and its video widget joins the picture layout
    // after the two failure views; it takes no focus, so the page's keys keep working.
    m_player = plugin->createPlayer(m_pictureArea);
    QWidget* view = m_player->videoWidget();
    view->setFocusPolicy(Qt::NoFocus);
    m_pictureArea->layout()->addWidget(view);
    kelvatra::VideoPlayerEvents events;
    // The player's reports drive the page: position and duration update only the progress, while
    // playing and initialized run a full refresh, which also grows the video widget from one
    // pixel.
    events.positionChanged = [this](qint64) { refreshProgress(); };
    events.durationChanged = [this](qint64) { refreshProgress(); };
    events.playingChanged = [this](bool) { refresh(); };
    events.initializedChanged = [this](bool) { refresh(); };
    events.errorOccurred = [](const QString& message) { qCWarning(lcVideo) << "video:" << message; };
    m_player->setEvents(std::move(events));
    m_player->setLooping(true);
    // The video is fetched through the program's own client, which checks the server against the certificates the
    // program trusts, and the player plays the copy on disk.
    auto* download = new MediaDownload(HttpsManager::mediaNetwork(), QUrl(address),
                                       HttpsManager::settings().replyInactivityMs, this);
    m_download = download;
    // Each handler first checks that its download is still the current one, so reports of a
    // download replaced meanwhile change nothing; on success the player opens the downloaded file
    // under its address.
    connect(download, &MediaDownload::finished, this, [this, download] {
        if (m_download != download)
            return;
        m_mediaFailed->fetchSucceeded();
        if (m_player)
            m_player->open(download->address(), download->fileName());
    });
    connect(download, &MediaDownload::failed, this, [this, download](const QString& reason) {
        if (m_download != download)
            return;
        qCWarning(lcVideo) << "video:" << reason;
        // The player was told to play before the file arrived; a failed download pauses it.
        if (m_player)
            m_player->pause();
        // The failure line, a retry and background retries, as for the video's other fetches.
        m_mediaFailed->fetchFailed();
        refresh();
    });
    // play is called right after the download starts; the file itself is only opened in the
    // finished handler.
    download->start();
    m_player->play();
    m_player->setVolume(1.0f);
    refresh();
}

void VideoPageDetailPage::releasePlayer()
{
    // m_player is cleared and the events emptied before the delete, so a report sent while the
    // player goes away neither reaches the page nor finds the pointer still set.
    if (kelvatra::VideoPlayer* player = m_player) {
        m_player = nullptr;
        player->setEvents({});
        delete player;
    }
    // The player has let go of the file; the download removes it.
    delete m_download;
    m_download = nullptr;
}

void VideoPageDetailPage::buildChapters()
{
    // Old cards are deleted first, so running this again with a new chapter list leaves no stale
    // cards.
    qDeleteAll(m_chapters);
    m_chapters.clear();
    QWidget* box = m_sideList->widget();
    for (int i = 0; i < m_contentList.size(); ++i) {
        auto* card = new ChapterCard(box);
        card->setObjectName(QStringLiteral("chapterCard%1").arg(i));
        card->setPicture(m_contentList.at(i).image.value_or(QString()));
        const std::optional<qint64> id = m_contentList.at(i).id;
        connect(card, &ChapterCard::clicked, this, [this, id] {
            if (id)
                getVideoUril(*id);
        });
        // Inserting at i keeps the cards in chapter order ahead of the trailing stretch; a chapter
        // without an id gives a card whose click does nothing.
        m_chapterLayout->insertWidget(i, card);
        m_chapters.append(card);
    }
    // applyScale gives the new cards their measures.
    applyScale();
}

void VideoPageDetailPage::togglePlay()
{
    // Nothing happens while the first video is loading or when no player exists.
    if (m_isLoading || !m_player)
        return;
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
    refresh();
}

void VideoPageDetailPage::toggleList()
{
    m_showList = !m_showList;
    refresh();
}

void VideoPageDetailPage::toggleFullScreen()
{
    m_isFullScreen = !m_isFullScreen;
    refresh();
    // The first refresh hides the header and the side before the shell changes the window; the
    // second runs after it, when isMaximized reports the new state for the window button's glyph.
    if (m_context.shell)
        m_context.shell->maximizeOrRestore();
    refresh();
}

void VideoPageDetailPage::seekBy(qint64 deltaMs)
{
    if (m_isLoading || !m_player)
        return;
    // Clamped to 0 below, and to the duration only when it is known: at 3000 ms a step back of
    // 5000 lands at 0; at 58000 ms of 60000 a step forward lands at 60000.
    qint64 target = std::max<qint64>(0, m_player->position() + deltaMs);
    if (m_player->duration() > 0)
        target = std::min(target, m_player->duration());
    m_player->seek(target);
    refreshProgress();
}

void VideoPageDetailPage::refresh()
{
    // The body shows only once a video with an id has been read; before that, or with nobody
    // logged in, only the header stands.
    const bool hasVideo = m_currentVideo.id.has_value();
    m_header->setVisible(!m_isFullScreen);
    m_body->setVisible(hasVideo);
    // Full screen hides the whole side, list and toggle together; m_showList hides just the list
    // and leaves the toggle.
    m_side->setVisible(!m_isFullScreen);
    m_sideList->setVisible(m_showList);
    m_toggle->setGlyph(m_showList ? PlayerGlyphButton::Glyph::ListShown : PlayerGlyphButton::Glyph::ListHidden);
    // The picture is drawn once the player is initialized. Its widget is shown before that all the same, one
    // pixel small, so the stage stays black: the media stack sets up its drawing when the widget first appears and
    // swaps its video sink then, and a swap that meets the start of the video or a seek stalls it.
    if (m_player) {
        QWidget* view = m_player->videoWidget();
        const bool drawn = !m_isLoading && m_player->isInitialized();
        view->setMaximumSize(drawn ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : QSize(1, 1));
        view->setVisible(!m_isLoading);
    }
    // The pause glyph shows only while a player exists, loading is over and it plays.
    m_play->setGlyph(!m_isLoading && m_player && m_player->isPlaying() ? PlayerGlyphButton::Glyph::Pause
                                                                       : PlayerGlyphButton::Glyph::Play);
    const bool maximized = m_context.shell && m_context.shell->isMaximized();
    m_window->setGlyph(maximized ? PlayerGlyphButton::Glyph::Restore : PlayerGlyphButton::Glyph::FullScreen);

    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    // Each card's title is picked by the current locale's texts from the chapter's two titles, a
    // missing one read as empty; this indexes m_contentList by the card's index, which
    // buildChapters keeps in step.
    for (int i = 0; i < m_chapters.size(); ++i) {
        const VideoContentItemModel& chapter = m_contentList.at(i);
        m_chapters.at(i)->setTitle(
            texts.pick(chapter.uyTitle.value_or(QString()), chapter.zhTitle.value_or(QString())));
    }
    refreshProgress();
    layoutStage();
}

void VideoPageDetailPage::refreshProgress()
{
    // Nothing of the progress while the first video is still being fetched.
    const bool shown = !m_isLoading;
    m_progress->setVisible(shown);
    if (!shown)
        return;
    // Position and duration go from milliseconds to whole seconds, the slider's unit; with no
    // player both read 0.
    const qint64 position = m_player ? m_player->position() / 1000 : 0;
    const qint64 duration = m_player ? m_player->duration() / 1000 : 0;
    // While the user holds the handle the slider is left alone, so the player's reports do not
    // pull it back from under the pointer.
    if (!m_slider->isSliderDown()) {
        m_slider->setRange(0, int(std::max<qint64>(0, duration)));
        m_slider->setValue(int(position));
    }
    m_positionText->setText(VideoTimeText::positionText(position) + u'/');
    // A duration of 0 or less, or no player, reads as unknown.
    m_durationText->setText(
        VideoTimeText::durationText(m_player && duration > 0 ? std::optional<qint64>(duration) : std::nullopt));
}

void VideoPageDetailPage::layoutStage()
{
    const Scale& scale = *m_context.scale;
    const QRect area = m_stage->rect();
    // The picture may be wider with the list hidden or in full screen, but never wider than the
    // stage.
    int pictureWidth = std::min(scale.w(m_isFullScreen || !m_showList ? WidePictureUnits : PictureUnits), area.width());
    if (m_side->isVisible()) {
        const int width = m_side->sizeHint().width();
        // The side is pinned to the right edge at its preferred width and raised above the picture
        // area.
        m_side->setGeometry(area.width() - width, 0, width, area.height());
        m_side->raise();
        // The video surface is a native window that covers whatever lies under it: the picture ends where the
        // chapter list, or with the list hidden its toggle, begins (else the toggle, the only way to bring the list
        // back, would be hidden under a playing video).
        pictureWidth = std::min(pictureWidth, area.width() - width);
    }
    // For instance, with a scaled width of 720 on a stage 1000 px wide with a 240 px side the
    // picture gets min(720, 760) = 720; with a 300 px side on an 800 px stage it gets 500.
    m_pictureArea->setGeometry(0, 0, pictureWidth, area.height());
}

void VideoPageDetailPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Opened by a click elsewhere, the page takes the focus, so that its keys work at once.
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for a null focus widget, so with no focus anywhere the page takes it
    // too.
    if (focus != this && !isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

void VideoPageDetailPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStage();
}

bool VideoPageDetailPage::eventFilter(QObject* watched, QEvent* event)
{
    // The stage can resize without the page, as when the header hides for full screen, so its own
    // resizes also run layoutStage.
    if (watched == m_stage && event->type() == QEvent::Resize)
        layoutStage();
    return QWidget::eventFilter(watched, event);
}

void VideoPageDetailPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    // Every size here comes from the Scale in units or points, so a scale change reruns this and
    // the stage layout.
    m_bar->setFixedHeight(scale.h(BarUnits));
    const int margin = scale.w(BarMarginUnits);
    m_bar->layout()->setContentsMargins(margin, 0, margin, 0);
    const int icon = scale.sp(IconPoints);
    for (PlayerGlyphButton* button : {m_play, m_window, m_toggle})
        button->setGlyphSize(icon);
    m_slider->setFixedWidth(scale.w(SliderUnits));
    m_timeBox->setFixedWidth(scale.w(TimeBoxUnits));
    // The track is at least 2 px and the other slider measures derive from it: with a track of 10
    // the groove is 10 high with radius 5, and the handle is 20 wide, reaching 5 px above and
    // below the groove, rounded by 10.
    const int track = std::max(2, scale.h(TrackUnits));
    m_slider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: %1px; background: #5A5A66; "
                                           "border-radius: %2px; }"
                                           "QSlider::sub-page:horizontal { background: %3; border-radius: %2px; }"
                                           "QSlider::handle:horizontal { background: #FFFFFF; width: %4px; "
                                           "margin: -%2px 0; border-radius: %5px; }")
                                .arg(track)
                                .arg(track / 2)
                                .arg(Palette::PlayerPlayed.name())
                                .arg(track * 2)
                                .arg(track));
    const QFont timeFont = Fonts::sized(scale, 12);
    m_positionText->setFont(timeFont);
    m_durationText->setFont(timeFont);
    m_sideList->setFixedWidth(scale.w(ListUnits));
    m_chapterLayout->setSpacing(0);
    const QSize picture(scale.w(180), scale.h(100));
    const QFont title = Fonts::sized(scale, TitlePoints);
    for (ChapterCard* card : m_chapters) {
        // Each card gets a picture of 180 by 100 units and the TitlePoints font; its other two
        // measures are the smaller of 5 horizontal and 5 vertical units, and 10 vertical units.
        card->setMeasures(picture, std::min(scale.w(5), scale.h(5)), scale.h(10), title);
        card->setContentsMargins(0, 0, 0, 0);
    }
    // Outer space of the cards: 5 units above and below.
    m_chapterLayout->setSpacing(scale.h(10));
    m_chapterLayout->setContentsMargins(0, scale.h(5), 0, scale.h(5));
    // Card sizes and the list width changed, so the stage is laid out again.
    layoutStage();
}
