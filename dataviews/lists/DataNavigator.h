#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;
namespace fb {
class DataSet;
}

// First, prior, next and last row of a dataset, as four flat buttons.
class DataNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DataNavigator(QWidget* parent = nullptr);

    void setDataSet(fb::DataSet* ds);
    fb::DataSet* dataSet() const { return m_ds; }

    QToolButton* first;
    QToolButton* prior;
    QToolButton* next;
    QToolButton* last;

private:
    void updateButtons();

    QPointer<fb::DataSet> m_ds;
};

// A thin handle that sets the width of the widget on its left while dragged.
class SplitterHandle : public QWidget {
    Q_OBJECT
public:
    SplitterHandle(QWidget* sized, QWidget* parent);

signals:
    void moved(int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_sized;
    int m_pressX = 0;
    int m_pressWidth = 0;
};
