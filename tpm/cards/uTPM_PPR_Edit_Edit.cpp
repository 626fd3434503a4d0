/*
 * Modal dialog for the three texts of one card row. The caller fills f1 to f3 before exec(), the
 * first show copies them into the memos, and OK copies the memos back and sets Tag to 10. A caller
 * therefore checks Tag before it uses the texts.
 */
#include "cards/uTPM_PPR_Edit_Edit.h"

#include "core/uKVX_CORE.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "look/controls/XiButton.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;
using namespace forms;

namespace {

constexpr int kWidth = 600;

} // namespace

TTPM_PPR_Edit_Edit::TTPM_PPR_Edit_Edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_PPR_Edit_Edit"_s);
    setWindowTitle(slang(1553));
    setModal(true);
    int y = 8;
    // Each call places a label and a memo and moves y, captured by reference, down by 150. From 8
    // it goes to 158, 308 and 458, and that last value places the buttons. The first memo covers
    // 28 to 148, ten pixels above the next label.
    const auto memo = [this, &y](const QString& caption, const char* name) {
        auto* l = new QLabel(slangf(caption), this);
        l->adjustSize();
        l->move(10, y);
        QPlainTextEdit* m = Memo(true, name);
        m->setParent(this);
        m->setGeometry(10, y + 20, kWidth - 20, 120);
        y += 150;
        return m;
    };
    Memo1 = memo(u"Problem^L1538"_s, "Memo1");
    Memo2 = memo(u"Przyczyna^L1539"_s, "Memo2");
    Memo3 = memo(u"Rozwizanie^L1540"_s, "Memo3");
    std::tie(XiButton_ok, XiButton_cancel) = OkCancelButtons(this, kWidth, y);
    // The texts and Tag are set before accept(), so they are ready when exec() returns.
    connect(XiButton_ok, &QPushButton::clicked, this, [this] {
        f1 = Memo1->toPlainText();
        f2 = Memo2->toPlainText();
        f3 = Memo3->toPlainText();
        Tag = 10;
        accept();
    });
    connect(XiButton_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TTPM_PPR_Edit_Edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show of the same dialog returns here, so text already typed is not replaced by f1 to
    // f3.
    if (std::exchange(m_shown, true)) return;
    Memo1->setPlainText(f1);
    Memo2->setPlainText(f2);
    Memo3->setPlainText(f3);
}
