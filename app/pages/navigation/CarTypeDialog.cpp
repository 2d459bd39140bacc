/*
 * Builds the licence-type picker shown inside a DialogOverlay. It has a title row with a close
 * button, then two sections (car types and licences), each made of a title, a fixed gap and a
 * scrolling grid of CarTypeCell, then a failure view, a progress ring and a confirm button. The
 * choice lives in the HomeProvider: clicking a cell calls setCarType, and refresh reads carList,
 * licenseList and carMap back. refresh rebuilds a grid only when its records change and marks as
 * pending the cell whose id matches carMap's id. Confirm saves the choice and asks to be
 * dismissed. All sizes come from applyScale, which uses the raw units when there is no Scale.
 */
#include "CarTypeDialog.h"

#include "CarTypeCell.h"
#include "CarTypeGrid.h"
#include "DialogCloseButton.h"
#include "buttons/BrandButton.h"
#include "l10n/AppLocalizations.h"
#include "model/JsonNumber.h"
#include "panels/LoadFailedView.h"
#include "panels/TitleDivider.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/ProgressRing.h"
#include "widgets/Scale.h"
#include "widgets/ScrollFade.h"
#include "widgets/SlimScrollBars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// These are design units that become pixels through the scale's w or h; the Points values are font
// sizes.
constexpr double TitleRowUnits = 60;
constexpr double TitlePoints = 20;
constexpr double CellTitlePoints = 16;
constexpr double CloseUnits = 34;
constexpr double SidePaddingUnits = 16;
constexpr double GridMarginUnits = 40; // the grids line up with the section titles
constexpr double GridSpacingUnits = 12;
constexpr double GridTopUnits = 10;
constexpr double PictureWidthUnits = 90;
constexpr double PictureHeightUnits = 70;
constexpr double PictureGapUnits = 3;
constexpr double ConfirmPoints = 17;
constexpr double BottomUnits = 22;
constexpr double FadeUnits = 28;

// Turns both home lists into one record type, so they can be compared with the stored records and
// passed to fill.
template <typename T> QList<LicenceTypeRecord> records(const QList<T>& items)
{
    QList<LicenceTypeRecord> list;
    list.reserve(items.size());
    for (const T& item : items)
        list.append(item);
    return list;
}

QScrollArea* makeRegion(QWidget* parent, QWidget* content, const QString& name)
{
    // With widgetResizable on and horizontal scrolling off, the grid follows the viewport's width
    // and only vertical scrolling remains.
    auto* region = new QScrollArea(parent);
    region->setObjectName(name);
    region->setFrameShape(QFrame::NoFrame);
    region->setWidgetResizable(true);
    region->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    region->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    region->setWidget(content);
    // Transparent: the dialog's own light surface shows through.
    region->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    region->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    SlimScrollBars::apply(region);
    return region;
}
} // namespace

