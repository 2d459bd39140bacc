/*
 * Converts design units to whole pixels by the window size relative to DesignSize. Only a new,
 * non-empty size emits changed.
 */
#include "Scale.h"

#include <cmath>

Scale::Scale(QObject* parent) : QObject(parent) {}

void Scale::setWindowSize(const QSize& size)
{
    if (size == m_size || size.isEmpty())
        return;
    m_size = size;
    Q_EMIT changed();
}

int Scale::w(double designUnits) const
{
    return int(std::lround(wf(designUnits)));
}

int Scale::h(double designUnits) const
{
    return int(std::lround(hf(designUnits)));
}

int Scale::sp(double designPoints) const
{
    // Never below 1, however small the window.
    return std::max(1, int(std::lround(spf(designPoints))));
}
