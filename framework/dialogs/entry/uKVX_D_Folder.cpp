/*
 * Lets the user pick a folder in a modal dialog and returns its path, or an empty string when the
 * dialog is cancelled.
 */
#include "dialogs/uKVX_D_Windows.h"

#include <QApplication>
#include <QFileDialog>

namespace kvx_windows {

QString GetFolder(const QString& aDirectory, const QString& aCaption, const QString& aTitle)
{
    QFileDialog dialog(QApplication::activeWindow(), aCaption, aDirectory);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The title is the prompt over the folders.
    if (!aTitle.isEmpty()) dialog.setLabelText(QFileDialog::LookIn, aTitle);
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) yields an empty string should the list be empty, where at(0) would fail.
    return dialog.selectedFiles().value(0);
}

} // namespace kvx_windows
