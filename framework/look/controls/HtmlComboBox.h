#pragma once

#include <QComboBox>

// A drop-down list whose items are mini-HTML texts: the list and the chosen
// item are drawn as rich text (colours, backgrounds, indents), not as tags.
class HtmlComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit HtmlComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