CarTypeDialog::CarTypeDialog(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("carTypeDialog"));
    // There is no system background, because paintEvent draws the rounded surface itself and
    // leaves the corners outside it unpainted.
    setAttribute(Qt::WA_NoSystemBackground);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("carTypeDialogTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, Palette::Text);
    m_title->setPalette(titlePalette);
    m_close = new DialogCloseButton(this);
    m_close->setObjectName(QStringLiteral("carTypeDialogClose"));
    // The close button only requests dismissal; open connects that signal to the overlay.
    connect(m_close, &QAbstractButton::clicked, this, &CarTypeDialog::dismissRequested);

    m_carTitle = new TitleDivider(context, QString(), 5, this);
    m_carTitle->setObjectName(QStringLiteral("carTypeSection"));
    m_licenseTitle = new TitleDivider(context, QString(), 0, this);
    m_licenseTitle->setObjectName(QStringLiteral("licenseSection"));
    // The grids are created without a parent; QScrollArea::setWidget in makeRegion reparents each
    // one into its scroll area.
    m_carGrid = new CarTypeGrid();
    m_carGrid->setObjectName(QStringLiteral("carGrid"));
    m_licenseGrid = new CarTypeGrid();
    m_licenseGrid->setObjectName(QStringLiteral("licenseGrid"));
    m_carRegion = makeRegion(this, m_carGrid, QStringLiteral("carRegion"));
    m_licenseRegion = makeRegion(this, m_licenseGrid, QStringLiteral("licenseRegion"));
    // Each region gets two fades in the dialog's surface colour, one of them on the top edge.
    for (QScrollArea* region : {m_carRegion, m_licenseRegion}) {
        m_fades.append(new ScrollFade(region, Palette::DialogSurface));
        m_fades.append(new ScrollFade(region, Palette::DialogSurface, ScrollFade::Edge::Top));
    }
    // A fixed gap between each section title and its region: scrolled cards end there (fading out), they never
    // run up against the title. It is the grid's own top margin, taken out of the scrolling content.
    m_carGap = new QWidget(this);
    m_licenseGap = new QWidget(this);

    m_confirm = new BrandButton(QString(), this);
    m_confirm->setObjectName(QStringLiteral("carTypeConfirm"));
    // Enter and Space confirm the choice wherever the focus is in the dialog.
    m_confirm->setDefault(true);
    // The confirm button saves the pending choice, then requests dismissal; without providers it
    // only dismisses.
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_context.providers)
            m_context.providers->home()->saveCarType();
        Q_EMIT dismissRequested();
    });

    // Without the home data there is nothing to choose: a progress ring while it is on its way, the failure
    // line and a retry button once it could not be fetched.
    m_failed = new LoadFailedView(context, this);
    m_failed->setObjectName(QStringLiteral("carTypeFailed"));
    // Retry asks the home provider to fetch again; the dialog itself changes only when home emits
    // changed and refresh runs.
    connect(m_failed, &LoadFailedView::retryRequested, this, [this] {
        if (m_context.providers)
            m_context.providers->home()->retryHomeData();
    });
    m_loading = new ProgressRing(this);
    m_loading->setObjectName(QStringLiteral("carTypeLoading"));
    // The ring is indeterminate because the fetch reports no progress here.
    m_loading->setIndeterminate(true);

    // The title row: the title in the middle of the whole row, the close button at its right end. A spacer as
    // wide as the button on the left keeps the title centred.
    auto* titleBox = new QWidget(this);
    titleBox->setObjectName(QStringLiteral("titleRow"));
    titleBox->setLayoutDirection(Qt::LeftToRight); // the close button at the right end in both languages
    m_title->setParent(titleBox);
    m_close->setParent(titleBox);
    auto* titleRow = new QHBoxLayout(titleBox);
    // The spacer starts at zero width; applyScale sets it to the close button's side so that the
    // title is centred on the whole row.
    titleRow->addSpacing(0);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_close, 0, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(titleBox);
    layout->addWidget(m_carTitle);
    layout->addWidget(m_carGap);
    layout->addWidget(m_carRegion);
    layout->addWidget(m_licenseTitle);
    layout->addWidget(m_licenseGap);
    layout->addWidget(m_licenseRegion);
    // The failure view and the ring share the free height with the stretch; refresh shows at most
    // one of them, and only while there is no home data.
    layout->addWidget(m_failed, 1);
    layout->addWidget(m_loading, 1, Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(m_confirm, 0, Qt::AlignHCenter);

    // Without providers nothing is connected and refresh returns at once, which leaves the labels
    // and grids empty.
    if (m_context.providers) {
        connect(m_context.providers->home(), &HomeProvider::changed, this, &CarTypeDialog::refresh);
        connect(m_context.providers->language(), &LanguageProvider::changed, this, &CarTypeDialog::refresh);
        connect(m_context.providers->settings(), &SettingsProvider::changed, this, &CarTypeDialog::applyScale);
    }
    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &CarTypeDialog::applyScale);
    // applyScale runs first; refresh runs it again whenever it builds new cells, because new cells
    // start with default metrics.
    applyScale();
    refresh();
}

