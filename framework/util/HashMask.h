#pragma once

#include <QLineEdit>

// Password edits of the framework hide each character behind a "#".
inline void MaskWithHash(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
}
