#pragma once

#include "model/Json.h"

#include <QList>
#include <QString>

struct AppContext;
class OptionRow;
class QWidget;

// What the question screens (the practice screen and the mock exam) do alike with the options of the question on
// screen: choosing one, confirming a multiple choice, and colouring the option rows from the answer state.
namespace AnswerCommit {

// The reminder shown when a multiple choice is confirmed with fewer than two options selected.
extern const QString MultipleChoiceTitle;
extern const QString MultipleChoiceText;

// The confirm button: commits the selection; a multiple choice with too few options selected gets the reminder
// over `screen` in the question's font size. False exactly when a wrong answer was committed.
bool confirm(AppContext& context, QWidget* screen);
// Colours `rows` from the answer state of `question`.
void paintRows(const QList<OptionRow*>& rows, const Json& question);

} // namespace AnswerCommit