DialogOverlay* CarTypeDialog::open(AppContext& context, QWidget* anchor)
{
    auto* panel = new CarTypeDialog(context);
    DialogOverlay::Options options;
    options.closeOnOutsideClick = true;
    options.shadowRadius = CornerRadius;
    Scale* scale = context.scale;
    // panelSize reads the scale each time it is called, not when the dialog opens; without a Scale
    // it returns the raw units.
    options.panelSize = [scale] {
        return scale ? QSize(scale->w(WidthUnits), scale->h(HeightUnits)) : QSize(int(WidthUnits), int(HeightUnits));
    };
    DialogOverlay* overlay = DialogOverlay::open(anchor, panel, options);
    // Dismiss requests from both the close button and the confirm button end in the overlay's
    // dismiss.
    connect(panel, &CarTypeDialog::dismissRequested, overlay, &DialogOverlay::dismiss);
    return overlay;
}

QList<CarTypeCell*> CarTypeDialog::carCells() const
{
    return m_carGrid->cells();
}

QList<CarTypeCell*> CarTypeDialog::licenseCells() const
{
    return m_licenseGrid->cells();
}

void CarTypeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::Divider, 1));
    painter.setBrush(Palette::DialogSurface);
    // This uses the same half-pixel inset as the cells, so the 1 px divider border stays inside
    // the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
}

