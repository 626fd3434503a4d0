#pragma once

#include <QString>
#include <QTextDocument>
#include <QWidget>

class ImageList;

// A label showing a mini-HTML text. Its links do not open anything: a click
// gives the link's target back through linkClicked, and the window decides.
class HtmlLabel : public QWidget {
    Q_OBJECT
    // Read by name where the class is not at hand (a test driving the program).
    Q_PROPERTY(QString plainText READ plainText)
public:
    explicit HtmlLabel(QWidget* parent = nullptr);
    explicit HtmlLabel(const QString& miniHtml, QWidget* parent = nullptr);

    void setMiniHtml(const QString& miniHtml);
    const QString& miniHtml() const { return m_text; }
    // The text as a user reads it (for tests and the clipboard).
    QString plainText() const { return m_doc.toPlainText(); }

    // Pictures for "idx:n"; not owned.
    void setImages(const ImageList* images);
    // Lines wrap at the label's width (otherwise the label is as wide as its text).
    void setWordWrap(bool on);
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wordWrap; }
    int heightForWidth(int width) const override;

    // The link target under a point of the label, empty when none.
    QString linkAt(const QPoint& pos) const;

signals:
    void linkClicked(const QString& target);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    QPointF documentOrigin() const;

    QString m_text;
    QTextDocument m_doc;
    const ImageList* m_images = nullptr;
    bool m_wordWrap = false;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
