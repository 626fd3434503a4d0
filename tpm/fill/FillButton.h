#pragma once

#include <QPushButton>

// A push button of the TPM fill windows: named, at least 100 pixels wide.
inline QPushButton* FillButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(100);
    return b;
}
