/*
 * Builds the road-sign page: a scrollable column of group rows beside a scrollable grid of sign
 * pictures, with a failure view that replaces both. _getData fetches the groups and a first set of
 * signs. A row click goes through selectGroup to _getDetail, which refills the grid. A grid click
 * opens a SignCard in an overlay. Every failed or successful reply passes through showFailure,
 * which toggles the views and reports to m_retry. Language and scale changes retitle and resize
 * the rows that exist.
 */
#include "TrafficAccidentPage.h"

#include "SignCard.h"
#include "SignGrid.h"
#include "SignTypeRow.h"
#include "model/ExamIconModel.h"
#include "model/ReplyJson.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "services/BackendApi.h"
#include "services/HttpsManager.h"
#include "services/RetryBackoff.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSigns, "kelvatra.signs")

namespace {
// Yields nothing when the body is missing, cannot be decoded, does not fit ExamIconModel, or
// carries a code other than SuccessCode.
std::optional<ExamIconModel> readReply(const std::optional<QByteArray>& body)
{
    const std::optional<Json> reply = ReplyJson::decode(body);
    std::optional<ExamIconModel> model = reply ? ExamIconModel::fromJson(*reply) : std::nullopt;
    if (!model || model->code != ReplyJson::SuccessCode)
        return std::nullopt;
    return model;
}

// A widget that fills its own background with the surface colour.
QWidget* whiteBox(QWidget* parent, const QString& name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, Palette::Surface);
    box->setPalette(colours);
    return box;
}

QScrollArea* scrollArea(QWidget* parent, const QString& name)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}
} // namespace

TrafficAccidentPage::TrafficAccidentPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("trafficAccidentPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(m_context, this));

    auto* row = new QHBoxLayout();
    // The page background is Divider and the gap is 1 pixel, so a thin divider line shows between
    // the group column and the grid.
    row->setSpacing(1);
    layout->addLayout(row, 1);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Palette::Divider);
    setPalette(colours);

    m_typeScroll = scrollArea(this, QStringLiteral("signTypeScroll"));
    m_typeColumn = whiteBox(nullptr, QStringLiteral("signTypeList"));
    m_typeLayout = new QVBoxLayout(m_typeColumn);
    m_typeLayout->setContentsMargins(0, 0, 0, 0);
    m_typeLayout->setSpacing(0);
    // Rows are inserted before this stretch, so they stack at the top of the column.
    m_typeLayout->addStretch(1);
    m_typeScroll->setWidget(m_typeColumn);
    row->addWidget(m_typeScroll);

    m_gridScroll = scrollArea(this, QStringLiteral("signGridScroll"));
    auto* gridBox = whiteBox(nullptr, QStringLiteral("signGridBox"));
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new SignGrid(gridBox);
    m_grid->setObjectName(QStringLiteral("signGrid"));
    gridLayout->addWidget(m_grid);
    connect(m_grid, &SignGrid::signClicked, this, &TrafficAccidentPage::openSignCard);
    // The stretch below the grid lets the grid keep its heightForWidth height instead of filling
    // the box.
    gridLayout->addStretch(1);
    m_gridScroll->setWidget(gridBox);
    row->addWidget(m_gridScroll, 1);

    m_failed = new LoadFailedView(m_context, this);
    m_failed->setObjectName(QStringLiteral("signsFailed"));
    m_failed->setAutoFillBackground(true);
    QPalette failedColours = m_failed->palette();
    failedColours.setColor(QPalette::Window, Palette::Surface);
    m_failed->setPalette(failedColours);
    m_failed->hide();
    row->addWidget(m_failed, 1);
    // Whatever failed last is fetched again: the groups, or the signs of the chosen group.
    m_retry = std::make_unique<RetryBackoff>([this] {
        // An empty group list means the group request never succeeded, so that request is
        // repeated.
        if (m_typeList.isEmpty())
            _getData();
        else
            _getDetail(m_selectedId);
    });
    // A manual retry goes through m_retry, so the same lambda runs as for automatic attempts.
    connect(m_failed, &LoadFailedView::retryRequested, this, [this] { m_retry->retryNow(); });

    connect(m_context.providers->language(), &LanguageProvider::changed, this, &TrafficAccidentPage::refreshTexts);
    connect(m_context.scale, &Scale::changed, this, &TrafficAccidentPage::applyScale);
    // Sets the column width and the grid box side before any rows exist.
    applyScale();
    _getData();
}

void TrafficAccidentPage::_getData()
{
    HttpsManager::get(BackendApi::examIconPath(), this, [this](const std::optional<QByteArray>& body) {
        const std::optional<ExamIconModel> model = readReply(body);
        if (!model) {
            qCInfo(lcSigns) << "no road signs";
            showFailure(true);
            return;
        }
        showFailure(false);
        // A missing group list becomes an empty one.
        m_typeList = model->data.type.value_or(QList<TypeItemModel>());
        rebuildTypes();
        // A group chosen before this answer arrived keeps its own signs.
        if (m_selectedId == 0) {
            m_iconList = model->data.icon;
            rebuildIcons();
        }
    });
}

