#pragma once

#include <QFrame>
#include <QString>

// The class library's panel: a frame that shows its caption centred behind the
// controls it holds.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
