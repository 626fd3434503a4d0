#pragma once

// Labels show their text as plain text unless their window asks for rich text
// (setTextFormat(Qt::RichText)): a name typed as "<b>x</b>" is shown as typed,
// never rendered. A label that shows the program's own markup asks for rich
// text and escapes the data it puts in (QString::toHtmlEscaped). Installed once
// on the application by the start pass; a second call changes nothing.
void InstallPlainTextLabels();

class QLabel;
class QString;
class QWidget;

// A label showing the program's own markup (Qt rich text); data put into it is
// escaped by the caller.
QLabel* MarkupLabel(const QString& markup, QWidget* parent);