void CarTypeDialog::applyScale()
{
    const Scale* scale = m_context.scale;
    const auto w = [scale](double units) { return scale ? scale->w(units) : int(units); };
    const auto h = [scale](double units) { return scale ? scale->h(units) : int(units); };
    const auto font = [scale](double points, int weight = QFont::Normal) {
        return scale ? Fonts::sized(*scale, points, weight) : Fonts::fixed(points, weight);
    };

    // These casts rely on the layouts the constructor made: a QVBoxLayout on the dialog and a
    // QHBoxLayout on the title row.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->setContentsMargins(0, 0, 0, h(BottomUnits));
    auto* titleRow = static_cast<QHBoxLayout*>(m_title->parentWidget()->layout());
    // The smaller of the two scalings keeps the close button square.
    const int closeSide = std::min(w(CloseUnits), h(CloseUnits));
    titleRow->setContentsMargins(w(SidePaddingUnits), 0, w(SidePaddingUnits), 0);
    // Item 0 is the spacer added in the constructor; matching it to the button's side keeps the
    // title centred.
    if (QSpacerItem* spacer = titleRow->itemAt(0)->spacerItem())
        spacer->changeSize(closeSide, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    titleRow->invalidate();
    m_title->setFont(font(TitlePoints, QFont::DemiBold));
    m_title->setFixedHeight(h(TitleRowUnits));
    m_close->setFixedSize(closeSide, closeSide);

    for (QWidget* gap : {m_carGap, m_licenseGap})
        gap->setFixedHeight(h(GridTopUnits));
    // The region's fixed height is h(RegionUnits) minus h(GridTopUnits), so the gap plus the
    // region fill exactly h(RegionUnits) for each section.
    for (QScrollArea* region : {m_carRegion, m_licenseRegion})
        region->setFixedHeight(h(RegionUnits) - h(GridTopUnits));
    for (ScrollFade* fade : m_fades)
        fade->setFadeHeight(h(FadeUnits));
    const QFont cellFont = font(CellTitlePoints);
    for (CarTypeGrid* grid : {m_carGrid, m_licenseGrid}) {
        grid->setMargins(w(GridMarginUnits), 0, h(GridTopUnits));
        grid->setSpacing(w(GridSpacingUnits));
        // Every existing cell gets the same font and metrics; cells built later get them only when
        // refresh calls applyScale again.
        for (CarTypeCell* cell : grid->cells()) {
            cell->setFont(cellFont);
            cell->setMetrics(QSize(w(PictureWidthUnits), h(PictureHeightUnits)), h(PictureGapUnits));
        }
    }

    // The ring is 40 units, made square by the smaller scaling, with a line width of a tenth of
    // its side but at least 3 px; for example, 50 px gives 5.
    const int ring = std::min(w(40), h(40));
    m_loading->setFixedSize(ring, ring);
    m_loading->setLineWidth(std::max(3, ring / 10));
    m_confirm->setFixedSize(w(ConfirmWidthUnits), h(ConfirmHeightUnits));
    m_confirm->setFont(font(ConfirmPoints));
    // A radius of half the height makes the button's ends fully round.
    m_confirm->setRadius(h(ConfirmHeightUnits) / 2);
}

void CarTypeDialog::fill(CarTypeGrid* grid, const QList<LicenceTypeRecord>& list)
{
    // Object names use the record id, or -1 when there is none. A click only sets the pending
    // choice in the home provider; saving waits for confirm.
    QList<CarTypeCell*> cells;
    for (const LicenceTypeRecord& record : list) {
        auto* cell = new CarTypeCell(record);
        cell->setObjectName(QStringLiteral("carTypeCell%1").arg(record.id.value_or(-1)));
        connect(cell, &CarTypeCell::clicked, this, [this](const LicenceTypeRecord& chosen) {
            if (m_context.providers)
                m_context.providers->home()->setCarType(chosen);
        });
        cells.append(cell);
    }
    grid->setCells(cells);
}

void CarTypeDialog::refresh()
{
    if (!m_context.providers)
        return;
    HomeProvider* home = m_context.providers->home();
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    // The texts are picked per locale on every refresh, so a language change relabels the whole
    // dialog.
    m_title->setText(texts.pick(QStringLiteral("پىراۋا تۈرىنى تاللاڭ"), QStringLiteral("请选择驾照项目")));
    m_carTitle->setTitle(texts.pick(QStringLiteral("پىراۋا تۈرى"), QStringLiteral("驾照项目")));
    m_licenseTitle->setTitle(texts.pick(QStringLiteral("سالاھىيەت كىنىشكىلەر"), QStringLiteral("资格证")));
    m_confirm->setText(texts.pick(QStringLiteral("مۇقۇملاش"), QStringLiteral("确定")));

    const QList<LicenceTypeRecord> cars = records(home->carList());
    const QList<LicenceTypeRecord> licenses = records(home->licenseList());
    bool rebuilt = false;
    // A grid is rebuilt only when its record list differs, so a refresh with unchanged lists keeps
    // the existing cells and only retitles and recolours them in updateCells.
    if (cars != m_carRecords) {
        m_carRecords = cars;
        fill(m_carGrid, cars);
        rebuilt = true;
    }
    if (licenses != m_licenseRecords) {
        m_licenseRecords = licenses;
        fill(m_licenseGrid, licenses);
        rebuilt = true;
    }
    // Rebuilt cells still need their font and metrics.
    if (rebuilt)
        applyScale();
    updateCells();

    // While home data is missing, both sections are hidden and homeFailed decides whether the
    // failure view or the progress ring shows.
    const bool shown = home->hasHomeData();
    for (QWidget* part : std::initializer_list<QWidget*>{m_carTitle, m_carGap, m_carRegion, m_licenseTitle,
                                                         m_licenseGap, m_licenseRegion})
        part->setVisible(shown);
    m_failed->setVisible(!shown && home->homeFailed());
    m_loading->setVisible(!shown && !home->homeFailed());
    // Nothing to confirm without a choice: the button never looks usable while it would do nothing.
    const Json& carMap = home->carMap();
    m_confirm->setEnabled(shown && carMap.is_object() && !carMap.empty());
}

void CarTypeDialog::updateCells()
{
    HomeProvider* home = m_context.providers->home();
    // The language code "uz" selects the Uyghur titles, and any other code selects the Chinese
    // ones.
    const bool uyghur = languageCodeOf(m_context.providers->language()->locale()) == QLatin1String("uz");
    const Json& carMap = home->carMap();
    // carMap holds the pending choice, and its id, read as an integer, marks the cell with the
    // same record id; when no integer can be read, or a record has no id, no cell is marked.
    const std::optional<qint64> pendingId =
        carMap.is_object() ? JsonNumber::integerOf(carMap.value("id", Json())) : std::nullopt;
    for (CarTypeGrid* grid : {m_carGrid, m_licenseGrid}) {
        for (CarTypeCell* cell : grid->cells()) {
            const LicenceTypeRecord& record = cell->record();
            cell->setTitle((uyghur ? record.uyTitle : record.zhTitle).value_or(QString()));
            cell->setPending(pendingId && record.id == pendingId);
        }
    }
}
