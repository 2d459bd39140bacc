/*
 * Two helpers shared by the question screens. confirm turns the exam provider's result of
 * committing the selection into a yes/no answer and shows the multiple-choice reminder when that
 * result is CommitNothing. paintRows recolours each option row from the OptionColors look of its
 * key.
 */
#include "AnswerCommit.h"

#include "OptionColors.h"
#include "OptionRow.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/Scale.h"
#include "widgets/Toast.h"

namespace AnswerCommit {

const QString MultipleChoiceTitle = QStringLiteral("بۇ كۆپ تاللاش سۇئالى ");
const QString MultipleChoiceText = QStringLiteral("ئەڭ ئاز بولغاندا ئىككى جاۋاپنى تاللاڭ");

bool confirm(AppContext& context, QWidget* screen)
{
    // Only CommitWrong gives false. CommitNothing shows the reminder but still returns true, and
    // so does every other result.
    switch (context.providers->exam()->selectClickIng()) {
    case ExamProvider::CommitNothing: {
        const Scale& scale = *context.scale;
        const double fontSize = context.providers->settings()->fontSize();
        // The reminder's body text is one point smaller than its title.
        Toast::showError(screen, MultipleChoiceTitle, MultipleChoiceText, Fonts::sized(scale, fontSize),
                         Fonts::sized(scale, fontSize - 1));
        return true;
    }
    case ExamProvider::CommitWrong:
        return false;
    default:
        return true;
    }
}

void paintRows(const QList<OptionRow*>& rows, const Json& question)
{
    for (OptionRow* row : rows) {
        const OptionColors::Look look = OptionColors::look(question, row->key());
        row->setColors(OptionColors::fill(look), OptionColors::border(look), OptionColors::letter(look),
                       OptionColors::text(look));
    }
}

} // namespace AnswerCommit
