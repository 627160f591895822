/*
 * Reads the application palette afresh at each call, keeping no copy.
 */
#include "platform/forms/SystemColors.h"

#include <QApplication>
#include <QPalette>

QColor WindowTextColor() {
    return QApplication::palette().color(QPalette::WindowText);
}
