/*
 * Multiplies the general scale factor by the largest screen factor and tells whether the product
 * exceeds 1. With a scale of 0.5 and "HDMI-1=2;DP-1=1" it is 0.5 * 2 = 1, so the answer is no.
 */
#include "platform/forms/ScaleHint.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <algorithm>

namespace {

double FactorOrOne(QByteArrayView text) {
    bool ok = false;
    const double factor = text.trimmed().toDouble(&ok);
    return ok && factor > 0.0 ? factor : 1.0;
}

} // namespace

bool ScaleHintAboveOne(QByteArrayView scaleFactor, QByteArrayView screenFactors) {
    double largest = 1.0;
    bool any = false;
    for (const QByteArray& entry : screenFactors.toByteArray().split(';')) {
        const qsizetype equals = entry.lastIndexOf('=');
        const QByteArray value = equals < 0 ? entry : entry.mid(equals + 1);
        if (value.trimmed().isEmpty())
            continue;
        const double factor = FactorOrOne(value);
        // The first factor replaces the initial 1.0, so a lone "0.5" counts as 0.5 and not as 1.
        largest = any ? std::max(largest, factor) : factor;
        any = true;
    }
    return FactorOrOne(scaleFactor) * largest > 1.0;
}

bool EnvironmentScaleAboveOne() {
    return ScaleHintAboveOne(qgetenv("QT_SCALE_FACTOR"), qgetenv("QT_SCREEN_SCALE_FACTORS"));
}
