/*
 * Lets the user pick a server database in a small modal window and hands the chosen folder back
 * through a reference. RunDatabaseSelector() takes the settings file and the folder from
 * KVX->CFG->A and passes them to its overload, which fills the grid, runs the window and reads Tag
 * once exec returns. The window deals in row numbers alone; the folder behind each row stays in an
 * array of the overload. A cancelled window leaves both the folder and the returned marker
 * unchanged from their starting state.
 */
#include "startup/uORVOS_IniMenu.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

Torvo_ini_menu* orvo_ini_menu = nullptr;

namespace {

const QString kSection = QStringLiteral("startmenu");
// path1 to path6 take grid rows 2 to 7. SetCells and the folders array both end at row RowCount -
// 1 = 8, so a value above 7 needs a larger RowCount too.
constexpr int kFurther = 6;

} // namespace

Torvo_ini_menu::Torvo_ini_menu(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("orvo_ini_menu"));
    setWindowTitle(QStringLiteral("database selector"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Wybierz bazę z którą ma się połączyć program^L1143"), this);
    layout->addWidget(Label1);

    sg1 = new QTableWidget(RowCount - 1, 3, this);
    sg1->setHorizontalHeaderLabels({QString(), QString(), QString()});
    sg1->verticalHeader()->hide();
    sg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg1->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[] = {33, 290, 416};
    for (int c = 0; c < 3; ++c)
        sg1->setColumnWidth(c, widths[c]);
    // Every row in view without scrolling.
    sg1->setMinimumSize(33 + 290 + 416 + 2 * sg1->frameWidth() + 4,
                        sg1->horizontalHeader()->sizeHint().height() +
                            (RowCount - 1) * sg1->verticalHeader()->defaultSectionSize() +
                            2 * sg1->frameWidth() + 4);
    // Grid rows count from the header, table rows from the first body row.
    connect(sg1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { sg1DblClickCell(row + 1, column); });
    layout->addWidget(sg1);

    XiButton1 = new TXiButton(this);
    XiButton1->setText(QStringLiteral("Anuluj  ( połącz z bazą główną )^L1142"));
    connect(XiButton1, &TXiButton::clicked, this, &Torvo_ini_menu::XiButton1Click);
    layout->addWidget(XiButton1);

    // Comes after the label and the button are made, so that FormCaptions finds them in the
    // window.
    FormCreate();
    dialog_tool->FormPosition(0, this);
}

void Torvo_ini_menu::FormCreate()
{
    if (nlang) nlang->FormCaptions(this);
}

QString Torvo_ini_menu::Cells(int acol, int arow) const
{
    // The header row and cells that were never filled read as empty text, which sg1DblClickCell
    // relies on.
    const QTableWidgetItem* item = arow >= 1 ? sg1->item(arow - 1, acol) : nullptr;
    return item ? item->text() : QString();
}

void Torvo_ini_menu::SetCells(int acol, int arow, const QString& text)
{
    if (arow < 1 || arow >= RowCount) return;
    // The table owns the new item and deletes the one it replaces.
    sg1->setItem(arow - 1, acol, new QTableWidgetItem(text));
}

void Torvo_ini_menu::sg1DblClickCell(int arow, int)
{
    // A blank row has no folder in column 2, so a double click there leaves the window open.
    if (Cells(2, arow).isEmpty()) return;
    Tag = arow;
    accept();
}

void Torvo_ini_menu::XiButton1Click()
{
    // Closing the window in another way ends the same, since Tag starts at 0.
    Tag = 0;
    reject();
}

QString RunDatabaseSelector(const IniFile& serwerIni, QString& path_SerwerDataBase)
{
    QString menu_ini_nr;
    if (!serwerIni.readBool(kSection, QStringLiteral("use"), false)) return menu_ini_nr;

    Torvo_ini_menu window;
    orvo_ini_menu = &window;
    // What each row stands for, as filled; the chosen row's folder is taken from here.
    QString folders[Torvo_ini_menu::RowCount];
    folders[1] = path_SerwerDataBase;
    window.SetCells(0, 1, QStringLiteral("0"));
    window.SetCells(1, 1, QStringLiteral("Baza główna"));
    window.SetCells(2, 1, folders[1]);
    for (int n = 1; n <= kFurther; ++n) {
        const QString key = QStringLiteral("path%1").arg(n);
        // A missing path leaves its row blank and the later ones do not move up: path3 stays in
        // row 4 even without path2, so row minus one is still the database number.
        if (!serwerIni.valueExists(kSection, key)) continue;
        folders[n + 1] = serwerIni.readString(kSection, key);
        window.SetCells(0, n + 1, QString::number(n));
        window.SetCells(1, n + 1, serwerIni.readString(kSection, QStringLiteral("name%1").arg(n)));
        window.SetCells(2, n + 1, folders[n + 1]);
    }
    window.exec();
    // The window is a local of this function, so the global must not outlive it.
    orvo_ini_menu = nullptr;

    const int t = window.Tag;
    if (t > 0 && t < Torvo_ini_menu::RowCount) {
        path_SerwerDataBase = folders[t];
        // Row 4 gives "[3]"; row 1 leaves the marker empty.
        if (t > 1) menu_ini_nr = QStringLiteral("[%1]").arg(t - 1);
    }
    return menu_ini_nr;
}

QString RunDatabaseSelector()
{
    // A reference, because the overload writes the chosen folder straight into this configuration.
    TKVX_ConfigAfter& A = KVX->CFG->A;
    // A local installation connects to its own folder whatever was chosen:
    // a choice there would only mislead with its marker.
    if (!A.network) return QString();
    const IniFile serwerIni(A.SerwerIniFileName);
    return RunDatabaseSelector(serwerIni, A.path_SerwerDataBase);
}
