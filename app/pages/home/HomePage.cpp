/*
 * Builds the home page as a bar of four SubjectTab buttons over a QStackedWidget, where a tab's
 * button-group id, its index in the stack and its subject minus one are the same number. Subjects
 * 1 and 4 get a HomeExamPage at once. Subjects 2 and 3 start as empty placeholders that selectTab
 * swaps for a HomeMoviePage the first time their tab is chosen. Tab labels follow the language
 * through refresh, and the bar height and tab font follow Scale through applyScale.
 */
#include "HomePage.h"

#include "HomeExamPage.h"
#include "SubjectTab.h"
#include "l10n/AppLocalizations.h"
#include "pages/video/HomeMoviePage.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Subjects 2 and 3 show their video list, made when its tab first comes into view (so the home page asks for no
// videos the learner does not look at); until then the tab holds an empty box.
QWidget* videoTab(int subject, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("videoTabPlaceholder%1").arg(subject));
    return tab;
}
} // namespace

HomePage::HomePage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("homePage"));
    // The first tab's subject is in force from the moment the page stands.
    Storage::setData(StoreKeys::Subject, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_tabBar = new QWidget(this);
    m_tabBar->setObjectName(QStringLiteral("subjectTabBar"));
    m_tabBar->setAutoFillBackground(true);
    QPalette barPalette = m_tabBar->palette();
    barPalette.setColor(QPalette::Window, Palette::Surface);
    m_tabBar->setPalette(barPalette);
    auto* bar = new QHBoxLayout(m_tabBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    m_group = new QButtonGroup(this);
    for (int i = 0; i < TabCount; ++i) {
        auto* tab = new SubjectTab(m_tabBar);
        tab->setObjectName(QStringLiteral("subjectTab%1").arg(i + 1));
        // An ignored horizontal size hint with stretch 1 gives the four tabs equal widths,
        // whatever the length of their labels.
        tab->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        bar->addWidget(tab, 1);
        // The id equals the stack index, so idClicked hands selectTab the index it needs with no
        // mapping.
        m_group->addButton(tab, i);
        m_tabs.append(tab);
    }
    // Setting this in code emits no click, so it only marks the tab; it matches subject 1 just
    // stored and the stack's initial index 0.
    m_tabs.first()->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &HomePage::selectTab);
    layout->addWidget(m_tabBar);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("subjectContent"));
    // The order of these four insertions is what makes stack index = subject − 1.
    m_stack->addWidget(new HomeExamPage(context, 1, m_stack));
    m_stack->addWidget(videoTab(2, m_stack));
    m_stack->addWidget(videoTab(3, m_stack));
    m_stack->addWidget(new HomeExamPage(context, 4, m_stack));
    layout->addWidget(m_stack, 1);

    connect(m_context.providers->language(), &LanguageProvider::changed, this, &HomePage::refresh);
    connect(m_context.scale, &Scale::changed, this, &HomePage::applyScale);
    // Both run once here, because the signals only fire on later changes.
    applyScale();
    refresh();
}

void HomePage::selectTab(int index)
{
    // Out-of-range ids, such as −1, return before anything is stored or shown.
    if (index < 0 || index >= TabCount)
        return;
    Storage::setData(StoreKeys::Subject, index + 1);
    const int subject = index + 1;
    // The cast fails only on the placeholder, so the swap happens once; later selections reuse the
    // movie page.
    if ((subject == 2 || subject == 3) && !qobject_cast<HomeMoviePage*>(m_stack->widget(index))) {
        QWidget* placeholder = m_stack->widget(index);
        // Inserting at `index` pushes the placeholder to index + 1, so removing it afterwards
        // leaves every tab at its own index.
        m_stack->insertWidget(index, new HomeMoviePage(m_context, subject, m_stack));
        m_stack->removeWidget(placeholder);
        // removeWidget only detaches the widget, so the placeholder is deleted here.
        placeholder->deleteLater();
    }
    // Needed when selectTab is called from code rather than by a click; auto-exclusivity unchecks
    // the other tabs.
    m_tabs.at(index)->setChecked(true);
    m_stack->setCurrentIndex(index);
}

int HomePage::currentIndex() const
{
    return m_stack->currentIndex();
}

QWidget* HomePage::tabContent(int index) const
{
    return m_stack->widget(index);
}

void HomePage::refresh()
{
    // pick chooses between the Uyghur and the Chinese label according to the current locale.
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    static const char* const Chinese[TabCount] = {"科目一", "科目二", "科目三", "科目四"};
    static const char* const Uyghur[TabCount] = {"بىرىنچى تۈر", "ئىككىنچى تۈر", "ئۈچۈنچى تۈر", "تۆتىنچى تۈر"};
    for (int i = 0; i < TabCount; ++i)
        m_tabs.at(i)->setText(texts.pick(QString::fromUtf8(Uyghur[i]), QString::fromUtf8(Chinese[i])));
}

void HomePage::applyScale()
{
    const Scale& scale = *m_context.scale;
    // The bar height scales vertically; the tab widths come from the equal stretch.
    m_tabBar->setFixedHeight(scale.h(TabBarUnits));
    const QFont font = Fonts::sized(scale, TabPoints);
    for (SubjectTab* tab : m_tabs)
        tab->setFont(font);
}