void TrafficAccidentPage::_getDetail(qint64 id)
{
    // Each call gets a new number. A reply is used only if no later call has been made since.
    const quint64 request = ++m_detailRequest;
    HttpsManager::get(BackendApi::examIconDetailPath(id), this, [this, request](const std::optional<QByteArray>& body) {
        if (request != m_detailRequest)
            return; // another group was chosen since; its answer decides
        const std::optional<ExamIconModel> model = readReply(body);
        // The failure view replaces both the column and the grid, even though only the grid
        // content failed.
        showFailure(!model);
        if (!model)
            return;
        m_iconList = model->data.icon;
        rebuildIcons();
    });
}

TrafficAccidentPage::~TrafficAccidentPage() = default;

void TrafficAccidentPage::showFailure(bool failed)
{
    m_typeScroll->setVisible(!failed);
    m_gridScroll->setVisible(!failed);
    m_failed->setVisible(failed);
    if (failed)
        m_retry->failed();
    else
        m_retry->succeeded();
}

void TrafficAccidentPage::selectGroup(int index)
{
    if (index < 0 || index >= m_typeList.size())
        return;
    // A group without an id selects 0. Rows compare with -1 in place of a missing id, so then no
    // row is highlighted.
    m_selectedId = m_typeList.at(index).id.value_or(0);
    // m_rows has one row per entry of m_typeList, because rebuildTypes builds them together, so i
    // is valid in both lists.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setSelected(m_typeList.at(i).id.value_or(-1) == m_selectedId);
    _getDetail(m_selectedId);
}

SignCard* TrafficAccidentPage::signCard() const
{
    return m_signCard.data();
}

void TrafficAccidentPage::openSignCard(int index)
{
    // m_signCard is a QPointer, so it becomes null once the card is destroyed. Until then, further
    // clicks are ignored and only one card is open at a time.
    if (index < 0 || index >= m_iconList.size() || m_signCard)
        return;
    auto* card = new SignCard(*m_context.scale, m_iconList, index, m_context.providers->language()->isChinese());
    m_signCard = card;
    DialogOverlay::Options options;
    options.closeOnOutsideClick = true;
    // The overlay asks the card for its size each time, so the size follows changes to the card.
    options.panelSize = [card] { return card->designSize(); };
    options.shadowRadius = m_context.scale->w(12);
    DialogOverlay* overlay = DialogOverlay::open(this, card, options);
    // The overlay holds the keyboard while the card is up: the card reads the arrow keys from it.
    card->followKeysOf(overlay);
}

void TrafficAccidentPage::rebuildTypes()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    for (int i = 0; i < m_typeList.size(); ++i) {
        auto* row = new SignTypeRow(m_typeColumn);
        row->setObjectName(QStringLiteral("signTypeRow%1").arg(i));
        // Keeps the highlight on the chosen group when the groups are rebuilt.
        row->setSelected(m_selectedId != 0 && m_typeList.at(i).id.value_or(-1) == m_selectedId);
        connect(row, &QAbstractButton::clicked, this, [this, i] { selectGroup(i); });
        // Inserting at i keeps the trailing stretch last.
        m_typeLayout->insertWidget(i, row);
        m_rows.append(row);
    }
    // New rows start with no metrics or text, so both are applied at once.
    applyScale();
    refreshTexts();
}

void TrafficAccidentPage::rebuildIcons()
{
    QStringList images;
    images.reserve(m_iconList.size());
    for (const IconItemModel& icon : m_iconList)
        images.append(icon.image.value_or(QString()));
    m_grid->setImages(images);
    // Resizes the scroll content to the grid's new height, so the scroll range follows the row
    // count.
    m_gridScroll->widget()->adjustSize();
}

void TrafficAccidentPage::refreshTexts()
{
    const bool chinese = m_context.providers->language()->isChinese();
    // An open card is switched to the new language together with the rows.
    if (m_signCard)
        m_signCard->setChinese(chinese);
    for (int i = 0; i < m_rows.size(); ++i) {
        const TypeItemModel& type = m_typeList.at(i);
        m_rows.at(i)->setGroup((chinese ? type.zhTitle : type.uyTitle).value_or(QString()), type.count.value_or(0));
    }
}

void TrafficAccidentPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    m_typeScroll->setFixedWidth(scale.w(ColumnUnits));
    const QFont title = Fonts::sized(scale, TitlePoints);
    const QFont count = Fonts::sized(scale, CountPoints);
    for (SignTypeRow* row : m_rows)
        row->setMetrics(scale.h(RowUnits), title, count, scale.w(16));
    // The smaller of the two scaled sides keeps the box within both scales.
    m_grid->setBoxSide(std::min(scale.w(BoxUnits), scale.h(BoxUnits)));
}
