#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QToolButton;
class TXiButton;
class QVBoxLayout;

// A small borderless dialog box: a black frame that turns red while another
// window is active, a top strip with the "X" button, a body with a picture
// beside the window's own controls, and a bar of two buttons. Enter or the
// first button confirm; Esc, the second button or "X" cancel. The box can be
// dragged by its background.
class FramedDialog : public QDialog {
    Q_OBJECT
public:
    explicit FramedDialog(QWidget* parent = nullptr);

    TXiButton* firstButton() const { return m_first; }
    TXiButton* secondButton() const { return m_second; }
    QToolButton* closeButton() const { return m_close; }

protected:
    // The column right of the picture, for the window's controls.
    QVBoxLayout* content() const { return m_content; }
    void setPicture(const QPixmap& picture);
    void setBody(int width, int height, int buttonBarHeight, int buttonFontSize);

    // Enter and the first button; closes confirmed unless overridden.
    virtual void confirm();
    // Each time the box becomes the active window.
    virtual void activated(bool first);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setFrameColor(const QColor& color);

    QToolButton* m_close;
    QLabel* m_picture;
    QVBoxLayout* m_content;
    QWidget* m_buttonBar;
    TXiButton* m_first;
    TXiButton* m_second;
    bool m_wasActivated = false;
};
