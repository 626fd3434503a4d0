#pragma once

#include "FbDataSet.h"
#include "ModalDriver.h"
#include "PrintoutCheck.h"
#include "UserChoice.h"
#include "WidgetInput.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "registers/uORVOS_RegisterForm.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// A register as its launcher builds it: rights applied, shown and loaded.
template <class Register> class ShownRegister {
public:
    ShownRegister()
    {
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The offscreen screen is smaller than the screens the window is made for.
        w.resize(1020, 720);
        QCoreApplication::processEvents();
    }
    ~ShownRegister()
    {
        if (w.isVisible()) w.close();
    }

    // The values of a column over the rows listed, in list order.
    QStringList column(const QString& name) const
    {
        const fb::DataSet& ds = *w.DV.DSA->FDS;
        QStringList values;
        for (int row = 0; row < ds.rowCount(); ++row)
            values << ds.value(row, ds.fieldIndex(name)).toString();
        return values;
    }
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)) << id; }
    // The side grid's value beside the first row of this caption.
    QString sideValue(const QString& caption) const
    {
        const StringGrid& g = *w.DV.vgrid;
        for (int row = 0; row < g.RowCount(); ++row)
            if (g.CellPlainText(0, row) == caption) return g.CellPlainText(1, row);
        return QStringLiteral("<none>");
    }

    // Clicks the side grid's caption of this text, where its link is.
    void clickSideCaption(const QString& caption)
    {
        StringGrid& g = *w.DV.vgrid;
        for (int row = 0; row < g.RowCount(); ++row) {
            if (g.CellPlainText(0, row) != caption) continue;
            const QRect r = g.visualRect(g.model()->index(row, 0));
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
            return;
        }
        ADD_FAILURE() << "no side grid row " << qPrintable(caption);
    }

    Register w;
};

// For each way of holding the right to change the register (the flag
// changeRight of the settings' rights) and the reports right: the register
// shown then offers its add, edit, clone and delete and its print by them, and
// lists its `rows` rows all the same. The reports right is held afterwards.
template <class Register> void ExpectChangeAndPrintRights(bool& changeRight, int rows)
{
    const struct {
        bool change, reports;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        changeRight = c.change;
        orvo_set->U.enable_raporty = c.reports;
        ShownRegister<Register> r;
        const TKVXC_DataView& view = r.w.DV;
        for (TXiButton* b : {view.fbutton_action_add, view.fbutton_action_edit, view.fbutton_action_clone,
                             view.fbutton_action_delete})
            EXPECT_EQ(b->isEnabled(), c.change) << qPrintable(b->objectName());
        EXPECT_EQ(view.fbutton_action_print->isEnabled(), c.reports);
        EXPECT_EQ(view.DSA->FDS->rowCount(), rows);
    }
    orvo_set->U.enable_raporty = true;
}

// The print menu's first entry prints the list under header, the time of the
// print as the second header and the company footer.
inline void ExpectListPrint(const TKVXC_DataView& view, const QString& header, const QString& footer)
{
    bool previewed = false;
    ModalDriver::whenModal<QMenu>([](QMenu* menu) { ClickMenuItem(menu, MenuCaptions(menu).value(0)); });
    ModalDriver::when(
        [] {
            QWidget* w = QApplication::activeModalWidget();
            return w && w->objectName() == QStringLiteral("frxPreviewForm") ? w : nullptr;
        },
        [&](QWidget* w) {
            previewed = true;
            EXPECT_EQ(FR_Simple_Print.header, header);
            EXPECT_TRUE(FR_Simple_Print.header2.startsWith(QDate::currentDate().toString(u"yyyy-MM-dd")));
            EXPECT_EQ(FR_Simple_Print.stopka, footer);
            ExpectPhrasesLookedUp(*FR_Simple_Print.frx);
            w->close();
        });
    click(view.fbutton_action_print);
    EXPECT_TRUE(previewed);
}
