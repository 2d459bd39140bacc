/*
 * Builds a fixed-width column of two slots, each a title, a QR picture and a caption, filled from
 * the home provider's QR list in the interface language. The constructor creates both slots once.
 * applyScale rebuilds the vertical layout with freshly scaled spacings, fonts and picture sizes
 * whenever the scale changes. refresh rewrites texts and image URLs on every home or language
 * change. headedRow places a header and this column on a page and hands back the row for the
 * page's content.
 */
#include "RighetQrCode.h"

#include "HeaderTitle.h"

#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Spaces of the column from top to bottom, in design units (height-scaled), and the text sizes.
constexpr double TopSpace = 40;
constexpr double FirstTitleToPicture = 12;
constexpr double FirstPictureToContent = 10;
constexpr double BetweenEntries = 35;
constexpr double SecondTitleToPicture = 10;
constexpr double SecondPictureToContent = 12;
constexpr double FirstTitlePoints = 16;
constexpr double SecondTitlePoints = 17;
constexpr double ContentPoints = 14;

// Makes one caption label: wrapped, coloured with Palette::Text, and given an object name so it
// can be found by name.
QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Titles and contents come from the backend: never read as rich text (which could load local files).
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Palette::Text);
    label->setPalette(palette);
    return label;
}
} // namespace

RighetQrCode::RighetQrCode(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("righetQrCode"));
    // The width is fixed by applyScale; only the height follows the layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    // Each slot's widgets are made once here and later only re-added to the layout. Object names
    // are numbered from 1, as in qrTitle1 and qrTitle2.
    for (int i = 0; i < 2; ++i) {
        Slot& slot = m_slots[size_t(i)];
        slot.title = makeLabel(this, QStringLiteral("qrTitle%1").arg(i + 1));
        slot.content = makeLabel(this, QStringLiteral("qrContent%1").arg(i + 1));
        slot.content->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        slot.picture = new NetworkImage(this);
        slot.picture->setObjectName(QStringLiteral("qrPicture%1").arg(i + 1));
        slot.picture->setFit(NetworkImage::Fit::Cover);
        slot.picture->setCornerRadius(4);
    }
    // The first title is centred, the second aligned to the start of the line.
    m_slots[0].title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_slots[1].title->setAlignment(Qt::AlignLeading | Qt::AlignTop);

    if (m_context.providers) {
        connect(m_context.providers->home(), &HomeProvider::changed, this, &RighetQrCode::refresh);
        connect(m_context.providers->language(), &LanguageProvider::changed, this, &RighetQrCode::refresh);
    }
    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &RighetQrCode::applyScale);
    // applyScale also fills the layout, which holds no items until this call.
    applyScale();
    refresh();
}

void RighetQrCode::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::Surface);
}

void RighetQrCode::applyScale()
{
    const Scale* scale = m_context.scale;
    const auto w = [scale](double units) { return scale ? scale->w(units) : int(units); };
    const auto h = [scale](double units) { return scale ? scale->h(units) : int(units); };
    const auto font = [scale](double points) { return scale ? Fonts::sized(*scale, points) : Fonts::fixed(points); };

    setFixedWidth(w(WidthUnits));
    m_layout->setContentsMargins(w(PaddingUnits), 0, w(PaddingUnits), 0);
    // A QR code must stay square to be read: the picture takes the smaller of the two scaled sides.
    const int picture = std::min(w(PictureUnits), h(PictureUnits));

    // Deleting the taken layout items leaves the widgets alive. The whole column is then re-added
    // in order, so every spacing takes the current scale.
    while (QLayoutItem* item = m_layout->takeAt(0))
        delete item;
    m_layout->addSpacing(h(TopSpace));
    m_layout->addWidget(m_slots[0].title);
    m_layout->addSpacing(h(FirstTitleToPicture));
    m_layout->addWidget(m_slots[0].picture, 0, Qt::AlignHCenter);
    m_layout->addSpacing(h(FirstPictureToContent));
    m_layout->addWidget(m_slots[0].content);
    m_layout->addSpacing(h(BetweenEntries));
    m_layout->addWidget(m_slots[1].title);
    m_layout->addSpacing(h(SecondTitleToPicture));
    m_layout->addWidget(m_slots[1].picture, 0, Qt::AlignHCenter);
    m_layout->addSpacing(h(SecondPictureToContent));
    m_layout->addWidget(m_slots[1].content);
    // The trailing stretch keeps the entries packed at the top when the column is taller than its
    // content.
    m_layout->addStretch(1);

    m_slots[0].title->setFont(font(FirstTitlePoints));
    m_slots[1].title->setFont(font(SecondTitlePoints));
    for (const Slot& slot : m_slots) {
        slot.content->setFont(font(ContentPoints));
        // Both pictures get the same square side: if w(120) gives 180 and h(120) gives 144, each
        // is 144 by 144.
        slot.picture->setFixedSize(picture, picture);
    }
}

void RighetQrCode::refresh()
{
    // Without providers the Uyghur texts are used; otherwise any language that is not Chinese
    // takes them.
    const bool uyghur = !m_context.providers || !m_context.providers->language()->isChinese();
    const QList<QrCodeItemModel> entries =
        m_context.providers ? m_context.providers->home()->qrCodeList() : QList<QrCodeItemModel>();
    for (int i = 0; i < 2; ++i) {
        Slot& slot = m_slots[size_t(i)];
        // Only the first two entries are shown. A missing entry clears its slot, and a missing
        // field in an entry becomes empty text or an empty URL.
        if (i < entries.size()) {
            const QrCodeItemModel& entry = entries.at(i);
            slot.title->setText((uyghur ? entry.uyTitle : entry.zhTitle).value_or(QString()));
            slot.content->setText((uyghur ? entry.uyContent : entry.zhContent).value_or(QString()));
            slot.picture->setUrl(entry.image.value_or(QString()));
        } else {
            slot.title->clear();
            slot.content->clear();
            slot.picture->setUrl(QString());
        }
    }
}

QHBoxLayout* RighetQrCode::headedRow(AppContext& context, QWidget* page)
{
    // The page's own layout, with no margins or spacing: the header on top, then the row, which
    // takes all remaining height (stretch 1).
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(context, page));
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    layout->addLayout(row, 1);
    // Added first, so the column sits at the row's start, which Qt mirrors in a right-to-left
    // layout.
    row->addWidget(new RighetQrCode(context, page));
    return row;
}
