#include "HeaderTitle.h"

#include "BackButton.h"
#include "buttons/WindowButtons.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "widgets/Fonts.h"
#include "widgets/OfflineNotice.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

// The brand word, the product word and "learning system" in Uyghur, in that order.
const QString HeaderTitle::ProductTitle = QStringLiteral("Tembir kelvatra ئۈگۈنۈش سىستىمىسى");

HeaderTitle::HeaderTitle(AppContext& context, QWidget* parent) : MoveArea(context.shell, parent), m_context(context)
{
    setObjectName(QStringLiteral("headerTitle"));
    setColor(Palette::Brand);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row keeps back button left and window buttons right also while the interface runs right to left.
    setLayoutDirection(Qt::LeftToRight);

    m_back = new BackButton(this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setToolTip(QString());
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (m_context.router)
            m_context.router->go(QStringLiteral("home"));
    });

    m_title = new QLabel(ProductTitle, this);
    m_title->setObjectName(QStringLiteral("headerTitleText"));
    m_title->setTextFormat(Qt::PlainText);
    // The one text of the header with a family of its own: the title is Uyghur in both languages.
    QFont titleFont = Fonts::fixed(TitlePixels);
    titleFont.setFamily(QStringLiteral("ukijekran"));
    m_title->setFont(titleFont);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, Palette::OnBrand);
    m_title->setPalette(palette);
    m_title->setAlignment(Qt::AlignCenter);
    // Mouse presses on the title move the window like the rest of the free space.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_buttons = new WindowButtons(context, this);

    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    // The back button, then the offline notice while the backend does not answer.
    auto* start = new QHBoxLayout();
    start->setSpacing(0);
    start->addWidget(m_back, 0, Qt::AlignVCenter);
    m_offline = new OfflineNotice(context, this);
    start->addSpacing(12);
    start->addWidget(m_offline, 0, Qt::AlignVCenter);
    start->addStretch(1);
    layout->addLayout(start, 0, 0);
    layout->addWidget(m_title, 0, 1, Qt::AlignCenter);
    layout->addWidget(m_buttons, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // Equal side columns keep the title in the middle of the bar whatever the two ends measure.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);

    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &HeaderTitle::applyScale);
    applyScale();
}

void HeaderTitle::applyScale()
{
    const Scale* scale = m_context.scale;
    const auto w = [scale](double units) { return scale ? scale->w(units) : int(units); };
    const auto h = [scale](double units) { return scale ? scale->h(units) : int(units); };
    setFixedHeight(h(HeightUnits));
    layout()->setContentsMargins(w(PaddingUnits), h(PaddingUnits), w(PaddingUnits), h(PaddingUnits));
    const int back = std::min(h(BackButtonUnits), h(HeightUnits) - 2 * h(PaddingUnits));
    m_back->setFixedSize(back, back);
}
