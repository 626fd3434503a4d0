/*
 * Lets the user tick items and hands the ticks back through the caller's Tcheck_list_set.
 * CheckList() checks the item count, builds the window and runs it. The model works on its own
 * copy of the texts and ticks, and confirm() writes the ticks back, so cancelling leaves the
 * caller's ch as it was. The set is held by reference and has to outlive the window.
 */
#include "dialogs/messages/uKVX_D_CheckList.h"

#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D_Tools.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/text/RichTextDelegate.h"
#include "look/uKVX_RES_DM.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QVBoxLayout>
#include <vector>

// The items with their ticks; each text is converted to rich text once.
class CheckListModel : public QAbstractListModel {
public:
    // Lies above Qt::UserRole, clear of Qt's own roles. The window passes the same number to the
    // delegate, which takes the formatted text from it.
    static constexpr int RichTextRole = Qt::UserRole + 1;

    CheckListModel(const Tcheck_list_set& set, QObject* parent) : QAbstractListModel(parent)
    {
        // count is the highest index, not the number of items: a count of 4 gives the five rows 0
        // to 4, and 0 gives one row.
        for (int i = 0; i <= set.count; ++i) {
            m_rich.push_back(MiniHtml::ToRichText(set.names[i]).html);
            m_plain.push_back(MiniHtml::ToPlainText(set.names[i]));
            m_ticks.push_back(set.ch[i]);
        }
    }

    bool ticked(int row) const { return m_ticks[row]; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat list: a valid parent is an item, and items have no children.
        return parent.isValid() ? 0 : int(m_ticks.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        switch (role) {
        // The display text is the plain version, without markup; the formatted version goes out
        // under RichTextRole.
        case Qt::DisplayRole:
            return m_plain[index.row()];
        case Qt::CheckStateRole:
            return m_ticks[index.row()] ? Qt::Checked : Qt::Unchecked;
        case RichTextRole:
            return m_rich[index.row()];
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole) return false;
        // Two states: a partly checked value counts as unticked.
        m_ticks[index.row()] = value.toInt() == Qt::Checked;
        // Tells the view to redraw the row; without it the new tick could stay unseen.
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                               : Qt::NoItemFlags;
    }

private:
    std::vector<QString> m_rich;
    std::vector<QString> m_plain;
    std::vector<bool> m_ticks;
};

TKVX_D_CheckList::TKVX_D_CheckList(Tcheck_list_set& set, int aWidth, int aHeight, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_set(set)
{
    setWindowTitle(set.windowname);
    resize(aWidth, aHeight);
    auto* column = new QVBoxLayout(this);

    auto* text = new HtmlLabel(set.htmltxt, this);
    text->setWordWrap(true);
    // A hidden label takes no room in the layout, so without a text the list starts at the top.
    text->setVisible(!set.htmltxt.isEmpty());
    column->addWidget(text);

    m_model = new CheckListModel(set, this);
    m_list = new QListView(this);
    m_list->setItemDelegate(
        new RichTextDelegate(m_list, CheckListModel::RichTextRole, RichTextDelegate::Source::RichText));
    m_list->setModel(m_model);
    // Lays the rows out in batches between events, so a long list does not hold up the window.
    m_list->setLayoutMode(QListView::Batched);
    column->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = new TXiButton(this);
    auto* cancel = new TXiButton(this);
    dialog_tool->SetYesNoButton(ok, cancel, true);
    auto* fullHeight = new TXiButton(this);
    fullHeight->setObjectName(QStringLiteral("fullHeight"));
    fullHeight->setGlyph(ResDM()->Image_dn);
    // Keeps keyboard focus on one of these buttons from making it the dialog's default button for
    // Enter.
    for (TXiButton* button : {ok, cancel, fullHeight})
        button->setAutoDefault(false);
    ok->setMinimumWidth(100);
    cancel->setMinimumWidth(100);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(fullHeight);
    column->addLayout(buttons);
    connect(ok, &TXiButton::clicked, this, &TKVX_D_CheckList::confirm);
    connect(cancel, &TXiButton::clicked, this, &QDialog::reject);
    connect(fullHeight, &TXiButton::clicked, this, [this] { dialog_tool->VFullScreen(this); });
    dialog_tool->FormPosition(0, this);
}

void TKVX_D_CheckList::confirm()
{
    // Row numbers equal the indexes in ch, since the model was filled in that order.
    for (int i = 0; i < m_model->rowCount(); ++i)
        m_set.ch[i] = m_model->ticked(i);
    m_set.accept = true;
    accept();
}

namespace kvx_windows {

bool CheckList(Tcheck_list_set& set, int aWidth, int aHeight)
{
    // Cleared first, so a refused list and every way out other than confirm() return false, even
    // if the set was used before.
    set.accept = false;
    // Has to come before the window is built, because the model reads names and ch up to count
    // without a check of its own. The message adds 1 to turn the index into a number of items: a
    // count of 40 is reported as 41.
    if (set.count > Tcheck_list_set::MaxIndex) {
        ShowMessage(MessageKind::Warning, QStringLiteral("Lista ma za dużo pozycji: %1 (najwyżej %2).")
                                              .arg(set.count + 1)
                                              .arg(Tcheck_list_set::Slots));
        return false;
    }
    TKVX_D_CheckList window(set, aWidth, aHeight);
    window.exec();
    return set.accept;
}

} // namespace kvx_windows
