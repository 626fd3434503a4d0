#pragma once

#include "reports/uKVXC_FRX.h"
#include "richtext/uKVXC_RTFEdit.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class Panel;
class TASSET_Wzory;
class TXiButton;

// Placeholders and what each is replaced by.
using PlaceholderValues = QList<std::pair<QString, QString>>;

// The RTF source rtf with every placeholder of values replaced by its value
// written as RTF text (braces, backslashes and letters past ASCII escaped), in
// one pass: a value is never read again for placeholders, so it comes out as
// typed. Placeholders not in values stay as they are; one split by formatting
// codes is not found.
QByteArray FillPlaceholders(const QByteArray& rtf, const PlaceholderValues& values);

// The document generated from the current pattern of the pattern window: its
// placeholders filled from the chosen object, the employee (only when one is
// chosen), the two text fields, the company lines of the settings and today's
// date. The user may still edit it and print it; it is not stored.
class TASSET_Wzory_Generator : public QDialog {
    Q_OBJECT
public:
    explicit TASSET_Wzory_Generator(const TASSET_Wzory& patterns, QWidget* parent = nullptr);
    ~TASSET_Wzory_Generator() override;

    // Fills the editor from the pattern window; once, before the showing.
    void Convert();
    // The document on A4 with the page number at the right of the footer.
    void Print();

    QByteArray source; // the RTF source while the placeholders are replaced
    TKVXC_RTFEdit RTFE;
    TfrxReport frxReport1;
    // What Print does with the prepared report: the preview unless replaced.
    std::function<void(TfrxReport&)> Show = [](TfrxReport& r) { r.ShowReport(); };

    Panel* Panel_top;
    Panel* Panel_rtf;
    TXiButton* XiButton_print;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The placeholders with their values, the object's read from maszyny.
    PlaceholderValues values() const;

    const TASSET_Wzory& m_patterns;
    bool m_activated = false;
};
