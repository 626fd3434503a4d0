/*
 * Fills a text pane with station listings and a side tree with the sections of the configuration
 * text. Listing lines come from SV_info_To_SL, which appends to a string list: AddSv adds one
 * station to what the pane holds, while XiButton3Click gathers the stations in use and replaces
 * the pane's text. The tree and the map text are left out while MES_CFG_Set is null.
 */
#include "uMES_info_FORM.h"

#include "core/uKVX_CORE.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "uMES_BASE.h"
#include "uMES_DB_CFG.h"
#include "uMES_info_SV.h"
#include "util/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The parent owns the button through Qt, so the caller must not delete the returned pointer.
TXiButton* button(QWidget* parent, QHBoxLayout* row, const QString& caption)
{
    auto* b = new TXiButton(parent);
    b->setText(caption);
    row->addWidget(b);
    return b;
}

} // namespace

TMES_info_FORM::TMES_info_FORM(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Config info"_s);
    resize(900, 640);
    auto* column = new QVBoxLayout(this);

    auto* Panel1 = new QWidget(this);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    XiButton1 = button(Panel1, buttons, u"MAPA"_s);
    XiButton2 = button(Panel1, buttons, u"kopiuj do schowka"_s);
    XiButton3 = button(Panel1, buttons, u"Konfiguracja dla wszystkich nadzorców"_s);
    XiButton4 = button(Panel1, buttons, u"uproszczona"_s);
    buttons->addStretch();
    column->addWidget(Panel1);

    auto* Panel2 = new QWidget(this);
    auto* boxes = new QHBoxLayout(Panel2);
    boxes->setContentsMargins(0, 0, 0, 0);
    CheckBox1 = new QCheckBox(u"Dołącz mapę konfiguracji"_s, Panel2);
    CheckBox2 = new QCheckBox(u"Dołącz skrypt"_s, Panel2);
    boxes->addWidget(CheckBox1);
    boxes->addWidget(CheckBox2);
    boxes->addStretch();
    column->addWidget(Panel2);

    auto* split = new QSplitter(this);
    SE1 = new QPlainTextEdit(split);
    SE1->setLineWrapMode(QPlainTextEdit::NoWrap);
    KVX->VCL->ADVMemoSetOnlyStyle(SE1);
    TreeView1 = new QTreeWidget(split);
    TreeView1->setHeaderHidden(true);
    // Spare width is shared 3 to 1 between the text and the tree.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);

    connect(XiButton1, &QPushButton::clicked, this, &TMES_info_FORM::XiButton1Click);
    connect(XiButton2, &QPushButton::clicked, this, &TMES_info_FORM::XiButton2Click);
    connect(XiButton3, &QPushButton::clicked, this, &TMES_info_FORM::XiButton3Click);
}

// A station that cannot be listed yields no lines, so the pane stays as it was.
void TMES_info_FORM::AddSv(int nrsv)
{
    QStringList lines;
    SV_info_To_SL(nrsv, lines);
    for (const QString& line : lines)
        SE1->appendPlainText(line);
}

void TMES_info_FORM::XiButton1Click()
{
    // Cleared before the check, so a missing configuration leaves an empty tree and not the
    // previous one.
    TreeView1->clear();
    if (!MES_CFG_Set) return;
    const IniFile& ini = MES_CFG_Set->masterini;
    for (const QString& section : ini.sections()) {
        auto* node = new QTreeWidgetItem(TreeView1, {section});
        for (const QString& line : ini.sectionLines(section))
            new QTreeWidgetItem(node, {line});
    }
}

void TMES_info_FORM::XiButton2Click()
{
    SE1->selectAll();
    QApplication::clipboard()->setText(SE1->toPlainText());
}

void TMES_info_FORM::XiButton3Click()
{
    const WaitCursor wait;
    QStringList lines;
    // Stations are numbered from 1, and the last number, MesStationLoop, is included.
    for (int n = 1; n <= MesStationLoop; ++n) {
        if (!mesBase->cfg_sv[size_t(n)].use) continue;
        SV_info_To_SL(n, lines);
        lines << QString(67, u'=');
    }
    const TMasterCFG& cfg = mesBase->masterCFG;
    // Splitting at CRLF keeps the carriage returns out of the list, which is joined with plain
    // line feeds below.
    if (CheckBox2->isChecked() && cfg.script_use)
        lines << u"===== SCRIPT  =============="_s << cfg.script.split(u"\r\n"_s);
    if (CheckBox1->isChecked() && MES_CFG_Set)
        lines << u"===== Mapa =============="_s << MES_CFG_Set->mastermap;
    SE1->setPlainText(lines.join(u'\n'));
    SE1->setFocus();
}
