/*
 * Builds a tool window of buttons for one machine record and reports the choice through Result.
 * The constructor does all the work: the ids in the record and the answers of the global tpmwf
 * decide which buttons are enabled. A code button stores its code and accepts the dialog, leaving
 * the action to the caller, while a file button stores 0, accepts and opens its file itself.
 */
#include "panel/uTPM_PM_File.h"

#include "core/uKVX_CORE.h"
#include "entry/uTPM_WF.h"
#include "look/ImageList.h"
#include "look/uKVX_VCL.h"
#include "tools/uORVOS_Tools.h"

#include <QGridLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kInfoIcon = 26;
constexpr int kFileIcon = 66;
} // namespace

TTPM_PM_File::TTPM_PM_File(const TTPM_MaszynyDB_Mdata& MD, QWidget* parent) : QDialog(parent), m_md(MD)
{
    setObjectName(u"TTPM_PM_File"_s);
    setWindowTitle(u"Instrukcje i pliki"_s);
    setWindowFlag(Qt::Tool);
    auto* grid = new QGridLayout(this);
    const ImageList* icons = KVX->VCL->SysImageList();
    // The object name carries the code, and button() finds the widget by that name, so a code may
    // be used only once in this window. A negative icon means a button without a picture.
    const auto codeButton = [&](int code, const QString& caption, bool enabled, int row, int col, int icon) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(u"code%1"_s.arg(code));
        b->setEnabled(enabled);
        b->setStyleSheet(u"text-align: left; padding: 4px;"_s);
        if (icons && icon >= 0) b->setIcon(icons->icon(icon));
        // The code is captured by value because the handler runs long after this lambda has
        // returned. Result is set before accept(), so it is already in place when the dialog
        // reports its end.
        connect(b, &QPushButton::clicked, this, [this, code] {
            Result = code;
            accept();
        });
        grid->addWidget(b, row, col);
    };
    // May be null; the buttons that ask ActionAvailable are then disabled.
    const TTPM_WF* wf = tpmwf.get();
    const std::array<int, 3> cards{MD.id_kkd, MD.id_kkw, MD.id_kkm};
    const QString captions[] = {u"Karta info Dzień / Zmiana"_s, u"Karta info Tydzień"_s,
                                u"Karta info Miesiąc"_s};
    for (int i = 0; i < 3; ++i) {
        // Each card gets one row with two codes: i = 1 puts 34 in the left column and 31 in the
        // right one. A card id of 0 disables both; without wf the left button depends on the id
        // alone.
        codeButton(33 + i, captions[i], cards[size_t(i)] != 0 && (!wf || wf->CanOpen("TTPM_PM_View")), i, 0,
                   kInfoIcon);
        codeButton(30 + i, QString(), cards[size_t(i)] != 0 && wf && wf->ActionAvailable(30 + i, MD), i, 1,
                   kInfoIcon);
    }
    codeButton(41, u"Karta manualna dzień/ zmiana"_s, wf && wf->ActionAvailable(41, MD), 3, 0, -1);
    codeButton(42, u"Karta manualna miesiąc"_s, wf && wf->ActionAvailable(42, MD), 4, 0, -1);
    const std::array<int, 3> files{MD.f1id, MD.f2id, MD.f3id};
    const std::array<QString, 3> fileCaptions{MD.f1c, MD.f2c, MD.f3c};
    for (size_t i = 0; i < 3; ++i) {
        auto* b = new QPushButton(fileCaptions[i], this);
        b->setObjectName(u"file%1"_s.arg(i + 1));
        b->setEnabled(files[i] != 0);
        b->setStyleSheet(u"text-align: left; padding: 4px;"_s);
        if (icons) b->setIcon(icons->icon(kFileIcon));
        // The id is copied into the handler, since the files array is gone by the time of a click.
        connect(b, &QPushButton::clicked, this, [this, id = files[i]] {
            Result = 0;
            accept();
            if (ctools) ctools->Zasoby_action_ID(id);
        });
        // Rows 0 to 4 hold the code buttons, so the files take rows 5 to 7 and OK row 8.
        grid->addWidget(b, 5 + int(i), 0, 1, 2);
        fileButtons[i] = b;
    }
    XiButton_ok = new QPushButton(slangf(u"OK^L3"_s), this);
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(XiButton_ok, 8, 0, 1, 2, Qt::AlignRight);
}

QPushButton* TTPM_PM_File::button(int code) const
{
    // Gives null for a code that has no button here.
    return findChild<QPushButton*>(u"code%1"_s.arg(code));
}
