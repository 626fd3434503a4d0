/*
 * Moves a dataset's current row by four buttons and, separately, resizes a widget by dragging a
 * handle. The navigator listens to the dataset's signals and recomputes which buttons are enabled
 * after each of them, so moves made elsewhere show here too. The handle remembers where a drag
 * began and derives each new width from that.
 */
#include "lists/DataNavigator.h"

#include "FbDataSet.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

DataNavigator::DataNavigator(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto make = [this, row](QStyle::StandardPixmap pic, const char* name, auto move) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(pic));
        // A click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, move] {
            // Tested at each click: the QPointer turns null when the dataset is deleted elsewhere.
            if (m_ds) move(*m_ds);
        });
        return b;
    };
    first = make(QStyle::SP_MediaSkipBackward, "first", [](fb::DataSet& ds) { ds.first(); });
    prior = make(QStyle::SP_MediaSeekBackward, "prior", [](fb::DataSet& ds) { ds.prior(); });
    next = make(QStyle::SP_MediaSeekForward, "next", [](fb::DataSet& ds) { ds.next(); });
    last = make(QStyle::SP_MediaSkipForward, "last", [](fb::DataSet& ds) { ds.last(); });
    updateButtons();
}

void DataNavigator::setDataSet(fb::DataSet* ds)
{
    // Without this the old dataset would go on updating the buttons, and setting the same one
    // twice would connect it twice.
    if (m_ds) disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    if (ds) {
        connect(ds, &fb::DataSet::currentRowChanged, this, &DataNavigator::updateButtons);
        connect(ds, &fb::DataSet::reset, this, &DataNavigator::updateButtons);
        connect(ds, &fb::DataSet::rowsAppended, this, &DataNavigator::updateButtons);
    }
    updateButtons();
}

void DataNavigator::updateButtons()
{
    const int rows = m_ds ? m_ds->rowCount() : 0;
    // With no current row (-1) in a filled list, first and prior are off while next and last stay
    // on.
    const int row = m_ds ? m_ds->recNo() : -1;
    first->setEnabled(rows > 0 && row > 0);
    prior->setEnabled(rows > 0 && row > 0);
    next->setEnabled(rows > 0 && row < rows - 1);
    last->setEnabled(rows > 0 && row < rows - 1);
}

SplitterHandle::SplitterHandle(QWidget* sized, QWidget* parent) : QWidget(parent), m_sized(sized)
{
    setCursor(Qt::SplitHCursor);
    setFixedWidth(5);
}

void SplitterHandle::mousePressEvent(QMouseEvent* event)
{
    // Taken in screen coordinates, which do not shift when the handle itself moves with the
    // resized widget.
    m_pressX = event->globalPosition().toPoint().x();
    m_pressWidth = m_sized->width();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) return;
    // Pressed at 500 with width 200, the cursor at 530 gives 230; at 300 it would give 0 and is
    // held at 20.
    const int width = std::max(20, m_pressWidth + event->globalPosition().toPoint().x() - m_pressX);
    m_sized->resize(width, m_sized->height());
    if (parentWidget() && parentWidget()->layout()) parentWidget()->layout()->invalidate();
    emit moved(width);
}
