#pragma once

#include <QStringList>
#include <QWidget>

class HtmlLabel;
class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

// A group of radio buttons whose captions are mini-HTML texts (colours,
// sizes, bold), one below the other. A click on a caption chooses its item
// as a click on its button does.
class HtmlRadioGroup : public QWidget {
    Q_OBJECT
public:
    explicit HtmlRadioGroup(QWidget* parent = nullptr);

    // Replaces the items; none is chosen afterwards.
    void setItems(const QStringList& miniHtmlItems);
    const QStringList& items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    // The chosen item, -1 for none.
    int itemIndex() const;
    // Chooses item i; -1 or an index outside the list chooses none. No signal.
    void setItemIndex(int i);
    QRadioButton* button(int i) const;
    HtmlLabel* caption(int i) const;

signals:
    // The user chose item i.
    void chosen(int i);

private:
    QStringList m_items;
    QButtonGroup* m_group;
    QVBoxLayout* m_layout;
    QList<QWidget*> m_rows;
};
