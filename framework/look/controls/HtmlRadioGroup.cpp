/*
 * Builds a column of radio buttons whose captions are mini-HTML labels. Each row pairs a bare
 * button with a caption that passes clicks on to it, and the button group uses the item's index as
 * the button's id, so the checked id is the chosen index. A click on either part reaches the
 * outside through the group's idClicked, passed on as chosen.
 */
#include "look/controls/HtmlRadioGroup.h"

#include "look/text/HtmlLabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

// A caption that chooses its button when clicked.
class RadioCaption : public HtmlLabel {
public:
    RadioCaption(const QString& text, QRadioButton* button, QWidget* parent)
        : HtmlLabel(text, parent), m_button(button)
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        HtmlLabel::mouseReleaseEvent(event);
        // A release outside the caption chooses nothing, as with a real button. click() acts like
        // a user's click, so the group reports it as well.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_button->isEnabled())
            m_button->click();
    }

private:
    QRadioButton* m_button;
};

} // namespace

HtmlRadioGroup::HtmlRadioGroup(QWidget* parent) : QWidget(parent)
{
    m_group = new QButtonGroup(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(2);
    // Rows are inserted at their index, ahead of this stretch, which keeps them at the top.
    m_layout->addStretch();
    connect(m_group, &QButtonGroup::idClicked, this, &HtmlRadioGroup::chosen);
}

void HtmlRadioGroup::setItems(const QStringList& miniHtmlItems)
{
    // Deleting a row deletes its button, which leaves the group by that, so the ids from 0 are
    // free again.
    for (QWidget* row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    m_items = miniHtmlItems;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        auto* button = new QRadioButton(row);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        m_group->addButton(button, i);
        layout->addWidget(button);
        auto* label = new RadioCaption(m_items[i], button, row);
        label->setObjectName(QStringLiteral("caption%1").arg(i));
        layout->addWidget(label, 1);
        m_layout->insertWidget(i, row);
        m_rows << row;
    }
}

int HtmlRadioGroup::itemIndex() const
{
    // -1 when no button is checked, as after setItems.
    return m_group->checkedId();
}

void HtmlRadioGroup::setItemIndex(int i)
{
    if (i >= 0 && i < count()) {
        // setChecked emits no click, so a choice made by code does not emit chosen.
        m_group->button(i)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton* HtmlRadioGroup::button(int i) const
{
    return qobject_cast<QRadioButton*>(m_group->button(i));
}

HtmlLabel* HtmlRadioGroup::caption(int i) const
{
    return i >= 0 && i < m_rows.size() ? m_rows[i]->findChild<HtmlLabel*>() : nullptr;
}
