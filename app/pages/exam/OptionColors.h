#pragma once

#include "model/Json.h"

#include <QColor>
#include <QString>

// How an option of a question record looks, from its state: blue when it is selected (an open multiple choice)
// or right (a committed question), red when it was chosen wrongly, plain otherwise. The question screens colour
// the option rows and the answer keys from here.
class OptionColors
{
public:
    OptionColors() = delete;

    enum class Look { Plain, Marked, Wrong };

    // The look of the option with `key` in `question` (a question record with its answer state).
    static Look look(const Json& question, const QString& key);

    static QColor fill(Look look);
    static QColor border(Look look);
    static QColor letter(Look look);
    static QColor text(Look look);
};
