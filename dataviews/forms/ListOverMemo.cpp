/*
 * Assembles a two-part splitter view and a captioned memo box. The list panel and the tab pages
 * are created without a parent and pass to the splitter on addWidget, so they are deleted along
 * with the host. LabelledMemo likewise takes over the memo it is given, which from then on lives
 * and dies with the returned box.
 */
#include "forms/ListOverMemo.h"

#include "core/uKVX_CORE.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ListOverMemo::ListOverMemo(QWidget* host, const QString& memoCaption, int listHeight, int pagesHeight)
{
    auto* right = new QWidget(host);
    SetAlign(right, alClient);
    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, right);
    split->setObjectName(u"Splitter1"_s);
    layout->addWidget(split);
    list = new Panel;
    list->setObjectName(u"Panel_dv"_s);
    list->setFrameStyle(QFrame::NoFrame);
    list->setCaption(QString());
    split->addWidget(list);
    pages = new QTabWidget;
    pages->setObjectName(u"AdvPageControl1"_s);
    // An empty caption leaves memo null and the tab widget without a page, so check memo before
    // writing to it.
    if (!memoCaption.isEmpty()) {
        memo = new QPlainTextEdit;
        memo->setObjectName(u"AdvMemo1"_s);
        memo->setReadOnly(true);
        pages->addTab(memo, slangf(memoCaption));
    }
    split->addWidget(pages);
    // The pages keep stretch 0, so height gained on resizing goes to the list.
    split->setStretchFactor(0, 1);
    split->setSizes({listHeight, pagesHeight});
}

QWidget* LabelledMemo(QWidget* parent, QPlainTextEdit* memo, const QString& caption)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    memo->setParent(box);
    memo->setReadOnly(true);
    layout->addWidget(memo, 1);
    return box;
}
